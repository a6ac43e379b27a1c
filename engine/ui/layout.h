#pragma once
// Automatic layout. A layout group places and (optionally) sizes its active children:
// in a row, in a column, or in a grid of fixed cells, with padding, spacing and a 9-way
// child alignment. Children tell their wishes through their components (a text its
// measured size, an image its picture's size, a nested group its content, a
// LayoutElement anything it overrides). A ContentSizeFitter sizes its own object to
// those wishes (a text row that grows with its text, a list content that grows with its
// cells). Layout runs in the canvas's pass when something changed;
// LayoutRebuilder::ForceRebuildLayoutImmediate runs it at once for a subtree.

#include "engine/core/component.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

class RectTransform;

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// The min / preferred / flexible sizes of an object along an axis, from its components.
LayoutSizes GetLayoutSizes(GameObject& object, int axis);
bool IgnoresLayout(GameObject& object);

class LayoutElement : public Component, public LayoutSource {
  public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1, preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    LayoutSizes GetLayoutSizes(int axis) override;

  protected:
    bool WantsUpdate() const override { return false; }
};

class LayoutGroup : public Component, public LayoutSource {
  public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now, along one axis (widths come first) or both.
    virtual void ArrangeAxis(int axis) = 0;
    void Arrange() {
        ArrangeAxis(0);
        ArrangeAxis(1);
    }
    void MarkDirty();

  protected:
    bool WantsUpdate() const override { return false; }
    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }
    std::vector<RectTransform*> Children();
    float AlignmentOnAxis(int axis) const;
    float StartOffset(int axis, float requiredWithoutPadding);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    Rect OwnRect();
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0.f;
    bool childControlWidth = true, childControlHeight = true;
    bool childForceExpandWidth = true, childForceExpandHeight = true;

    void ArrangeAxis(int axis) override { SetChildrenAlongAxis(axis); }
    LayoutSizes GetLayoutSizes(int axis) override;

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void ChildSizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible);
    LayoutSizes Totals(int axis);
    void SetChildrenAlongAxis(int axis);

  private:
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Corner { UpperLeft = 0, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal = 0, Vertical };
    enum class Constraint { Flexible = 0, FixedColumnCount, FixedRowCount };
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Cells need the width and the height: everything is placed on the second call.
    void ArrangeAxis(int axis) override {
        if (axis == 1) ArrangeCells();
    }
    LayoutSizes GetLayoutSizes(int axis) override;

  private:
    void ArrangeCells();
    int ColumnsFor(float width, int count) const;
};

class ContentSizeFitter : public Component {
  public:
    enum class FitMode { Unconstrained = 0, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void FitAxis(int axis);
    void Fit() {
        FitAxis(0);
        FitAxis(1);
    }

  protected:
    bool WantsUpdate() const override { return false; }
};

// The layout pass over a subtree: each object's position from its anchors, then its
// fitter and group axis by axis, then its children.
void LayoutSubtree(GameObject& root);

struct LayoutRebuilder {
    // Lays out `root` and everything below it now (fitters, groups, positions).
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace engine::ui
