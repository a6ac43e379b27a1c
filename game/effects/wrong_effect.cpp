/*
 * Shows a pooled wrong-tap mark at a point, leaving its animation to the cell; Awake must have
 * made the pool first.
 */
#include "game/effects/wrong_effect.h"

#include "engine/resources/field_reader.h"
#include "game/effects/completion.h"

namespace game {

void WrongEffect::Awake() {
    PoolManager::InitSinglePool<WrongEffectSubCell>(&gameObject());
}

engine::rx::Observable<engine::rx::Unit> WrongEffect::Show(engine::GameObject* parent, engine::Vec3 worldPosi,
                                                           float redius, bool random) {
    // The offset goes either way, so the radius can shrink as well as grow.
    if (random) redius += std::uniform_real_distribution<float>(-kRandomRange, kRandomRange)(random_);
    auto* cell = PoolManager::SpawnObject<WrongEffectSubCell>(worldPosi);
    // An already completed stream lets a waiting caller carry on.
    if (!cell) return Completion::Done().AsObservable();
    return cell->Show(parent, worldPosi, redius);
}

void WrongEffect::Read(WrongEffect& kind, engine::resources::FieldReader& reader) {
    ReadEffecterBase(kind, reader);
}

}  // namespace game
