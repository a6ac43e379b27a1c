#pragma once
// The one live object of a kind (the level's root controller, the loading panel...),
// kept by the current runtime: it dies with its runtime, and a new runtime starts with
// none. The game's `Instance()` calls read it:
//
//     void LevelRootController::Awake() { InstanceSlot<LevelRootController>::Set(this); }
//     static LevelRootController* Instance() { return InstanceSlot<LevelRootController>::Get(); }

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace game {

template <class T>
class InstanceSlot {
  public:
    // The live object, or null (none set, destroyed, or no runtime).
    static T* Get() {
        if (!engine::Runtime::HasCurrent()) return nullptr;
        const Slot* slot = engine::Runtime::Current().FindService<Slot>();
        return slot ? slot->object.Get() : nullptr;
    }
    static void Set(T* object) { engine::Runtime::Current().Service<Slot>().object = object; }
    // Forgets `object` if it is the live one (a newer one stays).
    static void Release(T* object) {
        if (Get() == object) Set(nullptr);
    }

  private:
    struct Slot {
        engine::Ref<T> object;
    };
};

}  // namespace game
