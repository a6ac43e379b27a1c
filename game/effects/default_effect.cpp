/*
 * Shows a pooled effect cell for a fixed time. Awake sets up the pool, Show takes a cell from it
 * and switches it on, and a Completion switches it off after kShowSeconds whether or not anyone
 * subscribes.
 */
#include "game/effects/default_effect.h"

#include "engine/resources/field_reader.h"
#include "game/effects/completion.h"

namespace game {

void DefaultEffect::Awake() {
    PoolManager::InitSinglePool<DefaultEffectSubCell>(&gameObject());
}

engine::rx::Observable<engine::rx::Unit> DefaultEffect::Show(engine::Vec3 spawnPosi) {
    if (!effect_) effect_ = PoolManager::SpawnObject<DefaultEffectSubCell>(spawnPosi);
    DefaultEffectSubCell* cell = effect_.Get();
    // With no cell to show, the stream is already complete, so a waiting caller goes on at once.
    if (!cell) return Completion::Done().AsObservable();
    cell->gameObject().SetActive(true);
    // Held as a Ref and checked when the time is up, since the cell may be gone by then.
    engine::Ref<engine::GameObject> shown(&cell->gameObject());
    return Completion::After(kShowSeconds,
                             [shown] {
                                 if (auto* o = shown.Get()) o->SetActive(false);
                             })
        .AsObservable();
}

void DefaultEffect::Read(DefaultEffect& kind, engine::resources::FieldReader& reader) {
    ReadEffecterBase(kind, reader);
}

}  // namespace game
