#pragma once
// A list of many items shown through a fixed pool of cells. The list has a scroll
// position in items (item i is current at position i); each visible item gets a cell,
// told its data index when it takes the item and its normalised place along the view
// on every scroll change: 0 at one end, 0.5 at the centre, 1 at the other (the current
// item sits at `scrollOffset`). Cells cover only what is visible, so a list of 1000
// items costs what a list of 10 costs.
//
// The view scrolls by dragging along its axis, keeps moving after a release, springs
// back at the ends and settles on the nearest item. Cells are built from a template
// (content: "cellTemplate", an object template) or by a factory given in code; a cell's
// behaviour is a ListCell (derive from it to fill the cell and to animate it by its
// place; the plain ListCell just moves the cell along the view).

#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/event_system.h"
#include "engine/rx/subject.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class RecyclingListView;

class ListCell : public Component {
  public:
    int DataIndex() const { return index_; }
    float Place() const { return place_; }
    RecyclingListView* View() const { return view_; }

    // The cell now shows item `index`.
    virtual void UpdateContent(int index);
    // The cell's place along the view changed (0 one end, 0.5 centre, 1 other end).
    virtual void UpdatePosition(float place);

  protected:
    bool WantsUpdate() const override { return false; }

  private:
    friend class RecyclingListView;
    RecyclingListView* view_ = nullptr;
    int index_ = -1;
    float place_ = 0.f;
};

class RecyclingListView : public Component,
                          public IInitializePotentialDragHandler,
                          public IBeginDragHandler,
                          public IDragHandler,
                          public IEndDragHandler,
                          public IScrollHandler {
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Axis axis = Axis::Horizontal;
    float cellInterval = 0.2f;  // share of the view between neighbouring items
    float scrollOffset = 0.5f;  // place of the current item
    bool snap = true;
    float snapDuration = 0.3f;
    float snapVelocity = 0.5f;  // items per second below which it settles
    bool inertia = true;
    float decelerationRate = 0.03f;  // share of speed kept after one second
    float elasticity = 0.1f;

    // Builds a cell under `parent` (used when there is no template).
    void SetCellFactory(std::function<GameObject&(GameObject& parent)> factory) {
        factory_ = std::move(factory);
    }
    // `contentRoot`: the folder the template's file references are relative to.
    void SetCellTemplate(nlohmann::json templateJson, std::string contentRoot = {}) {
        template_ = std::move(templateJson);
        templateRoot_ = std::move(contentRoot);
    }
    // Called for every cell that takes an item, besides the cell's own UpdateContent.
    void SetContentBinder(std::function<void(ListCell&, int)> binder) { binder_ = std::move(binder); }

    void SetItemCount(int count);
    int ItemCount() const { return count_; }
    float ScrollPosition() const { return position_; }
    void JumpTo(int index);
    // Moves to any position in items at once (stops any motion).
    void SetScrollPosition(float position);
    void ScrollTo(int index, float duration);
    // The item nearest to the current place.
    int SelectedIndex() const;

    const std::vector<ListCell*>& Cells() const { return cells_; }
    int PoolSize() const { return static_cast<int>(cells_.size()); }
    // How many times a cell was given an item (tests: scrolling reuses cells).
    std::uint64_t ContentUpdates() const { return contentUpdates_; }

    rx::Observable<float> OnValueChanged() const { return changed_.AsObservable(); }
    rx::Observable<int> OnSelectionChanged() const { return selection_.AsObservable(); }

    // Places the cells for the current position (done on every change; public for tests).
    void Refresh();

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

  protected:
    void Start() override;
    void LateUpdate() override;
    bool WantsUpdate() const override { return false; }
    bool WantsLateUpdate() const override { return true; }

  private:
    void BuildPool();
    float ViewLength();
    float PointerAlongAxis(Vec2 screen);
    void SetPosition(float p);

    std::function<GameObject&(GameObject& parent)> factory_;
    std::function<void(ListCell&, int)> binder_;
    nlohmann::json template_;
    std::string templateRoot_;
    std::vector<ListCell*> cells_;
    int count_ = 0;
    float position_ = 0.f;
    float velocity_ = 0.f;
    bool dragging_ = false;
    float dragStartPointer_ = 0.f, dragStartPosition_ = 0.f;
    float previous_ = 0.f;
    bool snapping_ = false;
    float snapFrom_ = 0.f, snapTo_ = 0.f, snapElapsed_ = 0.f, snapLength_ = 0.f;
    int lastSelected_ = -1;
    bool dirty_ = true;
    std::uint64_t contentUpdates_ = 0;
    rx::Subject<float> changed_;
    rx::Subject<int> selection_;
};

}  // namespace engine::ui
