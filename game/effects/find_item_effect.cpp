/*
 * Takes a circle cell from the pool for each find and remembers it, so that one Stop can fade them
 * all. Awake sets up the pool that Show then draws on.
 */
#include "game/effects/find_item_effect.h"

#include "engine/resources/field_reader.h"
#include "game/effects/completion.h"

namespace game {

void FindItemEffect::Awake() {
    PoolManager::InitSinglePool<FindItemEffectSubCell>(&gameObject());
}

engine::rx::Observable<engine::rx::Unit> FindItemEffect::Show(engine::Vec3 scaleStep,
                                                              engine::GameObject& transStep) {
    // The spawn position does not matter: the cell's Show moves it to its parent's origin.
    auto* cell = PoolManager::SpawnObject<FindItemEffectSubCell>({0.f, 0.f, 0.f});
    if (!cell) return Completion::Done().AsObservable();
    effects.emplace_back(cell);
    return cell->Show(scaleStep, &transStep, false);
}

engine::rx::Observable<engine::rx::Unit> FindItemEffect::Stop() {
    // Nothing shown: a completion that is already over, never none, so that waiting on
    // it always goes on.
    engine::rx::Observable<engine::rx::Unit> last = Completion::Done().AsObservable();
    for (auto& e : effects)
        if (auto* cell = e.Get()) last = cell->Stop();
    // Stopped cells go back to the pool, so a later Stop must not reach them through this list.
    effects.clear();
    return last;
}

void FindItemEffect::Read(FindItemEffect& kind, engine::resources::FieldReader& reader) {
    ReadEffecterBase(kind, reader);
}

}  // namespace game
