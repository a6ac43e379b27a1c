#pragma once
// Base of every behaviour attached to a GameObject. The order and moments of the
// callbacks are the table in lifecycle.h.

#include <memory>

#include "engine/core/game_object.h"

namespace engine {

class Component : public std::enable_shared_from_this<Component> {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    GameObject* Owner() const { return owner_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy of a scene.
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }
    bool HasAwoken() const { return awoken_; }
    bool HasStarted() const { return started_; }
    std::shared_ptr<Component> SharedSelf() { return shared_from_this(); }

    template <class T>
    T* GetComponent() const {
        return owner_ ? owner_->GetComponent<T>() : nullptr;
    }

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Whether Update/LateUpdate are wanted; components that only react to events keep
    // the per-frame lists short by returning false.
    virtual bool WantsUpdate() const { return true; }
    // The object was given another parent (also outside a scene). With
    // `worldPositionStays` it kept its place in the world; otherwise its local values.
    virtual void OnParentChanged(bool worldPositionStays) { (void)worldPositionStays; }
    virtual bool WantsLateUpdate() const { return false; }

  private:
    friend class GameObject;
    friend class Scene;
    friend void Destroy(Component*);
    friend void DestroyImmediate(GameObject*);

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
    bool destroyPending_ = false;
    bool inUpdateList_ = false;
};

}  // namespace engine
