/*
 * Runs one particle effect from start to rest on a timer of its own. Begin starts the copy and the
 * timer, and the timer's end runs the callbacks and returns the cell. StopEmission leaves the
 * timer alone.
 */
#include "game/effects/particle_effect_sub_cell.h"

#include "engine/resources/field_reader.h"

namespace game {

engine::ParticleSystem* ParticleEffectSubCell::System() const {
    engine::GameObject* copy = particle.Get();
    return copy ? copy->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
}

void ParticleEffectSubCell::Begin(const EffectData& data) {
    engine::ParticleSystem* system = System();
    // A positive loop time wins: 2 gives 2 s whatever the system's length. With 0 the system's
    // duration counts, and without a system the life is 0.
    const float life =
        data.loopDruation > 0.f ? data.loopDruation : (system ? system->Settings().duration : 0.f);
    // An earlier timer left running would end the new show too soon.
    particleSeq.Kill();
    if (system) system->Play();
    engine::Ref<ParticleEffectSubCell> me(this);
    particleSeq = engine::tween::Sequence(gameObject());
    particleSeq.AppendInterval(life).AppendCallback([me] {
        ParticleEffectSubCell* cell = me.Get();
        if (!cell) return;
        // The list is moved out first, so a callback that adds to callBack cannot disturb the
        // loop.
        auto ends = std::move(cell->callBack);
        cell->callBack.clear();
        for (auto& fn : ends)
            if (fn) fn();
        cell->RePooled();
    });
}

void ParticleEffectSubCell::StopEmission() {
    if (auto* system = System()) system->Stop();
}

// The copy belongs to a single show, so the next user starts with no particle.
void ParticleEffectSubCell::OnRestore() {
    if (engine::GameObject* copy = particle.Get()) engine::Destroy(copy);
    particle.Reset();
}

void ParticleEffectSubCell::Read(ParticleEffectSubCell& cell, engine::resources::FieldReader& reader) {
    reader.Required("sortingGroup", cell.sortingGroup);
}

}  // namespace game
