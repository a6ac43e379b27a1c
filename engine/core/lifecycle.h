#pragma once
// The component lifecycle, told once. Every rule below is enforced by GameObject and
// Scene (game_object.cpp, scene.cpp); components never call these steps themselves.
//
// | Moment                                              | Calls, in this order |
// |-----------------------------------------------------|--------------------------------------------------------|
// | component added while its object is active in a     | Awake, then OnEnable (if enabled); Start is queued
// | | scene                                               | | | component added to an inactive or scene-less
// object | nothing until the object becomes active in a scene     | | object becomes active in the hierarchy
// (SetActive,  | for each object of the subtree in tree order (parent   | | reparenting into an active scene
// tree)              | first): Awake on components never awoken, then         | | | OnEnable on enabled ones;
// Start queued if not started  | | object becomes inactive in the hierarchy            | tree order:
// OnDisable on each enabled component        | | component SetEnabled(true/false) on an active object|
// OnEnable / OnDisable                                   | | update phase | Start on every queued component
// that is still active   | |                                                     | and enabled (those queued
// during this pass wait for    | |                                                     | the next frame),
// then Update on every started one      | | late-update phase                                   | LateUpdate
// on every started, active, enabled component | | Destroy(object or component)                        |
// deferred to the end of the running phase; then tree    | | | order: OnDisable (if it was enabled and
// active),       | |                                                     | OnDestroy (if it was awoken); the
// object leaves the    | |                                                     | tree and its weak references
// expire                    |
//
// Objects created, destroyed, activated or reparented from inside any callback take
// effect without invalidating the running iteration: iterations walk snapshots and
// skip what was destroyed or deactivated meanwhile, and nothing is called twice.
// Components of objects that belong to no scene (loaded templates) are constructed
// but receive no lifecycle calls.

namespace engine {

enum class LifecycleStep { Awake, OnEnable, Start, Update, LateUpdate, OnDisable, OnDestroy };

}  // namespace engine
