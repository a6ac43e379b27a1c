/*
 * Carries out the component lifecycle for the objects of one scene. Activation leads through
 * Activate to AwakeAndEnable, which makes the callbacks and enters components in the start queue
 * and the update list, and the two Run passes work through these each frame. Destruction is queued
 * first, then ProcessPendingDestroys makes the callbacks and prunes the update list. Flags on each
 * component record which steps it has had, and walks go over copies or fixed index ranges because
 * callbacks may change the tree.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

// Objects of the subtree in tree order, parent first, as strong references so that a
// callback destroying one of them does not free it under the walk.
std::vector<std::shared_ptr<GameObject>> SubtreeSnapshot(GameObject& root) {
    std::vector<std::shared_ptr<GameObject>> out;
    root.Visit([&](GameObject& o) {
        out.push_back(o.SharedSelf());
        return true;
    });
    return out;
}

}  // namespace

// On an inactive or scene-less object only the flag changes; OnEnable follows when Activate
// reaches the component. The flag is set before the calls below because AwakeAndEnable tests it.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    if (Runtime::HasCurrent()) Runtime::Current().RequestRedraw();
    if (!owner_ || !owner_->ActiveInHierarchy() || !owner_->GetScene()) return;
    if (enabled) {
        // Goes through the full path because a component that was disabled when added still needs
        // its Start queued.
        owner_->GetScene()->AwakeAndEnable(*this);
    } else {
        owner_->GetScene()->DisableComponent(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->ActiveInHierarchy();
}

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    // Destroy the roots the way a quitting game does: callbacks run, then everything goes.
    auto roots = roots_;
    // The copy keeps this walk valid while callbacks add or remove roots.
    for (auto& root : roots) DestroyNow(*root);
    roots_.clear();
    updateList_.clear();
    startQueue_.clear();
}

GameObject& Scene::CreateRoot(std::string name) {
    return AddRoot(GameObject::New(std::move(name)));
}

GameObject& Scene::AddRoot(std::shared_ptr<GameObject> object) {
    GameObject& ref = *object;
    // An object that already has a place is only moved to the top level; the steps below are for
    // one with no parent and no scene.
    if (ref.Parent() || ref.GetScene()) {
        ref.SetParent(nullptr);
        return ref;
    }
    // The order matters: callbacks must find the object in its scene and among the roots, and
    // Activate skips objects whose active state has not been refreshed yet.
    ref.SetSceneRecursive(this);
    AddRootInternal(object, -1);
    ref.RefreshActiveInHierarchy();
    if (ref.ActiveInHierarchy()) Activate(ref);
    return ref;
}

void Scene::AddRootInternal(std::shared_ptr<GameObject> object, int index) {
    // A negative or too large index appends: with 3 roots, both -1 and 5 become 3.
    if (index < 0 || index > static_cast<int>(roots_.size())) index = static_cast<int>(roots_.size());
    roots_.insert(roots_.begin() + index, std::move(object));
}

void Scene::RemoveRoot(GameObject& object) {
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &object; }),
                 roots_.end());
}

// For "/A/B/C" the leading slash is dropped, "A" is matched against the roots and "B/C" is
// searched below the match. If that fails, the next root of the same name is tried.
GameObject* Scene::Find(std::string_view path) const {
    while (path.starts_with('/')) path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (auto& root : roots_) {
        if (root->IsDestroyed()) continue;
        const std::string& n = root->Name();
        // "Enemy" also matches "Enemy(Clone)", but not "Enemy2(Clone)", whose remainder is
        // "2(Clone)".
        if (n == first || (n.starts_with(first) && std::string_view(n).substr(first.size()) == "(Clone)")) {
            if (slash == std::string_view::npos) return root.get();
            if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
        }
    }
    return nullptr;
}

// Matches the exact name, unlike Find, so a clone is not found by its plain name. The first match
// in tree order wins and ends the visit.
GameObject* Scene::FindActiveByName(std::string_view name) const {
    for (auto& root : std::vector(roots_)) {
        GameObject* found = nullptr;
        root->Visit(
            [&](GameObject& o) {
                if (o.Name() == name) found = &o;
                return !found;
            },
            false);
        if (found) return found;
    }
    return nullptr;
}

// May be called repeatedly, as steps already done are skipped. The state is tested again after
// Awake because that callback can destroy, disable or deactivate the component, and the strong
// reference keeps it alive meanwhile.
void Scene::AwakeAndEnable(Component& component) {
    auto keep = component.SharedSelf();
    if (component.destroyed_) return;
    if (!component.awoken_) {
        // Set before the call, so an Awake that leads back here does not run twice.
        component.awoken_ = true;
        component.Awake();
    }
    // A component that is disabled when added gets its Awake and stops here.
    if (component.destroyed_ || !component.enabled_ || component.enableCalled_) return;
    if (!component.owner_ || !component.owner_->ActiveInHierarchy()) return;
    component.enableCalled_ = true;
    component.OnEnable();
    // Disabling leaves the entry in the list, so without this flag a re-enabled component would be
    // updated twice per frame.
    if (!component.inUpdateList_ && (component.WantsUpdate() || component.WantsLateUpdate())) {
        component.inUpdateList_ = true;
        updateList_.push_back(keep);
    }
    if (!component.started_ && !component.startQueued_) {
        component.startQueued_ = true;
        startQueue_.push_back(keep);
    }
}

void Scene::DisableComponent(Component& component) {
    // OnDisable only answers an OnEnable that was called. Clearing the flag before the callback
    // makes a nested disable end here.
    if (!component.enableCalled_) return;
    auto keep = component.SharedSelf();
    component.enableCalled_ = false;
    component.OnDisable();
}

void Scene::Activate(GameObject& subtreeRoot) {
    for (auto& object : SubtreeSnapshot(subtreeRoot)) {
        if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
        auto components = object->components_;
        for (auto& c : components) {
            if (c->destroyed_ || c->owner_ != object.get()) continue;
            // If a callback switches its own object off, the remaining components wait for the
            // next activation.
            if (!object->ActiveInHierarchy()) break;
            AwakeAndEnable(*c);
        }
    }
}

void Scene::Deactivate(GameObject& subtreeRoot) {
    for (auto& object : SubtreeSnapshot(subtreeRoot)) {
        // The active state must already be refreshed when this is called. An object that a
        // callback has switched on again is left alone.
        if (object->IsDestroyed() || object->ActiveInHierarchy()) continue;
        auto components = object->components_;
        for (auto& c : components) {
            if (c->destroyed_ || c->owner_ != object.get()) continue;
            DisableComponent(*c);
        }
    }
}

void Scene::RunStartsAndUpdates() {
    std::vector<std::shared_ptr<Component>> starting;
    // Swapping leaves an empty queue behind, where components enabled by a Start collect for the
    // next frame.
    starting.swap(startQueue_);
    for (auto& c : starting) {
        // Cleared before the tests, so a component skipped as inactive can be queued again later.
        c->startQueued_ = false;
        if (c->destroyed_ || c->started_) continue;
        if (!c->IsActiveAndEnabled()) continue;  // queued again when next enabled
        // Set before the call: a Start that throws is not repeated, and the component still gets
        // its updates.
        c->started_ = true;
        try {
            c->Start();
        } catch (const std::exception& e) {
            Log::Error(std::string("Start failed on ") + c->gameObject().Name() + ": " + e.what());
        }
    }
    // Components update in the order they were first enabled. The walk uses an index because a
    // callback may append and move the vector's storage; entries past the count wait for the next
    // frame.
    const size_t count = updateList_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updateList_[i].get();
        if (c->destroyed_ || !c->started_ || !c->enableCalled_ || !c->WantsUpdate()) continue;
        try {
            c->Update();
        } catch (const std::exception& e) {
            Log::Error(std::string("Update failed on ") + c->gameObject().Name() + ": " + e.what());
        }
    }
}

// A component started in this frame's update phase gets its LateUpdate in the same frame; one
// enabled after the starts is skipped until it has started.
void Scene::RunLateUpdates() {
    const size_t count = updateList_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updateList_[i].get();
        if (c->destroyed_ || !c->started_ || !c->enableCalled_ || !c->WantsLateUpdate()) continue;
        try {
            c->LateUpdate();
        } catch (const std::exception& e) {
            Log::Error(std::string("LateUpdate failed on ") + c->gameObject().Name() + ": " + e.what());
        }
    }
}

// The object keeps working until the queue is processed, and the queue's strong reference keeps it
// alive. Queuing it twice is harmless, since DestroyNow returns at once for a destroyed object.
void Scene::QueueDestroy(GameObject& object) {
    object.destroyPending_ = true;
    destroyQueue_.push_back(object.SharedSelf());
}

void Scene::QueueDestroy(Component& component) {
    component.destroyPending_ = true;
    componentDestroyQueue_.push_back(component.SharedSelf());
}

void Scene::DestroyNow(GameObject& object) {
    if (object.IsDestroyed()) return;
    auto keep = object.SharedSelf();
    auto subtree = SubtreeSnapshot(object);
    // The whole subtree is disabled before the first OnDestroy, so OnDisable can still use
    // parents, siblings and children. For a parent P and child C the order is P and C disabled,
    // then P and C destroyed.
    for (auto& o : subtree)
        for (auto& c : std::vector(o->components_))
            if (!c->destroyed_) DisableComponent(*c);
    for (auto& o : subtree) {
        for (auto& c : std::vector(o->components_)) {
            if (c->destroyed_) continue;
            // Marked before the callback, so a destroy request from inside it cannot call
            // OnDestroy again.
            c->destroyed_ = true;
            if (c->awoken_) {
                try {
                    c->OnDestroy();
                } catch (const std::exception& e) {
                    Log::Error(std::string("OnDestroy failed on ") + o->Name() + ": " + e.what());
                }
            }
        }
        o->destroyed_ = true;
        o->activeInHierarchy_ = false;
    }
    // Detached last, so the callbacks still see the object in its place in the tree.
    object.DetachFromParent();
    updateListDirty_ = true;
    if (Runtime::HasCurrent()) Runtime::Current().RequestRedraw();
}

void Scene::DestroyComponentNow(Component& component) {
    if (component.destroyed_) return;
    auto keep = component.SharedSelf();
    // Comes before the destroyed mark, so OnDisable runs on a component that still counts as
    // alive.
    DisableComponent(component);
    component.destroyed_ = true;
    if (component.awoken_) component.OnDestroy();
    if (GameObject* owner = component.owner_) {
        auto& list = owner->components_;
        // This may drop the last other reference; the one held above keeps the component valid to
        // the end of the method.
        list.erase(std::remove_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &component; }),
                   list.end());
    }
    updateListDirty_ = true;
}

void Scene::ProcessPendingDestroys() {
    // Destroy callbacks may queue more destroys; keep going until the queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Taking the whole queue lets callbacks fill a fresh one, which the next round handles in
        // this same call. The clear is needed because a moved-from vector has no guaranteed
        // content.
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& o : objects) DestroyNow(*o);
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        // Components of an object destroyed just above are already marked, so they are skipped.
        for (auto& c : components) DestroyComponentNow(*c);
    }
    if (updateListDirty_) {
        // Pruned once after all destroys, outside the update passes, which rely on stable
        // positions in this list.
        updateList_.erase(
            std::remove_if(updateList_.begin(), updateList_.end(), [](auto& c) { return c->destroyed_; }),
            updateList_.end());
        updateListDirty_ = false;
    }
}

}  // namespace engine
