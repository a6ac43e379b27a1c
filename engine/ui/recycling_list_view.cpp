/*
 * Shows a long list through a small pool of cells, reusing each for whichever item index falls on
 * its slot. The scroll position is counted in items, while a cell's place is a fraction of the
 * view's length. Drags, jumps and the motion in LateUpdate all go through SetPosition, which has
 * Refresh bind and place the cells in range before observers are told. ScrollTo sets up a timed
 * move that LateUpdate then carries out.
 */
#include "engine/ui/recycling_list_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/resources/template_builder.h"
#include "engine/ui/scroll_rect.h"

namespace engine::ui {

void ListCell::UpdateContent(int) {}

// Place 0 is the left or top edge and 1 the far edge, turned into an offset from the middle. In a
// view 400 long, place 0.25 gives x = -100 in a horizontal list and y = 100 in a vertical one, as
// y grows upward.
void ListCell::UpdatePosition(float place) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt || !view_) return;
    auto* viewRect = view_->GetComponent<RectTransform>();
    const Vec2 size = viewRect ? viewRect->GetRect().Size() : Vec2{};
    if (view_->axis == RecyclingListView::Axis::Horizontal)
        rt->SetAnchoredPosition({(place - 0.5f) * size.x, 0.f});
    else
        rt->SetAnchoredPosition({0.f, (0.5f - place) * size.y});
}

void RecyclingListView::Start() {
    // The pool may already exist, since SetItemCount can reach Refresh before Start.
    if (cells_.empty()) BuildPool();
    Refresh();
}

void RecyclingListView::BuildPool() {
    const float interval = std::max(cellInterval, 0.01f);
    // The range in Refresh is 1 / interval + 2 items long. At interval 0.25 that is 6, which can
    // hold 7 whole indices, and the pool is 4 + 3 = 7.
    const int pool = std::min(200, static_cast<int>(std::ceil(1.f / interval)) + 3);
    for (int i = 0; i < pool; ++i) {
        GameObject* cell = nullptr;
        // A template takes precedence over a factory; with neither, a bare rectangle serves as the
        // cell.
        if (!template_.is_null()) {
            resources::ReadContext ctx(templateRoot_);
            cell = resources::InstantiateTemplate(template_, resources::JsonPath("list cell template"), ctx,
                                                  gameObject(), {}, false);
        } else if (factory_) {
            cell = &factory_(gameObject());
        } else {
            cell = &gameObject().AddChild("Cell");
            cell->AddComponent<RectTransform>();
        }
        if (!cell) {
            // If not even the first cell can be made, the pool stays empty and the next Refresh
            // tries again.
            Log::Error("list '" + gameObject().Name() + "': its cells cannot be made; it shows nothing");
            return;
        }
        cell->SetName(cell->Name() + " " + std::to_string(i));
        ListCell* lc = cell->GetComponent<ListCell>();
        if (!lc) lc = &cell->AddComponent<ListCell>();
        lc->view_ = this;
        // Cells wait inactive until Refresh gives them an index.
        cell->SetActive(false);
        cells_.push_back(lc);
    }
}

void RecyclingListView::SetItemCount(int count) {
    count = std::max(0, count);
    // An equal count leaves the bound cells as they are, even if the data behind them changed.
    if (count == count_) return;
    count_ = count;
    for (ListCell* c : cells_) c->index_ = -1;  // the data behind every index may have changed
    const float clamped = count_ > 0 ? std::clamp(position_, 0.f, static_cast<float>(count_ - 1)) : 0.f;
    // Written directly and not through SetPosition, so a change of count sends nothing on changed_
    // or selection_.
    position_ = clamped;
    Refresh();
}

int RecyclingListView::SelectedIndex() const {
    if (count_ <= 0) return -1;
    // The nearest item, also while the list is pulled past an end: position -0.3 gives 0, and 2.6
    // gives 3 when there are enough items.
    return std::clamp(static_cast<int>(std::lround(position_)), 0, count_ - 1);
}

