#pragma once
// The engine scene: its root objects and the per-frame component lists. There is one
// scene per runtime; objects outside it (loaded templates) get no lifecycle calls.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {

class Scene {
  public:
    explicit Scene(std::string name = "Main");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }

    GameObject& CreateRoot(std::string name);
    // Adopts a detached object (and its subtree) as a root of this scene.
    GameObject& AddRoot(std::shared_ptr<GameObject> object);
    const std::vector<std::shared_ptr<GameObject>>& Roots() const { return roots_; }
    int RootCount() const { return static_cast<int>(roots_.size()); }

    // "Root/child/grandchild"; the first segment names a root object.
    GameObject* Find(std::string_view path) const;
    // First active object with this name anywhere in the scene (tree order).
    GameObject* FindActiveByName(std::string_view name) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& root : std::vector(roots_))
            for (T* t : root->template GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }

    // Frame steps, called by the frame loop's phases.
    void RunStartsAndUpdates();
    void RunLateUpdates();
    void ProcessPendingDestroys();
    size_t UpdateListSize() const { return updateList_.size(); }

  private:
    friend class GameObject;
    friend class Component;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    friend void DestroyImmediate(GameObject*);

    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void Activate(GameObject& subtreeRoot);
    void Deactivate(GameObject& subtreeRoot);
    void AwakeAndEnable(Component& component);
    void DisableComponent(Component& component);
    void AddRootInternal(std::shared_ptr<GameObject> object, int index);
    void RemoveRoot(GameObject& object);

    std::string name_;
    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<std::shared_ptr<Component>> updateList_;
    std::vector<std::shared_ptr<Component>> startQueue_;
    std::vector<std::shared_ptr<GameObject>> destroyQueue_;
    std::vector<std::shared_ptr<Component>> componentDestroyQueue_;
    bool updateListDirty_ = false;
};

}  // namespace engine
