/*
 * Turns each frame's pointer samples into enter, exit, press, click, drag and scroll calls on game
 * objects. Process runs as an input-phase hook and feeds the samples to Down, Move and Up, which
 * share one PointerEventData per pointer id. They find their targets through RaycastAll, which
 * merges the hits of the registered raycasters and sorts them front first. Down records the press
 * and drag targets, Move may turn the press into a drag, and Up settles the click and clears the
 * targets, so samples must be handled in order.
 */
#include "engine/input/event_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/input/collider_2d.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderable.h"

namespace engine {
namespace {

// Puts collider hits into the same list the other raycasters fill, so both kinds compete in one
// sort.
class ColliderRaycaster : public Raycaster {
  public:
    void Raycast(Vec2 screen, std::vector<RaycastResult>& out) override {
        Camera* cam = Camera::Main();
        if (!cam) return;
        const Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        const float camZ = cam->gameObject().WorldPosition().z;
        // The camera's culling mask serves as the layer filter, so a collider on a layer outside
        // it yields no hit here.
        for (Collider2D* c : physics2d::OverlapPointAll(world.XY(), cam->CullingMask())) {
            RaycastResult r;
            r.gameObject = Ref<GameObject>(&c->gameObject());
            // A collider without a Renderable keeps the default sorting values of RaycastResult.
            if (auto* drawer = c->GetComponent<Renderable>()) {
                r.sortingLayer = drawer->SortingLayerIndex();
                r.sortingOrder = drawer->SortingOrder();
            }
            const float z = c->gameObject().WorldPosition().z;
            r.distance = z - camZ;
            r.screenPosition = screen;
            r.worldPosition = {world.x, world.y, z};
            out.push_back(r);
        }
    }
};

// Compares sorting layer, then sorting order, then puts interface hits before world hits; only
// after that does higher depth rank two interface hits, or smaller distance two world hits. A
// collider on sorting layer 2 therefore beats an interface element on layer 1.
bool InFront(const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.fromInterface != b.fromInterface) return a.fromInterface;
    if (a.fromInterface) return a.depth > b.depth;
    return a.distance < b.distance;
}

// Passes back the object that ExecuteHierarchy reports, which Down stores as the press target.
// DeliverTo below addresses just the object it is given, as EnterExit needs because it walks the
// parents itself.
template <class H, void (H::*Fn)(PointerEventData&)>
GameObject* Deliver(GameObject* target, PointerEventData& e) {
    return events::ExecuteHierarchy<H>(target, [&](H& h) { (h.*Fn)(e); });
}

template <class H, void (H::*Fn)(PointerEventData&)>
void DeliverTo(GameObject* target, PointerEventData& e) {
    events::Execute<H>(target, [&](H& h) { (h.*Fn)(e); });
}

}  // namespace

// Without a main camera the screen position is returned unchanged, with z set to 0.
Vec3 PointerEventData::WorldPosition() const {
    Camera* cam = Camera::Main();
    return cam ? cam->ScreenToWorldPoint({position.x, position.y, 0}) : Vec3{position.x, position.y, 0};
}

namespace events {
GameObject* SendPointerDown(GameObject* t, PointerEventData& e) {
    return Deliver<IPointerDownHandler, &IPointerDownHandler::OnPointerDown>(t, e);
}
GameObject* SendPointerUp(GameObject* t, PointerEventData& e) {
    return Deliver<IPointerUpHandler, &IPointerUpHandler::OnPointerUp>(t, e);
}
GameObject* SendPointerClick(GameObject* t, PointerEventData& e) {
    return Deliver<IPointerClickHandler, &IPointerClickHandler::OnPointerClick>(t, e);
}
GameObject* SendInitializePotentialDrag(GameObject* t, PointerEventData& e) {
    return Deliver<IInitializePotentialDragHandler,
                   &IInitializePotentialDragHandler::OnInitializePotentialDrag>(t, e);
}
GameObject* SendBeginDrag(GameObject* t, PointerEventData& e) {
    return Deliver<IBeginDragHandler, &IBeginDragHandler::OnBeginDrag>(t, e);
}
GameObject* SendDrag(GameObject* t, PointerEventData& e) {
    return Deliver<IDragHandler, &IDragHandler::OnDrag>(t, e);
}
GameObject* SendEndDrag(GameObject* t, PointerEventData& e) {
    return Deliver<IEndDragHandler, &IEndDragHandler::OnEndDrag>(t, e);
}
}  // namespace events

EventSystem::EventSystem() : colliders_(std::make_unique<ColliderRaycaster>()) {
    Input::Current();  // its frame step runs first
    // The list holds plain pointers; colliders_ owns this raycaster and keeps it alive as long as
    // the event system.
    raycasters_.push_back(colliders_.get());
    hook_ = Runtime::Current().AddHook(Phase::Input, 200, [this] { Process(); });
}