void RecyclingListView::Refresh() {
    if (!Owner() || !gameObject().GetScene()) return;  // a template being read has no cells yet
    if (cells_.empty()) BuildPool();
    if (cells_.empty()) return;
    const int pool = static_cast<int>(cells_.size());
    std::vector<bool> used(cells_.size(), false);
    if (count_ > 0) {
        const float interval = std::max(cellInterval, 0.01f);
        // These bounds keep items whose place lies from -interval to 1 + interval, one cell beyond
        // each edge. With interval 0.25, scrollOffset 0.5 and position 10, they are 10 - 3 = 7 and
        // 10 + 3 = 13.
        int lo = static_cast<int>(std::ceil(position_ - (scrollOffset + interval) / interval));
        int hi = static_cast<int>(std::floor(position_ + (1.f + interval - scrollOffset) / interval));
        lo = std::max(lo, 0);
        hi = std::min(hi, count_ - 1);
        for (int i = lo; i <= hi; ++i) {
            // An item keeps its slot for as long as it stays in range, so a scroll by one item
            // rebinds one cell. Consecutive indices up to the pool's size do not share a slot.
            const int slot = i % pool;
            ListCell* cell = cells_[static_cast<size_t>(slot)];
            used[static_cast<size_t>(slot)] = true;
            if (!cell->gameObject().ActiveSelf()) cell->gameObject().SetActive(true);
            // Content is bound when the index changes, while the place below is set on every call.
            // The cell's own UpdateContent runs before the binder, so the binder has the last
            // word.
            if (cell->index_ != i) {
                cell->index_ = i;
                ++contentUpdates_;
                cell->UpdateContent(i);
                if (binder_) binder_(*cell, i);
            }
            cell->place_ = (static_cast<float>(i) - position_) * interval + scrollOffset;
            cell->UpdatePosition(cell->place_);
        }
    }
    for (size_t k = 0; k < cells_.size(); ++k)
        if (!used[k]) {
            // Forgetting the index makes the cell bind afresh when it is next used.
            cells_[k]->index_ = -1;
            if (cells_[k]->gameObject().ActiveSelf()) cells_[k]->gameObject().SetActive(false);
        }
}

// Cells are up to date before observers hear of the move. The selection is sent when the rounded
// index differs from the last one sent: going from 2.4 to 2.6 sends 3.
void RecyclingListView::SetPosition(float p) {
    if (p == position_) return;
    position_ = p;
    Refresh();
    changed_.OnNext(p);
    const int selected = SelectedIndex();
    if (selected != lastSelected_) {
        lastSelected_ = selected;
        selection_.OnNext(selected);
    }
}

void RecyclingListView::JumpTo(int index) {
    velocity_ = 0.f;
    snapping_ = false;
    SetPosition(count_ > 0 ? static_cast<float>(std::clamp(index, 0, count_ - 1)) : 0.f);
}

// Unlike JumpTo, this takes positions between items and past the ends; LateUpdate then draws an
// out-of-range position back.
void RecyclingListView::SetScrollPosition(float p) {
    velocity_ = 0.f;
    snapping_ = false;
    SetPosition(p);
}

// Nothing moves until LateUpdate. The least duration keeps its division by snapLength_ valid.
void RecyclingListView::ScrollTo(int index, float duration) {
    if (count_ <= 0) return;
    velocity_ = 0.f;
    snapping_ = true;
    snapFrom_ = position_;
    snapTo_ = static_cast<float>(std::clamp(index, 0, count_ - 1));
    snapElapsed_ = 0.f;
    snapLength_ = std::max(duration, 1e-3f);
}

float RecyclingListView::ViewLength() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return 1.f;
    const Vec2 s = rt->GetRect().Size();
    // The floor keeps OnDrag from dividing by zero in a view with no size.
    return std::max(1e-3f, axis == Axis::Horizontal ? s.x : s.y);
}

// Vertical values are negated so that the result grows towards higher indices on both axes.
// Without a main camera, screen coordinates are used as world coordinates.
float RecyclingListView::PointerAlongAxis(Vec2 screen) {
    Camera* cam = Camera::Main();
    const Vec2 world = cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0}).XY() : screen;
    const Vec2 local = gameObject().InverseTransformPoint(world);
    return axis == Axis::Horizontal ? local.x : -local.y;
}

// A press stops a moving list even if no drag follows.
void RecyclingListView::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = 0.f;
    snapping_ = false;
}

