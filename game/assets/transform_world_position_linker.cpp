/*
 * Keeps a per-runtime table of sources, each with the targets that follow it, and a list of
 * targets still waiting for one. Registration only fills these lists and raises a refresh flag;
 * the matching by name happens in the next late update, just before positions are copied. A target
 * moves between the waiting list and a source's set, and its linked flag tells which of the two
 * holds it. Without a current runtime there is no table, and the functions that need it return
 * without doing anything.
 */
#include "game/assets/transform_world_position_linker.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/field_reader.h"
#include "engine/rx/disposable.h"
#include "engine/rx/scheduler.h"

namespace game {
namespace {

using Linker = TransformWorldPositionLinker;

// A registered object kept with its address, so that it can still be found and removed
// once the object is gone (the address is only compared, never followed).
template <class T>
struct Entry {
    engine::Ref<T> ref;
    const T* key = nullptr;
};

struct Source {
    Entry<engine::GameObject> object;
    std::vector<Entry<Linker>> targets;
};

// The linking tables of one runtime.
struct LinkState {
    std::vector<Source> linkMap;  // in registration order: the first source of a name wins
    std::vector<Entry<Linker>> pendingList;
    bool refresh = false;
    bool started = false;
    engine::rx::Disposable lateUpdate;
    // The late-update subscription ends together with the tables it works on.
    ~LinkState() { lateUpdate.Dispose(); }
};

LinkState* State() {
    return engine::Runtime::HasCurrent() ? &engine::Runtime::Current().Service<LinkState>() : nullptr;
}

template <class T>
void EraseKey(std::vector<Entry<T>>& list, const T* key) {
    std::erase_if(list, [key](const Entry<T>& e) { return e.key == key; });
}

void AddSource(LinkState& s, engine::GameObject& object) {
    // Raised even for an object that is already a source, so that waiting targets are compared
    // with the names again.
    s.refresh = true;
    for (auto& src : s.linkMap)
        if (src.object.key == &object && src.object.ref) return;  // already a source: keep its targets
    s.linkMap.push_back({{engine::Ref<engine::GameObject>(&object), &object}, {}});
}

// A source went away: its targets wait for another one.
void RemoveSource(const engine::GameObject* key) {
    LinkState* s = State();
    if (!s) return;
    for (auto it = s->linkMap.begin(); it != s->linkMap.end(); ++it) {
        if (it->object.key != key) continue;
        for (auto& t : it->targets)
            if (Linker* target = t.ref.Get()) {
                // The flag and the list change together, because OnDestroy uses the flag to choose
                // where to look for the target. Targets that no longer exist are dropped here.
                target->linked = false;
                s->pendingList.push_back(t);
            }
        s->linkMap.erase(it);
        return;
    }
}

void LinkPending(LinkState& s) {
    // Targets without a match are collected in a new list that replaces the old one, so nothing is
    // erased from the list while it is being walked.
    std::vector<Entry<Linker>> still;
    for (auto& p : s.pendingList) {
        Linker* target = p.ref.Get();
        if (!target) continue;  // gone while it waited
        Source* found = nullptr;
        for (auto& src : s.linkMap) {
            engine::GameObject* o = src.object.ref.Get();
            // Names are compared only at this point. Once linked, a target stays with its source
            // object even if that object is renamed.
            if (o && o->Name() == target->sourceName) {
                found = &src;
                break;
            }
        }
        if (!found) {
            still.push_back(p);
            continue;
        }
        found->targets.push_back(p);
        target->linked = true;
        engine::Log::Trace(found->object.ref->Name() + " Position Linked");
    }
    s.pendingList = std::move(still);
}

void LinkFrame() {
    LinkState* s = State();
    if (!s) return;
    // Matching runs before the copy below, so a target linked in this frame takes its source's
    // position in the same frame.
    if (s->refresh) {
        LinkPending(*s);
        s->refresh = false;
    }
    for (auto& src : s->linkMap) {
        engine::GameObject* source = src.object.ref.Get();
        if (!source) continue;
        // Read once per source, so all its targets receive the same position.
        const engine::Vec3 at = source->WorldPosition();
        for (auto& t : src.targets)
            if (Linker* target = t.ref.Get()) target->gameObject().SetWorldPosition(at);
    }
}

}  // namespace

void TransformWorldPositionLinker::init() {
    LinkState* s = State();
    // The started flag keeps a second call from adding another subscription, which would copy the
    // positions twice a frame.
    if (!s || s->started) return;
    s->started = true;
    s->lateUpdate = engine::rx::EveryLateUpdate().Subscribe([](std::int64_t) { LinkFrame(); });
}

void TransformWorldPositionLinker::AddLinkSource(engine::GameObject& tr) {
    LinkState* s = State();
    if (!s) return;
    AddSource(*s, tr);
    // The clean-up captures the bare address, which RemoveSource compares with the stored keys. If
    // the object was registered twice, the second clean-up finds no entry and changes nothing.
    const engine::GameObject* key = &tr;
    engine::rx::Disposable([key] { RemoveSource(key); }).AddTo(tr);
}

TransformWorldPositionLinker* TransformWorldPositionLinker::AddLinkTarget(engine::GameObject& tr,
                                                                          std::string sourceName) {
    if (auto* existing = tr.GetComponent<TransformWorldPositionLinker>()) {
        if (existing->isSource) {
            engine::Log::Error(tr.Name() + " is a position source and cannot follow " + sourceName);
            return existing;
        }
        existing->sourceName = std::move(sourceName);
        LinkState* s = State();
        // Before initialisation the linker is in neither list, so changing the name is enough and
        // Initialize() queues it later. Afterwards it has to leave its old place first, or it
        // would follow two sources at once.
        if (s && existing->HasInitialized()) {
            for (auto& src : s->linkMap) EraseKey(src.targets, static_cast<const Linker*>(existing));
            EraseKey(s->pendingList, static_cast<const Linker*>(existing));
            existing->linked = false;
            s->pendingList.push_back({engine::Ref<Linker>(existing), existing});
            s->refresh = true;
        }
        return existing;
    }
    auto& linker = tr.AddComponent<TransformWorldPositionLinker>();
    linker.isSource = false;
    linker.sourceName = std::move(sourceName);
    return &linker;
}

void TransformWorldPositionLinker::Initialize() {
    LinkState* s = State();
    if (!s) return;
    if (isSource) {
        AddSource(*s, gameObject());
    } else {
        s->pendingList.push_back({engine::Ref<Linker>(this), this});
        s->refresh = true;
    }
}

void TransformWorldPositionLinker::OnDestroy() {
    // A linker that was never initialised has registered nothing, so there is nothing to take
    // back.
    if (!HasInitialized()) return;
    if (isSource) {
        // The source is known by its owning object, not by this component, and its targets go back
        // to waiting.
        RemoveSource(Owner());
        return;
    }
    LinkState* s = State();
    if (!s) return;
    if (linked) {
        for (auto& src : s->linkMap) EraseKey(src.targets, static_cast<const Linker*>(this));
    } else {
        EraseKey(s->pendingList, static_cast<const Linker*>(this));
    }
}

int TransformWorldPositionLinker::SourceCount() {
    LinkState* s = State();
    return s ? static_cast<int>(s->linkMap.size()) : 0;
}

int TransformWorldPositionLinker::PendingCount() {
    LinkState* s = State();
    return s ? static_cast<int>(s->pendingList.size()) : 0;
}

void TransformWorldPositionLinker::Read(TransformWorldPositionLinker& l,
                                        engine::resources::FieldReader& reader) {
    reader.Optional("isSource", l.isSource).Optional("sourceName", l.sourceName);
    // A source needs no name here, since targets find it by the name of its object.
    if (!l.isSource && l.sourceName.empty())
        reader.Fail("sourceName", "a target names the source it follows");
}

void RegisterPositionLinkingKinds(engine::resources::ComponentRegistry& components,
                                  engine::resources::DataAssetRegistry&) {
    components.Register<TransformWorldPositionLinker>("TransformWorldPositionLinker",
                                                      &TransformWorldPositionLinker::Read);
}

}  // namespace game
