/*
 * Packs a level's talk anchors into callbacks that the talk playback can call by index. The
 * callbacks share one list of references copied when the bundle is made, so anchors added later
 * are not seen.
 */
#include "game/level_ui/level_talk_bubbles.h"

#include <memory>
#include <vector>

#include "game/effects/effecter_manager.h"
#include "game/effects/talk_effect.h"
#include "game/levels/level_prefab_asset.h"
#include "game/levels/level_scene_info.h"

namespace game {

TalkPlayback::Bubbles LevelTalkBubbles(const LevelSceneInfo* level) {
    TalkPlayback::Bubbles bubbles;
    auto* root = LevelPrefabAsset::Instance();
    if (!level || !level->showtalkpop || !root) return bubbles;
    // The anchors as they are now, in talk order.
    auto anchors = std::make_shared<std::vector<engine::Ref<LevelTalkEvent>>>(root->talkEvents.begin(),
                                                                              root->talkEvents.end());
    bubbles.enabled = true;
    bubbles.anchorCount = static_cast<int>(anchors->size());
    // The index is not range-checked and must lie in 0 to anchorCount - 1. The reference is
    // resolved on each call, so an anchor destroyed meanwhile simply counts as not wanted.
    bubbles.wanted = [anchors](int i) {
        auto* a = (*anchors)[static_cast<std::size_t>(i)].Get();
        return a && a->IsShow;
    };
    bubbles.pop = [anchors](int i) {
        auto* a = (*anchors)[static_cast<std::size_t>(i)].Get();
        auto* effect = EffecterManager::GetEffect<TalkEffect>();
        if (a && effect) effect->Show(a->gameObject().WorldPosition(), !a->isLeft, a->isDown, 1.5f);
    };
    // Without the effect, a default-constructed Observable is returned instead.
    bubbles.repool = []() -> engine::rx::Observable<engine::rx::Unit> {
        auto* effect = EffecterManager::GetEffect<TalkEffect>();
        return effect ? effect->RePool() : engine::rx::Observable<engine::rx::Unit>();
    };
    return bubbles;
}

}  // namespace game
