/*
 * Turns effect records into running particle cells and tracks them by the record's address. A
 * record's own Show and Stop look up the particle kind through the effect manager and pass
 * themselves on to it. Show takes a cell from the pool, dresses it from the record, puts the named
 * template's copy under it and enters it in the running table; the cell's callback removes that
 * entry.
 */
#include "game/effects/particle_effect.h"

#include "engine/core/log.h"
#include "engine/resources/field_reader.h"
#include "game/effects/effecter_manager.h"

namespace game {

std::shared_ptr<EffectData> ParticleEffect::GenerateEffect(std::string effectName, engine::Vec3 worldPosi) {
    return std::make_shared<EffectData>(std::move(effectName), worldPosi);
}

void ParticleEffect::Awake() {
    particleEffectsDic_.clear();
    // Templates are keyed by the name of their root object, which is what a record's effectName
    // must match. Of two with the same name the later one wins, and references that yield no
    // template are skipped.
    for (const auto& ref : particleEffects)
        if (auto t = ref.Shared()) particleEffectsDic_[t->Root().Name()] = t;
    effectingDic_.clear();
    PoolManager::InitSinglePool<ParticleEffectSubCell>(&gameObject());
}

void ParticleEffect::ForgetIfGone(const EffectData* key) {
    // A cell destroyed with the object it was attached to never reaches its end: its
    // record must not stay "running" for ever.
    auto it = effectingDic_.find(key);
    if (it != effectingDic_.end() && !it->second.cell) effectingDic_.erase(it);
}

bool ParticleEffect::IsRunning(const EffectData& data) const {
    auto it = effectingDic_.find(&data);
    return it != effectingDic_.end() && it->second.cell;
}

const std::shared_ptr<EffectData>& ParticleEffect::Show(const std::shared_ptr<EffectData>& data) {
    if (!data) return data;
    ForgetIfGone(data.get());
    // Showing a record that is still running changes nothing; a second copy of the same effect
    // needs its own record.
    if (effectingDic_.count(data.get())) return data;
    auto* cell = PoolManager::SpawnObject<ParticleEffectSubCell>(data->worldPosi);
    if (!cell) return data;
    auto t = particleEffectsDic_.find(data->effectName);
    if (t == particleEffectsDic_.end()) {
        // The cell was taken before the name was looked up, so an unknown name has to give it back
        // here.
        cell->RePooled();
        return data;
    }
    if (engine::GameObject* parent = data->parent.Get())
        cell->gameObject().SetParent(parent, data->worldPositionStay);
    if (auto* group = cell->sortingGroup.Get()) {
        group->SetSortingLayerName(data->layerName);
        group->SetSortingOrder(data->sortingOrder);
    }
    engine::Ref<ParticleEffect> kind(this);
    const EffectData* key = data.get();
    // The callback uses the key only for lookup and never dereferences it. It holds no shared
    // pointer to the record, and `kind` is checked in case the effect kind is gone by then.
    cell->callBack.push_back([kind, key] {
        if (auto* k = kind.Get()) k->effectingDic_.erase(key);
    });
    cell->particle = t->second->Instantiate(&cell->gameObject());
    // The table shares ownership of the record, so its address cannot be reused by another record
    // while the entry exists. The entry is made before Begin, so an end reported from inside Begin
    // would still find it.
    effectingDic_[key] = {data, cell};
    cell->Begin(*data);
    return data;
}

const std::shared_ptr<EffectData>& ParticleEffect::Stop(const std::shared_ptr<EffectData>& data) {
    if (!data) return data;
    ForgetIfGone(data.get());
    auto it = effectingDic_.find(data.get());
    // The entry is not erased here: the record counts as running until the cell's callback removes
    // it, and a Show before that does nothing.
    if (it != effectingDic_.end())
        if (auto* cell = it->second.cell.Get()) cell->StopEmission();
    return data;
}

void ParticleEffect::Read(ParticleEffect& kind, engine::resources::FieldReader& reader) {
    ReadEffecterBase(kind, reader);
    reader.Required("particleEffects", kind.particleEffects);
}

EffectData& EffectData::Show() {
    // The lock gives null for a record not owned by a shared pointer, such as one on the stack,
    // which the running table could not keep alive.
    auto self = weak_from_this().lock();
    if (!self) {
        engine::Log::Error("EffectData '" + effectName + "': a record is shown through a shared pointer");
        return *this;
    }
    if (auto* kind = EffecterManager::GetEffect<ParticleEffect>()) kind->Show(self);
    return *this;
}

EffectData& EffectData::Stop() {
    auto self = weak_from_this().lock();
    if (!self) return *this;
    if (auto* kind = EffecterManager::GetEffect<ParticleEffect>()) kind->Stop(self);
    return *this;
}

}  // namespace game