// The hook captures this, so it must be gone before the object is. The runtime may already have
// ended, in which case there is nothing to remove it from.
EventSystem::~EventSystem() {
    if (Runtime::HasCurrent()) Runtime::Current().RemoveHook(hook_);
}

EventSystem& EventSystem::Current() {
    return Runtime::Current().Service<EventSystem>();
}
EventSystem* EventSystem::Find() {
    return Runtime::HasCurrent() ? Runtime::Current().FindService<EventSystem>() : nullptr;
}

// Adding the same raycaster twice has no effect. The list does not own its entries, so the caller
// must remove one before destroying it.
void EventSystem::AddRaycaster(Raycaster* r) {
    if (std::find(raycasters_.begin(), raycasters_.end(), r) == raycasters_.end()) raycasters_.push_back(r);
}

void EventSystem::RemoveRaycaster(Raycaster* r) {
    std::erase(raycasters_, r);
}

// Takes 1.5% of the shorter screen side, but at least 8. A 1080 by 1920 screen gives 16.2, rounded
// to 16; a shorter side of 400 gives 6, raised to 8.
int EventSystem::DefaultDragThreshold(Vec2 screen) {
    return std::max(8, static_cast<int>(std::lround(std::min(screen.x, screen.y) * 0.015f)));
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPosition) {
    std::vector<RaycastResult> hits;
    // Iterates over a copy, so a raycaster that registers or removes one during its call does not
    // invalidate the loop.
    for (Raycaster* r : std::vector(raycasters_)) {
        r->Prepare();
        r->Raycast(screenPosition, hits);
    }
    // The stable sort leaves equal hits in the order they were found: by raycaster registration,
    // then in the order each raycaster added them.
    std::stable_sort(hits.begin(), hits.end(), InFront);
    return hits;
}

// Looks at the whole hit list, so an interface element counts even when a collider sorts in front
// of it.
bool EventSystem::IsPointerOverInterface(Vec2 screenPosition) {
    for (auto& h : RaycastAll(screenPosition))
        if (h.fromInterface) return true;
    return false;
}

