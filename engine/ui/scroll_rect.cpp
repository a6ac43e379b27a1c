/*
 * Moves a content rectangle inside a view in answer to drags, the wheel and its own leftover
 * speed. Pointer handlers turn input into a new anchored position, while LateUpdate runs the
 * motion of a released view: spring back, settling on cells, or coasting. Both rely on Offset,
 * which measures how far the content has left an end, and write through SetContentPosition, which
 * holds disabled axes still. Speed is gathered in LateUpdate during a drag, so the release has
 * something to coast on. Listeners are told from LateUpdate alone, by comparing the position with
 * the one recorded before.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/rect_bounds.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"

namespace engine::ui {
namespace {

float Get(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float& Ref2(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far a drag past the end shows: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // Grows towards viewSize but never reaches it: with a view of 100, a pull of 100 past the end
    // shows as about 35.5. The sign follows the overstretch.
    return (1.f - 1.f / (std::fabs(overStretching) * 0.55f / viewSize + 1.f)) * viewSize *
           Sign(overStretching);
}

}  // namespace

// The caller keeps `velocity` between calls, one per moving value. Starting at 100 with no speed,
// target 0, smoothTime 0.1 and dt 0.05, x is 1, decay about 0.368, and the result about 73.7 with
// a velocity near -737.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    if (dt <= 0) return current;
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);  // e^-x, closely
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.f) == (out > target)) {
        out = target;
        velocity = 0.f;
    }
    return out;
}

RectTransform* ScrollRect::View() {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

// With no content or no view, both rectangles come out equal, so Offset finds no gap and the
// normalised range is 0.
void ScrollRect::Bounds(Rect* contentBounds, Rect* viewBounds) {
    RectTransform* view = View();
    RectTransform* c = content.Get();
    *viewBounds = view ? view->GetRect() : Rect{};
    if (!c || !view) {
        *contentBounds = *viewBounds;
        return;
    }
    Vec3 corners[4];
    c->GetWorldCorners(corners);
    Vec2 inView[4];
    for (int i = 0; i < 4; ++i) inView[i] = view->gameObject().InverseTransformPoint(corners[i].XY());
    Rect b = BoundsOfPoints(inView);
    // Content smaller than the view behaves as if it filled it, around its pivot.
    const Vec2 pivot = c->Pivot();
    // A content width of 60 in a view of 100 with pivot 0.5 moves 20 to the left and counts as 100
    // wide. After this the content is at least as large as the view, so at most one end per axis
    // can be open.
    if (b.width < viewBounds->width) {
        b.x -= (viewBounds->width - b.width) * pivot.x;
        b.width = viewBounds->width;
    }
    if (b.height < viewBounds->height) {
        b.y -= (viewBounds->height - b.height) * pivot.y;
        b.height = viewBounds->height;
    }
    *contentBounds = b;
}

// Returns the correction that closes the gap left after moving the content by `delta` from where
// it is now, not from the drag's start. A left edge 30 inside the view gives x = -30; covered ends
// give 0.
Vec2 ScrollRect::Offset(Vec2 delta) {
    Rect cb, vb;
    Bounds(&cb, &vb);
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    cb.x += delta.x;
    cb.y += delta.y;
    if (horizontal) {
        if (cb.x > vb.x)
            offset.x = vb.x - cb.x;
        else if (cb.x + cb.width < vb.x + vb.width)
            offset.x = vb.x + vb.width - (cb.x + cb.width);
    }
    if (vertical) {
        if (cb.y > vb.y)
            offset.y = vb.y - cb.y;
        else if (cb.y + cb.height < vb.y + vb.height)
            offset.y = vb.y + vb.height - (cb.y + cb.height);
    }
    return offset;
}

Vec2 ScrollRect::PointerLocal(Vec2 screen) {
    RectTransform* view = View();
    Camera* cam = Camera::Main();
    const Vec2 world = cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0}).XY() : screen;
    return view ? view->gameObject().InverseTransformPoint(world) : world;
}

void ScrollRect::SetContentPosition(Vec2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vec2 now = c->AnchoredPosition();
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    if (p == now) return;
    c->SetAnchoredPosition(p);
}

Vec2 ScrollRect::NormalizedPosition() {
    Rect cb, vb;
    Bounds(&cb, &vb);
    Vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        const float range = (axis == 0 ? cb.width - vb.width : cb.height - vb.height);
        // Content 300 wide in a view of 100, with its left edge 50 before the view's, gives 50 /
        // 200 = 0.25. Content that fits has no range and reports 0.
        const float from = axis == 0 ? vb.x - cb.x : vb.y - cb.y;
        Ref2(out, axis) = range > 1e-4f ? from / range : 0.f;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
    RectTransform* c = content.Get();
    if (!c) return;
    Rect cb, vb;
    Bounds(&cb, &vb);
    Vec2 pos = c->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float range = axis == 0 ? cb.width - vb.width : cb.height - vb.height;
        const float from = axis == 0 ? vb.x - cb.x : vb.y - cb.y;
        // Shifts by the difference between wanted and present place: in a range of 200 with 50
        // already scrolled, n = 1 moves the content by -150.
        Ref2(pos, axis) -= Get(n, axis) * range - from;
    }
    SetContentPosition(pos);
    velocity_ = {};
}

// Stops coasting at the press, before a drag is recognised. Spring back and settling go on until
// OnBeginDrag sets dragging_.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!content.Get()) return;
    dragging_ = true;
    snapping_[0] = snapping_[1] = false;
    // From where the press began: the content stays under the finger, threshold and all.
    pointerStart_ = PointerLocal(e.pressPosition);
    contentStart_ = content->AnchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content.Get()) return;
    const Vec2 delta = PointerLocal(e.position) - pointerStart_;
    // Worked out from the drag's start each time, so rounding and earlier corrections do not add
    // up over a long drag.
    Vec2 pos = contentStart_ + delta;
    const Vec2 offset = Offset(pos - content->AnchoredPosition());
    pos = pos + offset;
    if (movementType == MovementType::Elastic) {
        Rect cb, vb;
        Bounds(&cb, &vb);
        // `pos` is already back at the end here; subtracting the damped offset, which has the
        // opposite sign to the pull, lets it show past the end again.
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, vb.width);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, vb.height);
    } else if (movementType == MovementType::Unrestricted) {
        pos = contentStart_ + delta;
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!c) return;
    // A view that scrolls along one axis takes the wheel's y for that axis. Elastic views may be
    // pushed past an end here, and LateUpdate brings them back.
    Vec2 d = e.scrollDelta * (scrollSensitivity * 40.f);
    if (vertical && !horizontal)
        d = {0, -d.y};
    else if (horizontal && !vertical)
        d = {d.y, 0};
    Vec2 pos = c->AnchoredPosition() + d;
    if (movementType == MovementType::Clamped) pos = pos + Offset(pos - c->AnchoredPosition());
    SetContentPosition(pos);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = Time::DeltaTime();
    Vec2 pos = c->AnchoredPosition();
    const Vec2 offset = Offset({});
    if (!dragging_ && dt > 0.f) {
        for (int axis = 0; axis < 2; ++axis) {
            if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
            float& v = Ref2(velocity_, axis);
            float& p = Ref2(pos, axis);
            const float off = Get(offset, axis);
            const float cell = Get(snapCell, axis);
            if (movementType == MovementType::Elastic && off != 0.f) {
                // p + off is the end itself, so the target stays put while p moves and the offset
                // shrinks.
                p = SmoothDamp(p, p + off, v, elasticity, dt);
                if (std::fabs(v) < 1.f && std::fabs(off) < 0.5f) {
                    p += off;
                    v = 0.f;
                }
            } else if (cell > 0.f && (snapping_[axis] || std::fabs(v) < cell * 2.f)) {
                // Slow enough: settle on the nearest whole cell.
                snapping_[axis] = true;
                // With cells of 50, a position of 130 settles on 150. Settling starts below two
                // cells per second, and the flag keeps it going even if the spring speeds up past
                // that.
                const float target = std::round(p / cell) * cell;
                p = SmoothDamp(p, target, v, snapTime, dt);
                if (std::fabs(p - target) < 0.05f) {
                    p = target;
                    v = 0.f;
                    snapping_[axis] = false;
                }
            } else if (inertia) {
                // The power makes slowing independent of frame rate: at 0.135, a speed of 1000
                // becomes 135 after one second, in one step or in many.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1.f) v = 0.f;
                p += v * dt;
            } else {
                v = 0.f;
            }
        }
        if (movementType == MovementType::Clamped) pos = pos + Offset(pos - c->AnchoredPosition());
        SetContentPosition(pos);
    }
    pos = c->AnchoredPosition();
    if (dragging_ && inertia && dt > 0.f && havePrevious_) {
        const Vec2 now = (pos - previous_) / dt;
        // Blends in a fifth of the newest speed at a 0.02 s frame, so one jerky frame does not
        // decide the throw and a finger held still lets the speed fade.
        velocity_ = Vec2::Lerp(velocity_, now, std::min(1.f, dt * 10.f));
    }
    // The first pass just records the position without reporting. `pos` was read before the
    // listeners run, so a move made by one of them is reported in the next LateUpdate.
    if (!havePrevious_ || pos != previous_) {
        if (havePrevious_) changed_.OnNext(NormalizedPosition());
        previous_ = pos;
        havePrevious_ = true;
    }
}

}  // namespace engine::ui
