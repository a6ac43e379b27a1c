#pragma once
// The portrait beside the speaker's name in the talk box, chosen by the speaker's id (hub
// TalkName). A speaker with a portrait shows it at the box's top-left corner and the name
// plate moves over to make room; a speaker without one shows no portrait and the plate
// stays where the template put it. A missing portrait is logged once per speaker.
//
// Content, on the interface root: "talkPortraits": [{ "character": 4000001,
//   "sprite": { "file": "art/portraits/su_qing.svg" } }, ...], and the portrait's image
// as the talk box's "portrait".

#include <cstdint>
#include <set>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game {

struct TalkPortrait {
    std::int64_t character = 0;
    engine::SpritePtr sprite;
};

class TalkPortraits {
  public:
    static constexpr float kGap = 8.f;  // layout units between the portrait and the name plate

    void Set(std::vector<TalkPortrait> portraits, engine::ui::Image* image,
             engine::ui::RectTransform* namePlate);
    // Shows the portrait of `character`, or none.
    void Show(std::int64_t character);

    const std::vector<TalkPortrait>& Portraits() const { return portraits_; }
    // The speaker whose portrait is on screen (0: none shown).
    std::int64_t Shown() const { return shown_; }

  private:
    const TalkPortrait* Find(std::int64_t character) const;

    std::vector<TalkPortrait> portraits_;
    engine::Ref<engine::ui::Image> image_;
    engine::Ref<engine::ui::RectTransform> namePlate_;
    float plateX_ = 0.f;      // the plate's place without a portrait
    float plateWithX_ = 0.f;  // and beside one
    std::int64_t shown_ = 0;
    std::set<std::int64_t> reported_;
};

}  // namespace game
