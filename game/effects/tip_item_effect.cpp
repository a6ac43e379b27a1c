/*
 * Moves one shared spark between clues. The slot lives in the current runtime, so all tip effects
 * see the same spark. Show reuses it while it is handed out and spawns one otherwise; Stop ends
 * the orbit and rests it.
 */
#include "game/effects/tip_item_effect.h"

#include "engine/core/runtime.h"
#include "engine/resources/field_reader.h"

namespace game {
namespace {

struct TipSparkSlot {
    engine::Ref<TipItemEffectSubCell> effect;
};

TipSparkSlot& Slot() {
    return engine::Runtime::Current().Service<TipSparkSlot>();
}

}  // namespace

TipItemEffectSubCell* TipItemEffect::effect() {
    return engine::Runtime::HasCurrent() ? Slot().effect.Get() : nullptr;
}

void TipItemEffect::Awake() {
    PoolManager::InitSinglePool<TipItemEffectSubCell>(&gameObject());
}

void TipItemEffect::Show(engine::GameObject& transStep) {
    TipItemEffectSubCell* spark = effect();
    // The slot still points at the spark after Stop. A resting spark sits in the pool's queue, so
    // it must be spawned again rather than used directly.
    if (!spark || spark->Pooled()) {
        spark = PoolManager::SpawnObject<TipItemEffectSubCell>({0.f, 0.f, 0.f});
        Slot().effect = spark;
        if (!spark) return;
    }
    spark->transStep = &transStep;
    spark->gameObject().SetParent(&transStep, false);
    if (auto* p = spark->particle.Get()) {
        p->SetSortingLayerName(kSortingLayer);
        p->SetSortingOrder(kSortingOrder);
    }
    // Does nothing while the spark already circles, so a new clue takes over at the current angle.
    spark->StartOrbit();
}

void TipItemEffect::Stop() {
    TipItemEffectSubCell* spark = effect();
    if (!spark) return;
    spark->isShowing = false;
    spark->EndOrbit();
    // The spark may already rest from an earlier Stop, as the slot is not cleared.
    if (!spark->Pooled()) spark->RePooled();
}

void TipItemEffect::Read(TipItemEffect& kind, engine::resources::FieldReader& reader) {
    ReadEffecterBase(kind, reader);
}

}  // namespace game