void RecyclingListView::OnBeginDrag(PointerEventData& e) {
    dragging_ = true;
    snapping_ = false;
    dragStartPointer_ = PointerAlongAxis(e.pressPosition);  // the strip stays under the finger
    dragStartPosition_ = position_;
}

void RecyclingListView::OnDrag(PointerEventData& e) {
    if (!dragging_) return;
    const float moved = PointerAlongAxis(e.position) - dragStartPointer_;
    // Measured from the start of the drag, so rounding does not build up from event to event. In a
    // view 400 long with interval 0.25 a cell is 100 long, so moving the pointer by +100 lowers
    // the position by 1.
    float p = dragStartPosition_ - moved / (ViewLength() * std::max(cellInterval, 0.01f));
    // Past an end the list follows less and less.
    const float last = static_cast<float>(std::max(0, count_ - 1));
    const float bound = std::clamp(p, 0.f, last);
    const float over = p - bound;
    // The excess is squeezed to stay below half an item: 1 past the end becomes 0.25, and 3
    // becomes 0.375.
    if (over != 0.f) p = bound + over / (1.f + std::fabs(over)) * 0.5f;
    SetPosition(p);
}

void RecyclingListView::OnEndDrag(PointerEventData&) {
    // velocity_ is kept, and LateUpdate carries the movement on from it.
    dragging_ = false;
}

void RecyclingListView::OnScroll(PointerEventData& e) {
    if (count_ <= 0) return;
    // A positive wheel delta goes to lower indices, counted from the selected item and not from
    // the exact position.
    ScrollTo(SelectedIndex() - static_cast<int>(std::lround(e.scrollDelta.y)), snapDuration);
}

// One mode acts per frame, in this order: drag, timed move, return from past an end, inertia, then
// settling on an item.
void RecyclingListView::LateUpdate() {
    const float dt = Time::DeltaTime();
    if (dragging_) {
        // Eases towards the speed since the last frame, by 20% at a dt of 0.02, so one uneven
        // frame before release does not decide the throw.
        if (dt > 0.f) velocity_ = Lerp(velocity_, (position_ - previous_) / dt, std::min(1.f, dt * 10.f));
        previous_ = position_;
        return;
    }
    previous_ = position_;
    if (count_ <= 0 || dt <= 0.f) return;
    const float last = static_cast<float>(count_ - 1);
    if (snapping_) {
        snapElapsed_ += dt;
        const float t = std::min(1.f, snapElapsed_ / snapLength_);
        // Fast at first and slow at the end: half the time covers 0.875 of the way.
        const float eased = 1.f - (1.f - t) * (1.f - t) * (1.f - t);
        SetPosition(Lerp(snapFrom_, snapTo_, eased));
        if (t >= 1.f) snapping_ = false;
        previous_ = position_;
        return;
    }
    if (position_ < 0.f || position_ > last) {
        const float target = std::clamp(position_, 0.f, last);
        // velocity_ is handed on to SmoothDamp, so a throw past the end flows into the return. The
        // small threshold below ends the approach exactly on the target.
        float p = SmoothDamp(position_, target, velocity_, elasticity, dt);
        if (std::fabs(p - target) < 1e-3f) {
            p = target;
            velocity_ = 0.f;
        }
        SetPosition(p);
    } else if (velocity_ != 0.f) {
        if (inertia)
            velocity_ *= std::pow(decelerationRate, dt);
        else
            velocity_ = 0.f;
        // A throw may pass an end by half an item at most; the elastic branch takes over on the
        // next frame.
        SetPosition(std::clamp(position_ + velocity_ * dt, -0.5f, last + 0.5f));
        if (snap && std::fabs(velocity_) < snapVelocity) {
            velocity_ = 0.f;
            // Once slow enough, the list gives up its inertia and glides to the nearest item.
            ScrollTo(static_cast<int>(std::lround(position_)), snapDuration);
        } else if (std::fabs(velocity_) < 0.01f) {
            velocity_ = 0.f;
        }
    } else if (snap && std::fabs(position_ - std::round(position_)) > 1e-4f) {
        // Reached at rest between items, for example after SetScrollPosition(2.4), which settles
        // on 2. The tolerance keeps tiny rounding remainders from starting a new move every frame.
        ScrollTo(static_cast<int>(std::lround(position_)), snapDuration);
    }
    previous_ = position_;
}

}  // namespace engine::ui