PointerEventData* EventSystem::Pointer(int pointerId) {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

RaycastResult EventSystem::FrontHit(Vec2 position, std::vector<RaycastResult>* all) {
    std::vector<RaycastResult> hits = RaycastAll(position);
    RaycastResult front = hits.empty() ? RaycastResult{} : hits.front();
    if (all) *all = std::move(hits);
    return front;
}

// Sends exits from the old target upwards and enters from the new one upwards, both stopping at
// the first common ancestor. Moving between two siblings thus notifies the siblings but not their
// parent. A null target sends exits all the way to the root.
void EventSystem::EnterExit(PointerEventData& data, GameObject* target) {
    GameObject* old = data.pointerEnter.Get();
    if (old == target) return;
    auto isAncestorOf = [](GameObject* a, GameObject* of) {
        for (GameObject* o = of; o; o = o->Parent())
            if (o == a) return true;
        return false;
    };
    for (GameObject* o = old; o && !isAncestorOf(o, target); o = o->Parent())
        DeliverTo<IPointerExitHandler, &IPointerExitHandler::OnPointerExit>(o, data);
    // Updated between the two loops, so exit handlers still see the old object and enter handlers
    // see the new one.
    data.pointerEnter = Ref<GameObject>(target);
    for (GameObject* o = target; o && !isAncestorOf(o, old); o = o->Parent())
        DeliverTo<IPointerEnterHandler, &IPointerEnterHandler::OnPointerEnter>(o, data);
}

void EventSystem::Down(PointerEventData& data, Vec2 pos) {
    data.position = pos;
    data.delta = {};
    data.pressPosition = pos;
    data.pressed = true;
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    data.used = false;
    std::vector<RaycastResult> hits;
    data.pointerCurrentRaycast = FrontHit(pos, &hits);
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    GameObject* target = data.pointerCurrentRaycast.Object();
    EnterExit(data, target);
    GameObject* press = events::SendPointerDown(target, data);
    // An object that handles clicks but not presses still has to be remembered, or Up would have
    // nothing to compare with the click handler.
    if (!press) press = events::GetEventHandler<IPointerClickHandler>(target);
    const double now = Time::RealtimeSinceStartup();
    data.clickCount =
        (press && press == data.pointerPress.Get() && now - data.clickTime < 0.3) ? data.clickCount + 1 : 1;
    data.clickTime = now;
    data.pointerPress = Ref<GameObject>(press);
    data.rawPointerPress = Ref<GameObject>(target);
    GameObject* drag = nullptr;
    // Searches the hits from front to back, so the drag target may lie behind the object that took
    // the press. The handler called below may clear useDragThreshold, and the next Move then
    // starts the drag at any distance.
    for (auto& h : hits)
        if ((drag = events::GetEventHandler<IDragHandler>(h.Object()))) break;
    data.pointerDrag = Ref<GameObject>(drag);
    if (drag)
        DeliverTo<IInitializePotentialDragHandler,
                  &IInitializePotentialDragHandler::OnInitializePotentialDrag>(drag, data);
}

void EventSystem::Move(PointerEventData& data, Vec2 pos) {
    // Must come before position is overwritten, since it is the step from the last known position.
    data.delta = pos - data.position;
    data.position = pos;
    data.pointerCurrentRaycast = FrontHit(pos);
    EnterExit(data, data.pointerCurrentRaycast.Object());
    if (!data.pressed) return;
    if (!data.dragging && (!data.useDragThreshold ||
                           Vec2::Distance(pos, data.pressPosition) >= static_cast<float>(dragThreshold_))) {
        // Applies even when nothing can be dragged, so a long slide over a plain button does not
        // click it.
        data.eligibleForClick = false;  // moved too far to be a tap
        if (GameObject* drag = data.pointerDrag.Get()) {
            DeliverTo<IBeginDragHandler, &IBeginDragHandler::OnBeginDrag>(drag, data);
            data.dragging = true;
            GameObject* press = data.pointerPress.Get();
            // A separate press target gets its pointer-up as soon as the drag begins. Clearing
            // pointerPress then keeps Up from sending a second one.
            if (press && press != drag) {
                DeliverTo<IPointerUpHandler, &IPointerUpHandler::OnPointerUp>(press, data);
                data.pointerPress = nullptr;
            }
        }
    }
    if (data.dragging)
        if (GameObject* drag = data.pointerDrag.Get())
            DeliverTo<IDragHandler, &IDragHandler::OnDrag>(drag, data);
}

// A cancelled pointer still gets pointer-up and end-drag, so handlers can reset their state, but
// no click.
void EventSystem::Up(PointerEventData& data, Vec2 pos, bool cancelled) {
    if (!data.pressed) return;
    // A release at a new position counts as a move first, so it can still pass the drag threshold
    // and lose the click.
    if (!cancelled && pos != data.position) Move(data, pos);
    if (cancelled) data.eligibleForClick = false;
    data.delta = {};
    data.pointerCurrentRaycast = FrontHit(pos);
    GameObject* press = data.pointerPress.Get();
    if (press) DeliverTo<IPointerUpHandler, &IPointerUpHandler::OnPointerUp>(press, data);
    // A click needs the release to resolve to the object that was pressed; letting go over
    // something else sends only the pointer-up.
    GameObject* clickHandler =
        events::GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast.Object());
    if (press && press == clickHandler && data.eligibleForClick)
        DeliverTo<IPointerClickHandler, &IPointerClickHandler::OnPointerClick>(press, data);
    if (data.dragging)
        if (GameObject* drag = data.pointerDrag.Get())
            DeliverTo<IEndDragHandler, &IEndDragHandler::OnEndDrag>(drag, data);
    data.pressed = false;
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
}

void EventSystem::Process() {
    Input& input = Input::Current();
    // Recomputed each frame until a threshold is set explicitly, so it follows changes in screen
    // size.
    if (!thresholdSet_) dragThreshold_ = DefaultDragThreshold(ScreenSize());
    if (!enabled_) return;
    for (const PointerSample& s : input.FrameSamples()) {
        PointerEventData& data = pointers_[s.pointerId];
        data.pointerId = s.pointerId;
        switch (s.action) {
            case PointerAction::Down:
                Down(data, s.position);
                break;
            case PointerAction::Move:
                Move(data, s.position);
                break;
            case PointerAction::Up:
            case PointerAction::Cancel:
                Up(data, s.position, s.action == PointerAction::Cancel);
                // Pointers other than the mouse stop hovering once released: they leave their
                // target and their entry is dropped. The exit calls use data, so they must precede
                // the erase. The mouse keeps its entry and its hover target.
                if (s.pointerId != kMousePointerId) {
                    EnterExit(data, nullptr);
                    pointers_.erase(s.pointerId);
                }
                break;
        }
    }
    if (const float wheel = input.MouseScrollDelta(); wheel != 0.f) {
        PointerEventData& data = pointers_[kMousePointerId];
        data.position = input.MousePosition();
        data.scrollDelta = {0.f, wheel};
        GameObject* target = FrontHit(data.position).Object();
        events::ExecuteHierarchy<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(data); });
        // Reset after delivery, so later events of this pointer do not carry an old scroll amount.
        data.scrollDelta = {};
    }
}

}  // namespace engine
