/*
 * Keeps the object tree: parents own their children through shared pointers, while children point
 * back with plain ones. Two values are derived from ancestors. activeInHierarchy_ is recomputed
 * downwards as soon as something changes, whereas the world matrix is only marked dirty and
 * rebuilt when LocalToWorld is next asked for it. Tree and flag changes are finished before the
 * scene is told to activate or deactivate, so its callbacks see the final state. Destruction goes
 * through the scene when there is one and is done here otherwise.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

// The length test rules out longer names: segment "Enemy" (5) accepts "Enemy(Clone)" (5 + 7 = 12
// characters) but not "Enemy2(Clone)".
bool SegmentMatches(const std::string& name, std::string_view segment) {
    if (name == segment) return true;
    return name.size() == segment.size() + kCloneSuffix.size() && name.starts_with(segment) &&
           std::string_view(name).substr(segment.size()) == kCloneSuffix;
}

void TouchRedraw() {
    if (Runtime::HasCurrent()) Runtime::Current().RequestRedraw();
}

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

std::shared_ptr<GameObject> GameObject::New(std::string name) {
    // The constructor is private, so make_shared cannot reach it.
    return std::shared_ptr<GameObject>(new GameObject(std::move(name)));
}

GameObject& GameObject::AddChild(std::string name) {
    auto child = New(std::move(name));
    GameObject& ref = *child;
    children_.push_back(child);
    // Set before the refresh below, which reads the parent's active flag.
    child->parent_ = this;
    child->SetSceneRecursive(scene_);
    child->RefreshActiveInHierarchy();
    child->MarkTransformDirty();
    return ref;
}

GameObject* GameObject::Child(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[index].get();
}

// Lets the header's component templates test the flag while Component is still only
// forward-declared there.
bool GameObject::IsGone(const Component& c) {
    return c.destroyed_;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

// Moves the object with its whole subtree. A null parent keeps it in its current scene as a root;
// a parent in another scene, or in none, takes the subtree along. The same parent or a destroyed
// object is a no-op.
void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || destroyed_) return;
    // IsChildOf counts the object itself, so parenting it to itself throws too. The check runs
    // before anything is changed.
    if (parent && parent->IsChildOf(this)) throw std::logic_error("SetParent would make a cycle: " + name_);
    // World values are read while the old parent is still attached; after the detach they could no
    // longer be derived.
    const Vec3 worldPos = WorldPosition();
    const float worldRot = WorldRotation();
    const Vec3 worldScale = LossyScale();
    auto self = shared_from_this();  // keep alive while moving between owners
    const bool wasActive = activeInHierarchy_;
    Scene* oldScene = scene_;
    DetachFromParent();
    Scene* newScene = parent ? parent->scene_ : oldScene;
    AttachTo(parent, newScene, -1);
    if (worldPositionStays) {
        const Vec3 parentScale = parent ? parent->LossyScale() : Vec3::One();
        const float parentRot = parent ? parent->WorldRotation() : 0.f;
        // Undoes the new parent's share: world rotation 90 under a parent at 30 becomes local 60,
        // and world scale 2 under a parent scale of 4 becomes 0.5. A parent scale of 0 cannot be
        // divided out, so that axis becomes 0.
        localEuler_.z = worldRot - parentRot;
        localScale_ = {parentScale.x != 0.f ? worldScale.x / parentScale.x : 0.f,
                       parentScale.y != 0.f ? worldScale.y / parentScale.y : 0.f, worldScale.z};
        // Needed even though SetWorldPosition follows: that returns without marking anything when
        // the local position happens to come out the same.
        MarkTransformDirty();
        SetWorldPosition(worldPos);
    } else {
        MarkTransformDirty();
    }
    RefreshActiveInHierarchy();
    // Iterates over a copy, since a callback may add or remove components.
    for (auto& c : std::vector(components_))
        if (!c->destroyed_) c->OnParentChanged(worldPositionStays);
    // Only a real change of the active state reaches a scene, so moving between two active parents
    // triggers neither call. Deactivation goes to the old scene, because scene_ may by now be null
    // or another one.
    if (!wasActive && activeInHierarchy_ && scene_) scene_->Activate(*this);
    if (wasActive && !activeInHierarchy_ && oldScene) oldScene->Deactivate(*this);
}

// Drops the tree's owning pointer, so callers hold their own shared pointer across the call.
// scene_ is left as it was; AttachTo sets it afterwards.
void GameObject::DetachFromParent() {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(
            std::remove_if(siblings.begin(), siblings.end(),
                           [this](const std::shared_ptr<GameObject>& c) { return c.get() == this; }),
            siblings.end());
        parent_ = nullptr;
    } else if (scene_) {
        scene_->RemoveRoot(*this);
    }
}

// An index out of range, such as the -1 from SetParent, appends. With a parent, that parent's
// scene is used and the scene argument is ignored.
void GameObject::AttachTo(GameObject* parent, Scene* scene, int index) {
    auto self = shared_from_this();
    if (parent) {
        auto& siblings = parent->children_;
        if (index < 0 || index > static_cast<int>(siblings.size())) index = static_cast<int>(siblings.size());
        siblings.insert(siblings.begin() + index, self);
        parent_ = parent;
        SetSceneRecursive(parent->scene_);
    } else {
        parent_ = nullptr;
        SetSceneRecursive(scene);
        if (scene) scene->AddRootInternal(self, index);
    }
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

int GameObject::SiblingIndex() const {
    // With neither parent nor scene there is no sibling list. children_ stands in for it, and as
    // an object is not its own child the search ends at 0.
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    if (&list == &children_) return;
    auto self = shared_from_this();
    const int current = SiblingIndex();
    list.erase(list.begin() + current);
    // Clamped after the removal, so the index is the final position: among 3 siblings the largest
    // is 2, which is where the huge value from SetAsLastSibling lands.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, self);
    TouchRedraw();
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void GameObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Walks one segment at a time and takes the first child that matches, inactive ones included,
// without going back to try a later sibling of the same name. Empty segments are skipped, so
// "a//b" equals "a/b" and an empty path returns the object itself.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (segment.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& child : current->children_)
            if (!child->destroyed_ && SegmentMatches(child->name_, segment)) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<GameObject*>(current);
}

GameObject* GameObject::FindInDescendants(std::string_view name, bool includeInactive) {
    GameObject* found = nullptr;
    Visit(
        [&](GameObject& o) {
            // Exact comparison: unlike in Find, a "(Clone)" suffix is not ignored here.
            if (o.name_ == name) found = &o;
            return !found;
        },
        includeInactive);
    return found;
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* o = parent_; o; o = o->parent_) path = o->name_ + "/" + path;
    return path;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    // Kept to detect a real change. Under an inactive parent, activeSelf_ changes but
    // activeInHierarchy_ stays false, so the scene is not called.
    const bool was = activeInHierarchy_;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    TouchRedraw();
    if (!scene_) return;
    if (!was && activeInHierarchy_) scene_->Activate(*this);
    if (was && !activeInHierarchy_) scene_->Deactivate(*this);
}

void GameObject::RefreshActiveInHierarchy() {
    // A root counts as active only inside a scene. Parents are computed before their children,
    // which read the fresh value.
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr;
    activeInHierarchy_ = activeSelf_ && parentActive && !destroyed_;
    for (auto& child : children_) child->RefreshActiveInHierarchy();
}

// Marks this object and its descendants for recomputation. Below an already dirty object, children
// that are dirty too are passed over: a world matrix is computed only after its parent's, so
// nothing clean is expected beneath them.
void GameObject::MarkTransformDirty() {
    if (!worldDirty_) {
        worldDirty_ = true;
        for (auto& child : children_) child->MarkTransformDirty();
    } else {
        for (auto& child : children_)
            if (!child->worldDirty_) child->MarkTransformDirty();
    }
    TouchRedraw();
}

void GameObject::SetLocalPosition(Vec3 p) {
    // An unchanged value neither dirties the subtree nor asks for a redraw.
    if (p == localPosition_) return;
    localPosition_ = p;
    MarkTransformDirty();
}

void GameObject::SetLocalEulerAngles(Vec3 euler) {
    if (euler == localEuler_) return;
    localEuler_ = euler;
    MarkTransformDirty();
}

void GameObject::SetLocalScale(Vec3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    MarkTransformDirty();
}

const Affine2D& GameObject::LocalToWorld() const {
    if (worldDirty_) {
        const Affine2D local =
            Affine2D::TRS(localPosition_.XY(), localEuler_.z, {localScale_.x, localScale_.y});
        if (parent_) {
            // The recursion cleans the ancestors first, which also makes the parent's worldZ_
            // valid for the next line. Depth is simply added, untouched by rotation or scale:
            // parent 5 and local 2 give 7.
            worldMatrix_ = parent_->LocalToWorld() * local;
            worldZ_ = parent_->worldZ_ + localPosition_.z;
        } else {
            worldMatrix_ = local;
            worldZ_ = localPosition_.z;
        }
        worldDirty_ = false;
    }
    return worldMatrix_;
}

Vec3 GameObject::WorldPosition() const {
    const Affine2D& m = LocalToWorld();
    return {m.tx, m.ty, worldZ_};
}

// Takes x and y through the inverse of the parent's matrix and subtracts the parent's depth, so
// world z 7 under a parent at 5 is stored as 2.
void GameObject::SetWorldPosition(Vec3 p) {
    if (parent_) {
        const Vec2 local = parent_->LocalToWorld().Inverse().Apply(p.XY());
        parent_->LocalToWorld();
        SetLocalPosition({local.x, local.y, p.z - parent_->worldZ_});
    } else {
        SetLocalPosition(p);
    }
}

float GameObject::WorldRotation() const {
    // Sums the z angles up the tree without wrapping, so 200 under 200 reads as 400.
    float r = localEuler_.z;
    for (const GameObject* o = parent_; o; o = o->parent_) r += o->localEuler_.z;
    return r;
}

// Multiplies the scales axis by axis and leaves rotation out of account.
Vec3 GameObject::LossyScale() const {
    Vec3 s = localScale_;
    for (const GameObject* o = parent_; o; o = o->parent_) {
        s.x *= o->localScale_.x;
        s.y *= o->localScale_.y;
        s.z *= o->localScale_.z;
    }
    return s;
}

void GameObject::AttachComponent(std::shared_ptr<Component> component) {
    if (destroyed_) throw std::logic_error("AddComponent on a destroyed object: " + name_);
    component->owner_ = this;
    // Owner and list entry are in place before the scene awakes the component, so its callbacks
    // can already use them. On an inactive object nothing is called here.
    components_.push_back(component);
    if (activeInHierarchy_ && scene_) scene_->AwakeAndEnable(*component);
}

// Null, destroyed or already queued objects are ignored, so repeated calls are harmless.
void Destroy(GameObject* object) {
    if (!object || object->destroyed_ || object->destroyPending_) return;
    if (object->scene_) {
        object->scene_->QueueDestroy(*object);
    } else {
        DestroyImmediate(object);
    }
}

void Destroy(Component* component) {
    if (!component || component->destroyed_ || component->destroyPending_) return;
    GameObject* owner = component->owner_;
    if (owner && owner->scene_) {
        owner->scene_->QueueDestroy(*component);
    } else {
        // Flagged before the removal, because erasing the list entry may release the last
        // reference and free the component.
        component->destroyed_ = true;
        if (owner) {
            auto& list = owner->components_;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [component](auto& c) { return c.get() == component; }),
                       list.end());
        }
    }
}

void DestroyImmediate(GameObject* object) {
    if (!object || object->destroyed_) return;
    if (object->scene_) {
        object->scene_->DestroyNow(*object);
        return;
    }
    // Outside any scene nothing was awoken: just mark and detach.
    auto self = object->shared_from_this();
    // Visit tests the destroyed flag before calling the visitor, so setting it inside does not
    // keep the walk from reaching the children.
    object->Visit([](GameObject& o) {
        o.destroyed_ = true;
        for (auto& c : o.components_) c->destroyed_ = true;
        return true;
    });
    object->DetachFromParent();
}

}  // namespace engine
