/*
 * Plays a level's find, wrong-tap, tip and talk effects through EffecterManager, and falls back
 * when the manager or the wanted effect is missing. In the fallback, find and wrong place a sprite
 * mark that scales up and is destroyed when its tween ends, talk gives a bare timer, and tip shows
 * nothing. Find, wrong and talk return an observable on both paths, so a caller waits the same
 * way.
 */
#include "game/levels/level_fallback_effects.h"

#include <map>

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/asset_loader.h"
#include "engine/rx/scheduler.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_observable.h"
#include "game/audio/vibration_controller.h"
#include "game/effects/effecter_manager.h"
#include "game/effects/find_item_effect.h"
#include "game/effects/talk_effect.h"
#include "game/effects/tip_item_effect.h"
#include "game/effects/wrong_effect.h"
#include "game/levels/internal/levels_state.h"
#include "game/levels/single_level_controller.h"

namespace game {

namespace {

struct FallbackArt {
    std::map<std::string, engine::SpritePtr> sprites;
    engine::SpritePtr Get(const std::string& file) {
        auto it = sprites.find(file);
        if (it != sprites.end()) return it->second;
        std::string error;
        engine::SpriteOptions options;
        options.pixelsPerUnit = 200.f;
        const std::string root = engine::resources::AssetLoader::Default().Pack().Root();
        auto sprite = engine::Sprite::Load(root + "/" + file, options, &error);
        if (!sprite) engine::Log::Warning("level marks: " + file + ": " + error);
        // A failed load is stored as null too, so a missing file is warned about once and not
        // loaded again for the next mark.
        return sprites[file] = sprite;
    }
};

engine::GameObject* Mark(engine::GameObject& parent, const std::string& file, engine::Vec3 world,
                         float scale) {
    auto sprite = engine::Runtime::Current().Service<FallbackArt>().Get(file);
    engine::GameObject& mark = parent.AddChild("LevelMark");
    mark.SetWorldPosition({world.x, world.y, 0.f});
    mark.SetLocalScale({scale, scale, 1.f});
    auto& r = mark.AddComponent<engine::SpriteRenderer>();
    r.SetSprite(sprite);
    r.SetSortingOrder(LevelFallbackEffects::kSortingOrder);
    engine::Runtime::Current().RequestRedraw();
    return &mark;
}

LevelFallbackEffects::Done PlayMark(engine::GameObject* mark, float seconds, float toScale) {
    namespace tw = engine::tween;
    // The mark is a child of the level's object and can go with it before the tween ends; the Ref
    // then gives null and nothing is destroyed twice.
    engine::Ref<engine::GameObject> ref(mark);
    tw::TweenScale(*mark, toScale, {.duration = seconds, .ease = engine::tween::Ease::OutBack})
        .OnComplete([ref] {
            if (auto* o = ref.Get()) engine::Destroy(o);
        });
    // The returned timer runs beside the tween for the same number of seconds, so it does not
    // depend on the mark still being there.
    return engine::rx::Timer(seconds);
}

}  // namespace

LevelRequestCounts& LevelRequestCounts::Current() {
    return engine::Runtime::Current().Service<LevelRequestCounts>();
}

namespace {
bool EffectsOnScreen() {
    return EffecterManager::Instance() != nullptr;
}
}  // namespace

using Done = LevelFallbackEffects::Done;

Done LevelFallbackEffects::ShowFindItem(engine::GameObject& target, engine::Vec3 scale) {
    if (EffectsOnScreen())
        if (auto* effect = EffecterManager::GetEffect<FindItemEffect>()) return effect->Show(scale, target);
    const float s = std::max(scale.x, scale.y);
    auto* mark = Mark(target, "art/effects/find_ring.svg", target.WorldPosition(), 0.2f);
    // The mark inherits the target's world scale, so that is divided out: under a target scaled by
    // 2 the local scale is 0.1, which shows as 0.2. The floor of 0.01 keeps a target scaled to
    // zero from dividing by zero.
    mark->SetLocalScale(
        {0.2f / std::max(0.01f, target.LossyScale().x), 0.2f / std::max(0.01f, target.LossyScale().y), 1.f});
    return PlayMark(mark, kFindSeconds, s * 1.5f / std::max(0.01f, target.LossyScale().x));
}

void LevelFallbackEffects::StopFindItem(engine::GameObject&) {
    if (EffectsOnScreen())
        if (auto* effect = EffecterManager::GetEffect<FindItemEffect>()) effect->Stop().Subscribe();
}

Done LevelFallbackEffects::ShowWrong(engine::GameObject& parent, engine::Vec3 world, float radius,
                                     bool random) {
    // The wrong-tap effect plays its sound and vibrates by itself.
    if (EffectsOnScreen())
        if (auto* effect = EffecterManager::GetEffect<WrongEffect>())
            return effect->Show(&parent, world, radius, random);
    Vibrate();
    // The cross grows to twice its starting size, from 0.3 to 0.6 for a radius of 0.5. The random
    // flag has no effect on this path.
    auto* mark = Mark(parent, "art/effects/wrong_x1.svg", world, 0.6f * radius);
    return PlayMark(mark, kWrongSeconds, 1.2f * radius);
}

void LevelFallbackEffects::ShowTip(engine::GameObject& target) {
    if (EffectsOnScreen())
        if (auto* effect = EffecterManager::GetEffect<TipItemEffect>()) effect->Show(target);
}

Done LevelFallbackEffects::ShowTalk(engine::Vec3 world, const std::string& text, float duration, bool isLeft,
                                    bool isDown) {
    if (EffectsOnScreen())
        if (auto* effect = EffecterManager::GetEffect<TalkEffect>())
            return engine::tween::AsObservable(effect->Show(world, text, duration, isLeft, isDown));
    // No text is shown here, but the wait still lasts as long as the bubble would have.
    return engine::rx::Timer(duration);
}

void LevelFallbackEffects::Vibrate() {
    VibrationController::Ensure().DoVibration(300, 100);
}

// Defined in a file that includes single_level_controller.h, because destroying the unique_ptr to
// SingleLevelController needs the complete type, which levels_state.h merely declares.
LevelsState::LevelsState() = default;
LevelsState::~LevelsState() = default;

}  // namespace game
