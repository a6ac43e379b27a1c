#pragma once
// Pointer events to components. Each pointer's presses are raycast through everything
// under it: interface graphics (canvases register a raycaster) and 2D colliders seen by
// the main camera. Hits are ordered front to back by (sorting layer, order in layer) —
// a collider takes the sorting place of the sprite renderer on its object — and, at the
// same place, interface before colliders; within a canvas the graphic drawn last is in
// front, among colliders the one nearest the camera.
//
// An event goes to the first object up the parent chain of the hit that has an active,
// enabled component implementing the handler interface, and to every such component of
// that object. Press, release and click: a click is a release over the object that took
// the press, unless the pointer moved further than the drag threshold in between (a pan
// that starts on a tap target is a pan, not a tap). Drags go to the first drag handler
// up the chain of the front hit or, failing that, of any hit behind it, so a map can be
// panned from on top of its clue points.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {

struct RaycastResult {
    Ref<GameObject> gameObject;
    int sortingLayer = 0;
    int sortingOrder = 0;
    bool fromInterface = false;
    int depth = 0;         // interface: drawing index within its canvas (higher is in front)
    float distance = 0.f;  // colliders: distance from the camera along z (lower is in front)
    Vec2 screenPosition;   // pixels, y up
    Vec3 worldPosition;
    GameObject* Object() const { return gameObject.Get(); }
    bool IsValid() const { return gameObject.Get() != nullptr; }
};

class PointerEventData {
  public:
    int pointerId = -1;
    Vec2 position;  // pixels, y up
    Vec2 delta;     // since the previous event of this pointer
    Vec2 pressPosition;
    Vec2 scrollDelta;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;     // took the press (down handler, or else the click handler)
    Ref<GameObject> rawPointerPress;  // the object hit at the press
    Ref<GameObject> pointerDrag;      // takes the drag events
    bool eligibleForClick = false;
    bool dragging = false;
    bool pressed = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0.0;
    bool used = false;

    // The position as a world point through the main camera (z 0 on screen).
    Vec3 WorldPosition() const;
    bool IsPointerMoving() const { return delta.SqrLength() > 0.f; }
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

namespace events {

// Runs `call` on every active, enabled component of `target` implementing H. Returns
// whether there was one.
template <class H, class F>
bool Execute(GameObject* target, F&& call) {
    if (!target || target->IsDestroyed()) return false;
    std::vector<std::shared_ptr<Component>> snapshot = target->Components();
    bool any = false;
    for (auto& c : snapshot) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c.get())) {
            call(*h);
            any = true;
        }
    }
    return any;
}

template <class H>
bool CanHandle(const GameObject* o) {
    if (!o) return false;
    for (auto& c : o->Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// The first object from `start` up its parent chain that handles H.
template <class H>
GameObject* GetEventHandler(GameObject* start) {
    for (GameObject* o = start; o; o = o->Parent())
        if (CanHandle<H>(o)) return o;
    return nullptr;
}

// Delivers to the first handler up the chain; returns the object that took it.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* start, F&& call) {
    GameObject* handler = GetEventHandler<H>(start);
    if (handler) Execute<H>(handler, call);
    return handler;
}

// The usual deliveries, for callers that pass an event on to a chosen object.
GameObject* SendPointerDown(GameObject* target, PointerEventData& e);
GameObject* SendPointerUp(GameObject* target, PointerEventData& e);
GameObject* SendPointerClick(GameObject* target, PointerEventData& e);
GameObject* SendInitializePotentialDrag(GameObject* target, PointerEventData& e);
GameObject* SendBeginDrag(GameObject* target, PointerEventData& e);
GameObject* SendDrag(GameObject* target, PointerEventData& e);
GameObject* SendEndDrag(GameObject* target, PointerEventData& e);

}  // namespace events

// A source of hits (the interface registers one; colliders have one built in).
class Raycaster {
  public:
    virtual ~Raycaster() = default;
    // Brings positions up to date before hits are looked for (layouts, canvases).
    virtual void Prepare() {}
    virtual void Raycast(Vec2 screenPosition, std::vector<RaycastResult>& out) = 0;
};

class EventSystem {
  public:
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;
    static EventSystem& Current();
    static EventSystem* Find();

    void AddRaycaster(Raycaster* raycaster);
    void RemoveRaycaster(Raycaster* raycaster);

    // Everything under the point, front first.
    std::vector<RaycastResult> RaycastAll(Vec2 screenPosition);
    // Whether a pointer is over an interface graphic.
    bool IsPointerOverInterface(Vec2 screenPosition);

    // A press that moves further than this many pixels is a drag.
    int DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(int pixels) {
        dragThreshold_ = pixels;
        thresholdSet_ = true;
    }
    // A threshold that suits the screen: about 2 millimetres on a phone.
    static int DefaultDragThreshold(Vec2 screenSize);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    // The state of a pointer that is down (or the mouse), or null.
    PointerEventData* Pointer(int pointerId);

    // Processes this frame's pointer changes (the input phase does this).
    void Process();

  private:
    void Down(PointerEventData& data, Vec2 position);
    void Move(PointerEventData& data, Vec2 position);
    void Up(PointerEventData& data, Vec2 position, bool cancelled = false);
    void EnterExit(PointerEventData& data, GameObject* target);
    RaycastResult FrontHit(Vec2 position, std::vector<RaycastResult>* all = nullptr);

    std::vector<Raycaster*> raycasters_;
    std::unique_ptr<Raycaster> colliders_;
    std::map<int, PointerEventData> pointers_;
    int dragThreshold_ = 10;
    bool thresholdSet_ = false;
    bool enabled_ = true;
    int hook_ = 0;
};

}  // namespace engine
