#pragma once
// The object tree: named objects with a 2D transform, ordered children, an active
// flag and components. The lifecycle rules are in lifecycle.h.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Component;
class GameObject;
class Scene;

// A weak reference that reads as null once its target has been destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) ptr_ = std::static_pointer_cast<T>(target->SharedSelf());
    }
    T* Get() const {
        auto locked = ptr_.lock();
        return (locked && !locked->IsDestroyed()) ? locked.get() : nullptr;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    void Reset() { ptr_.reset(); }

  private:
    std::weak_ptr<T> ptr_;
};

class GameObject : public std::enable_shared_from_this<GameObject> {
  public:
    // A new object outside any scene and parent; the caller owns it. Attaching it under
    // a scene object (SetParent) hands ownership to the tree.
    static std::shared_ptr<GameObject> New(std::string name);
    // A new child of this object, owned by the tree.
    GameObject& AddChild(std::string name);

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Tree.
    GameObject* Parent() const { return parent_; }
    Scene* GetScene() const { return scene_; }
    const std::vector<std::shared_ptr<GameObject>>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    GameObject* Child(int index) const;
    // Null parent makes the object a root of its scene (or of no scene if it has none).
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const GameObject* ancestor) const;  // true for itself too
    // Path lookup below this object: "a/b/c". A segment also matches a name that carries
    // the "(Clone)" suffix of an instantiated template.
    GameObject* Find(std::string_view path) const;
    // First object of this subtree (itself included, tree order) with that name.
    GameObject* FindInDescendants(std::string_view name, bool includeInactive = true);
    std::string Path() const;  // from its root, "/"-separated

    // Activation.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Transform: position in world units (z is kept for ordering and passes through),
    // rotation in degrees around z, scale per axis (negative mirrors).
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Vec3 LocalEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 euler);
    float LocalRotation() const { return localEuler_.z; }
    void SetLocalRotation(float degrees) { SetLocalEulerAngles({localEuler_.x, localEuler_.y, degrees}); }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 p);
    float WorldRotation() const;
    Vec3 LossyScale() const;
    const Affine2D& LocalToWorld() const;
    Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AttachComponent(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(*c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(*c)) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        T* found = nullptr;
        Visit(
            [&](GameObject& o) {
                if (found || (!includeInactive && !o.ActiveInHierarchy())) return !found;
                found = o.GetComponent<T>();
                return !found;
            },
            includeInactive);
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        Visit(
            [&](GameObject& o) {
                for (T* t : o.GetComponents<T>()) out.push_back(t);
                return true;
            },
            includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() {
        for (GameObject* o = this; o; o = o->Parent())
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

    // Visits this object and its descendants in tree order (parent first) while the
    // visitor returns true; inactive subtrees are skipped unless includeInactive.
    template <class F>
    bool Visit(F&& visitor, bool includeInactive = true) {
        if (IsDestroyed()) return true;
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!visitor(*this)) return false;
        auto snapshot = children_;
        for (auto& child : snapshot)
            if (child->parent_ == this && !child->Visit(visitor, includeInactive)) return false;
        return true;
    }

    bool IsDestroyed() const { return destroyed_; }
    bool IsDestroyPending() const { return destroyPending_; }
    std::shared_ptr<GameObject> SharedSelf() { return shared_from_this(); }

    // Layer mask bit used by cameras and raycasts (0–31).
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

  private:
    friend class Scene;
    friend class Component;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    friend void DestroyImmediate(GameObject*);
    explicit GameObject(std::string name);

    static bool IsGone(const Component& c);
    void AttachComponent(std::shared_ptr<Component> component);
    void DetachFromParent();
    void AttachTo(GameObject* parent, Scene* scene, int index);
    void SetSceneRecursive(Scene* scene);
    void RefreshActiveInHierarchy();
    void MarkTransformDirty();

    std::string name_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // true only inside a scene
    bool destroyed_ = false;
    bool destroyPending_ = false;
    int layer_ = 0;
    Vec3 localPosition_;
    Vec3 localEuler_;
    Vec3 localScale_{1.f, 1.f, 1.f};
    mutable Affine2D worldMatrix_;
    mutable float worldZ_ = 0.f;
    mutable bool worldDirty_ = true;
};

// Deferred destruction (end of the running phase). Safe from any callback.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destroys at once. Iterations in progress skip the destroyed objects.
void DestroyImmediate(GameObject* object);

}  // namespace engine
