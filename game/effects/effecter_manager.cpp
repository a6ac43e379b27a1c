/*
 * Turns a requested class into one live effect component. A request looks first in the map of live
 * kinds, then searches the template list, copies the match under its root and remembers the
 * component found on the copy. The current manager sits in a slot owned by the runtime, which
 * Awake fills and OnDestroy clears. Awake has to run before requests through the static lookup can
 * reach this manager. Failures give null, so callers must test the result.
 */
#include "game/effects/effecter_manager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ecs/type_name.h"
#include "engine/resources/field_reader.h"
#include "engine/ui/canvas.h"

namespace game {
namespace {

struct EffecterManagerSlot {
    engine::Ref<EffecterManager> instance;
};

}  // namespace

// The runtime is checked first because Current() is needed to reach the slot; with no runtime the
// answer is null.
EffecterManager* EffecterManager::Instance() {
    if (!engine::Runtime::HasCurrent()) return nullptr;
    return engine::Runtime::Current().Service<EffecterManagerSlot>().instance.Get();
}

void EffecterManager::Awake() {
    engine::Runtime::Current().Service<EffecterManagerSlot>().instance = this;
    effecters_.clear();
    // The interface effects draw on their own canvas through the main camera, on the
    // interface layer.
    if (engine::GameObject* ui = EffectRootObject(EffectRoot::UI)) {
        auto* canvas = ui->GetComponent<engine::ui::Canvas>();
        // An authored canvas is reused and one is added only if missing; the sorting below is
        // applied in both cases, replacing authored values.
        if (!canvas) canvas = &ui->AddComponent<engine::ui::Canvas>();
        canvas->SetSortingLayerName(kCanvasLayer);
        canvas->SetSortingOrder(0);
    }
}

void EffecterManager::OnDestroy() {
    auto& slot = engine::Runtime::Current().Service<EffecterManagerSlot>();
    // Clears the slot only if it still points here. If manager B wakes before manager A is
    // destroyed, A's end leaves B as the current one.
    if (slot.instance.Get() == this) slot.instance.Reset();
}

engine::GameObject* EffecterManager::EffectRootObject(EffectRoot root) const {
    const auto index = static_cast<size_t>(root);
    // The bounds check covers short lists: with one authored root, UI (0) is found and Sprite (1)
    // gives null.
    return index < effectRoots.size() ? effectRoots[index].Get() : nullptr;
}

EffecterBase* EffecterManager::GetOrCreate(const std::type_info& kind) {
    if (auto it = effecters_.find(kind); it != effecters_.end()) {
        if (EffecterBase* live = it->second.Get()) return live;
        effecters_.erase(it);  // destroyed with its root by someone else: make it again
    }
    const std::string kindName = engine::ecs::ReadableTypeName(kind);
    if (!data) {
        engine::Log::Error("EffecterManager: no effect data, so no " + kindName);
        return nullptr;
    }
    // The returned template shares ownership of the asset, which keeps the component it points to
    // alive while the copy is made.
    EffecterTemplate t = data->Find(kind);
    if (!t) {
        engine::Log::Error("EffecterManager: the effect data has no template of " + kindName);
        return nullptr;
    }
    engine::GameObject* root = EffectRootObject(t.kind->RootType());
    if (!root) {
        engine::Log::Error("EffecterManager: no effect root " +
                           std::to_string(static_cast<int>(t.kind->RootType())) + " for " + kindName);
        return nullptr;
    }
    // Making the copy runs the kind's own set-up at once: it registers its pools.
    engine::GameObject* copy = t.asset->Instantiate(root);
    if (!copy) return nullptr;
    for (auto& c : copy->Components()) {
        // Compares exact classes, as the template search does, so a subclass on the same object is
        // not taken for the requested kind.
        if (c->IsDestroyed() || std::type_index(typeid(*c)) != std::type_index(kind)) continue;
        auto* live = dynamic_cast<EffecterBase*>(c.get());
        if (!live) break;
        // Stored only once the component is found, so a failed attempt leaves no entry and the
        // next request tries again.
        effecters_[kind] = live;
        return live;
    }
    engine::Log::Error("EffecterManager: the copy of " + kindName + " lost its effect component");
    return nullptr;
}

void EffecterManager::Read(EffecterManager& m, engine::resources::FieldReader& reader) {
    reader.Required("data", m.data).Required("effectRoots", m.effectRoots);
}

EffecterTemplate EffecterData::Find(const std::type_info& kind) const {
    for (const auto& ref : effects) {
        auto asset = ref.Shared();
        // An unresolved reference is skipped, so later templates can still match.
        if (!asset) continue;
        for (auto& c : asset->Root().Components())
            if (std::type_index(typeid(*c)) == std::type_index(kind))
                if (auto* k = dynamic_cast<EffecterBase*>(c.get())) return {asset, k};
    }
    return {};
}

void ReadEffecterData(EffecterData& asset, engine::resources::FieldReader& reader) {
    reader.Required("effects", asset.effects);
}

void ReadEffecterBase(EffecterBase& kind, engine::resources::FieldReader& reader) {
    // Both fields may be left out of the content; their defaults are the UI root and false.
    reader.Optional("rootType", kind.rootType).Optional("NotExsitWithOther", kind.NotExsitWithOther);
}

}  // namespace game
