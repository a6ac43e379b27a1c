/*
 * Drives the spark around its clue with a per-frame subscription. StartOrbit creates it, Step
 * moves spark and arrow, and EndOrbit drops it. The presence of the subscription is what marks the
 * orbit as running, while isShowing asks Step to finish.
 */
#include "game/effects/tip_item_effect_sub_cell.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/resources/field_reader.h"
#include "engine/rx/scheduler.h"
#include "game/persistence/access_settings.h"

namespace game {

void TipItemEffectSubCell::OnSpawn() {
    if (auto* p = particle.Get()) p->Play();
    if (auto* arrow = pointer.Get()) {
        const float s = AccessSettings::ClearMarks() ? kBoldPointerScale : 1.f;
        arrow->SetLocalScale({s, s, 1.f});
    }
}

void TipItemEffectSubCell::StartOrbit() {
    // Returning here keeps the angle and avoids a second subscription, which would double the
    // speed.
    if (showCor_) return;
    isShowing = true;
    angle_ = 0.f;
    engine::Ref<TipItemEffectSubCell> me(this);
    showCor_ = engine::rx::EveryUpdate().Subscribe([me](std::int64_t) {
        if (auto* cell = me.Get()) cell->Step();
    });
    showCor_->AddTo(gameObject());
}

void TipItemEffectSubCell::EndOrbit() {
    if (!showCor_) return;
    showCor_->Dispose();
    showCor_.reset();
}

void TipItemEffectSubCell::Step() {
    if (!isShowing) {
        EndOrbit();
        if (!Pooled()) RePooled();
        return;
    }
    engine::GameObject* step = transStep.Get();
    // With the clue gone the spark stays put and its angle does not advance.
    if (!step) return;
    const engine::Vec3 at = step->WorldPosition();
    gameObject().SetWorldPosition(
        {at.x + rotateRedius * std::sin(angle_), at.y + rotateRedius * std::cos(angle_), at.z + at.z});
    // The arrow, drawn pointing down, turns to point from where the spark is to the clue.
    if (auto* arrow = pointer.Get()) arrow->SetLocalRotation(-angle_ / angle);
    angle_ += rotateSpeed * engine::Time::DeltaTime();
}

void TipItemEffectSubCell::Read(TipItemEffectSubCell& cell, engine::resources::FieldReader& reader) {
    reader.Required("particle", cell.particle).Optional("pointer", cell.pointer);
}

}  // namespace game
