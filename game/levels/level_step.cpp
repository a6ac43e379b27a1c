/*
 * Takes a clue point from coming alive to being found. The point registers with
 * SingleLevelController when enabled, and Initialize() binds its passed flag and follows the
 * current level's progress, which decides whether it can be tapped. A tap shuts the shared tap
 * gate, plays the effect and sets the flag when the effect completes; the gate is not reopened
 * here.
 */
#include "game/levels/level_step.h"

#include "engine/core/log.h"
#include "engine/rx/message_broker.h"
#include "game/assets/scene_management_system.h"
#include "game/levels/drag_event_handler.h"
#include "game/levels/level_fallback_effects.h"
#include "game/levels/level_scene_info.h"
#include "game/levels/level_session.h"
#include "game/levels/single_level_controller.h"
#include "game/startup/game_enum.h"
#include "game/startup/message_faces.h"

namespace game {

void LevelStep::OnEnable() {
    SingleLevelController::Instance().addstep(this);
}

void LevelStep::OnDestroy() {
    progress_.Dispose();
    SingleLevelController::Instance().removestep(this);
}

engine::rx::Observable<bool> LevelStep::OnPassStateChange() const {
    // Before Initialize() there is no state to watch: the caller gets a stream that never emits or
    // completes, so subscribe after initialization.
    if (!passState_)
        return engine::rx::Observable<bool>(
            [](const engine::rx::Observer<bool>&) { return engine::rx::Disposable::Empty(); });
    return passState_->OnValueChange();
}

void LevelStep::Initialize() {
    // Must come before the progress subscription, whose callback reads Passed().
    passState_ = std::make_unique<SaveObject<bool>>(key, false, false, 0);
    _collider = GetComponent<engine::Collider2D>();
    // Every point looks its picture up, not only picture points: a tag point without
    // one takes scale 1 for its effect.
    sptRenderer = GetComponent<engine::SpriteRenderer>();
    auto level = std::dynamic_pointer_cast<LevelSceneInfo>(SceneManagementSystem::CurrentScene());
    // Without a current level the point follows no progress and never announces itself.
    if (!level) return;
    // The callback goes through a Ref and tests it, so progress that arrives after the point is
    // gone does nothing.
    engine::Ref<LevelStep> self(this);
    progress_ = level->OnProgressChange().Subscribe([self](const std::int32_t& p) {
        LevelStep* s = self.Get();
        if (!s) return;
        const bool current = p == s->step;
        // A point already found stays untappable when its stage comes up, yet it is still
        // published below with the rest of the stage.
        if (auto* c = s->_collider.Get()) c->SetEnabled(current && !s->Passed());
        if (current) engine::rx::MessageBroker::Default().Publish(self);
    });
    progress_.AddTo(gameObject());
}

engine::Vec3 LevelStep::EffectScale() const {
    const auto* renderer = sptRenderer.Get();
    if (!renderer || !renderer->GetSprite()) return {1.f, 1.f, 1.f};
    // A picture of 3 x 1.5 world units gives a scale of 2 x 1.
    const engine::Vec2 size = renderer->GetSprite()->WorldSize();
    return {size.x / 1.5f, size.y / 1.5f, 1.f};
}

void LevelStep::OnPointerClick(engine::PointerEventData&) {
    if (!LevelSession::Current().CanClick() || DragEventHandler::isInMapDragging()) return;
    if (auto* c = _collider.Get()) c->SetEnabled(false);
    LevelSession::Current().CloseTaps();
    engine::rx::MessageBroker::Default().Publish(
        StepClick::Make(gameObject(), isImagePoint ? StepClick::Point::Image : StepClick::Point::Tag));

    engine::Ref<LevelStep> self(this);
    auto finish = [self] {
        // Runs only on completion, so Passed() stays false while the effect is playing.
        if (LevelStep* s = self.Get(); s && s->passState_) s->passState_->SetValue(true, true);
    };
    ++LevelRequestCounts::Current().findEffects;
    LevelFallbackEffects::ShowFindItem(gameObject(), EffectScale())
        .SubscribeCompleted(finish)
        .AddTo(gameObject());
}

void LevelStep::RePoolEffect() {
    LevelFallbackEffects::StopFindItem(gameObject());
}

}  // namespace game
