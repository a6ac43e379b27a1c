/*
 * Swaps the portrait and slides the name plate between two x positions that Set works out
 * beforehand, so Show only picks one. Set has to come first: without an image, Show returns before
 * it touches the plate or logs anything.
 */
#include "game/level_ui/talk_portraits.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace game {

void TalkPortraits::Set(std::vector<TalkPortrait> portraits, engine::ui::Image* image,
                        engine::ui::RectTransform* namePlate) {
    portraits_ = std::move(portraits);
    image_ = engine::Ref<engine::ui::Image>(image);
    namePlate_ = engine::Ref<engine::ui::RectTransform>(namePlate);
    // The plate's current x is taken as its place without a portrait, so it must not be standing
    // moved over when this runs.
    plateX_ = plateWithX_ = namePlate ? namePlate->AnchoredPosition().x : 0.f;
    if (image && namePlate)
        if (auto* rt = image->gameObject().GetComponent<engine::ui::RectTransform>()) {
            // Both hang from the box's top-left corner: the plate's left edge goes just
            // right of the portrait.
            const float portraitRight = rt->AnchoredPosition().x + rt->SizeDelta().x * (1.f - rt->Pivot().x);
            // With the portrait's right edge at 110 and a plate at x 40, 60 wide with pivot 0.5,
            // the left edge is 10 and the plate moves 108, to x 148.
            const float plateLeft = plateX_ - namePlate->SizeDelta().x * namePlate->Pivot().x;
            plateWithX_ = plateX_ + std::max(0.f, portraitRight + kGap - plateLeft);
        }
    if (image) image->gameObject().SetActive(false);
    shown_ = 0;
}

const TalkPortrait* TalkPortraits::Find(std::int64_t character) const {
    // An entry without a sprite counts as no portrait.
    for (const auto& p : portraits_)
        if (p.character == character && p.sprite) return &p;
    return nullptr;
}

void TalkPortraits::Show(std::int64_t character) {
    auto* image = image_.Get();
    if (!image) return;
    const TalkPortrait* portrait = Find(character);
    if (!portrait && reported_.insert(character).second)
        engine::Log::Warning("TalkPortraits: speaker " + std::to_string(character) +
                             " has no portrait; the talk box shows the name alone");
    if (portrait) image->SetSprite(portrait->sprite);
    image->gameObject().SetActive(portrait != nullptr);
    shown_ = portrait ? character : 0;
    if (auto* plate = namePlate_.Get()) {
        const engine::Vec2 at = plate->AnchoredPosition();
        plate->SetAnchoredPosition({portrait ? plateWithX_ : plateX_, at.y});
    }
    engine::Runtime::Current().RequestRedraw();
}

}  // namespace game
