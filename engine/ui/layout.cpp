/*
 * Lays out a tree of interface objects from the top down: each object's position first, then its
 * fitted size, then the places of its children, with x (axis 0) finished before y (axis 1). Wishes
 * travel the other way: GetLayoutSizes merges what an object's components ask for, and a row or
 * column group asks it about its children in turn. The groups then write results through
 * SetChildAlongAxis into the children's RectTransforms, which the recursion visits next. Layout
 * therefore relies on a parent's rectangle being settled before its children are visited.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

float Axis(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void SetAxis(Vec2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

}  // namespace

// On each axis the fitter runs before the group, so the group shares out the size just fitted.
// Both finish x before y because a height can depend on a width, as a flexible grid's row count
// does. An object without a RectTransform is passed through, and its active children are still
// laid out.
void LayoutSubtree(GameObject& o) {
    if (auto* rt = o.GetComponent<RectTransform>()) {
        rt->ApplyToTransform();
        auto* fitter = o.GetComponent<ContentSizeFitter>();
        // A disabled fitter or group is treated as absent.
        if (fitter && !fitter->Enabled()) fitter = nullptr;
        auto* group = o.GetComponent<LayoutGroup>();
        if (group && !group->Enabled()) group = nullptr;
        for (int axis = 0; axis < 2; ++axis) {
            if (fitter) fitter->FitAxis(axis);
            if (group) group->ArrangeAxis(axis);
        }
    }
    // The loop runs over a copy of the child list, so a change to the list during the recursion
    // does not disturb the iteration.
    for (auto& child : std::vector(o.Children()))
        if (child->ActiveInHierarchy()) LayoutSubtree(*child);
}

// A disabled LayoutElement does not take its object out of the layout, even with ignoreLayout set.
bool IgnoresLayout(GameObject& o) {
    auto* le = o.GetComponent<LayoutElement>();
    return le && le->Enabled() && le->ignoreLayout;
}

// A negative size means "no wish". Ordinary sources compete and the largest wins; a LayoutElement
// then replaces the result, even with a smaller value. For example, sources preferring 80 and 120
// give 120, and an element with preferredWidth 50 makes it 50; if the minimum is 60, the last line
// raises it to 60.
LayoutSizes GetLayoutSizes(GameObject& o, int axis) {
    float min = 0, pref = 0, flex = 0;
    LayoutElement* element = nullptr;
    for (auto& c : o.Components()) {
        if (!c->Enabled() || c->IsDestroyed()) continue;
        if (auto* le = dynamic_cast<LayoutElement*>(c.get())) {
            // Held back until the loop ends, so that its override does not depend on component
            // order. With several enabled elements the last one wins.
            element = le;
            continue;
        }
        if (auto* s = dynamic_cast<LayoutSource*>(c.get())) {
            const LayoutSizes v = s->GetLayoutSizes(axis);
            if (v.min >= 0) min = std::max(min, v.min);
            if (v.preferred >= 0) pref = std::max(pref, v.preferred);
            if (v.flexible >= 0) flex = std::max(flex, v.flexible);
        }
    }
    if (element) {
        const LayoutSizes v = element->GetLayoutSizes(axis);
        if (v.min >= 0) min = v.min;
        if (v.preferred >= 0) pref = v.preferred;
        if (v.flexible >= 0) flex = v.flexible;
    }
    return {min, std::max(pref, min), flex};
}

// Fields left at -1 pass through as "no wish", so an element can override one size and leave the
// others to the other components.
LayoutSizes LayoutElement::GetLayoutSizes(int axis) {
    return axis == 0 ? LayoutSizes{minWidth, preferredWidth, flexibleWidth}
                     : LayoutSizes{minHeight, preferredHeight, flexibleHeight};
}

// Nothing is arranged here: raising the generation makes cached rectangles stale, and the redraw
// request brings the next frame.
void LayoutGroup::MarkDirty() {
    RectTransform::Touch();
    if (Runtime::HasCurrent()) Runtime::Current().RequestRedraw();
}

// The order of the object's children is the order of placement. A skipped child takes neither room
// nor spacing and keeps the position it has.
std::vector<RectTransform*> LayoutGroup::Children() {
    std::vector<RectTransform*> out;
    for (auto& child : gameObject().Children()) {
        if (!child->ActiveInHierarchy() || child->IsDestroyed() || IgnoresLayout(*child)) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

Rect LayoutGroup::OwnRect() {
    auto* rt = GetComponent<RectTransform>();
    return rt ? rt->GetRect() : Rect{};
}

// TextAnchor is numbered row by row, three to a row, so the remainder gives the column and the
// quotient the row. MiddleRight is 5: 5 % 3 = 2 gives 1.0 on x, and 5 / 3 = 1 gives 0.5 on y.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Distance from the left or top edge to where the content begins. With width 300, padding 10 on
// both sides, content 200 and centre alignment, the surplus is 80 and the start is 10 + 40 = 50. A
// negative surplus is shared the same way, so centred content that is too large spills over both
// sides.
float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) {
    const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    const float available = Axis(OwnRect().Size(), axis);
    const float surplus = available - (requiredWithoutPadding + pad);
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

// Positions measured from the parent's left edge (x) or top edge (y).
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // Both anchors on this axis go to the parent's left or top edge. With no span between them,
    // sizeDelta is the child's whole size and the anchored position is measured from that edge.
    // The other axis keeps its values.
    Vec2 amin = child.AnchorMin(), amax = child.AnchorMax();
    SetAxis(amin, axis, axis == 0 ? 0.f : 1.f);
    SetAxis(amax, axis, axis == 0 ? 0.f : 1.f);
    child.SetAnchors(amin, amax);
    Vec2 delta = child.SizeDelta();
    SetAxis(delta, axis, size);
    child.SetSizeDelta(delta);
    Vec2 ap = child.AnchoredPosition();
    // Positions grow downward here while local y grows upward, hence the minus signs. For pos 20,
    // size 100 and pivot y 0.5, the anchored y is -20 - 50 = -70.
    SetAxis(ap, axis, axis == 0 ? pos + size * child.Pivot().x : -pos - size * (1.f - child.Pivot().y));
    child.SetAnchoredPosition(ap);
}

// Moves a child whose size the group does not control; its sizeDelta is written back unchanged.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, Axis(child.SizeDelta(), axis));
}

// Gives the sizes that both Totals and SetChildrenAlongAxis work from, so that the space counted
// and the space handed out agree.
void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, float& min, float& preferred,
                                                 float& flexible) {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (!control) {
        // An uncontrolled child can neither shrink nor grow, so its minimum and preferred sizes
        // are both its present sizeDelta.
        min = preferred = Axis(child.SizeDelta(), axis);
        flexible = 0;
    } else {
        // The ui:: prefix picks the free function that merges all components; without it the
        // member of the same name would hide it.
        const LayoutSizes s = ui::GetLayoutSizes(child.gameObject(), axis);
        min = std::max(s.min, 0.f);
        preferred = std::max(s.preferred, min);
        flexible = std::max(s.flexible, 0.f);
    }
    // Forced expansion gives even a rigid child one share of the surplus. If the child is
    // uncontrolled, its cell grows and the child is aligned inside it.
    if (expand) flexible = std::max(flexible, 1.f);
}

LayoutSizes HorizontalOrVerticalLayoutGroup::Totals(int axis) {
    const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    // True when the axis runs across the group's direction: x for a column, y for a row. Across,
    // the largest child decides; along, the children and the gaps add up.
    const bool alongOther = vertical_ != (axis == 1);
    float totalMin = pad, totalPref = pad, totalFlex = 0;
    const auto children = Children();
    for (RectTransform* c : children) {
        float min, pref, flex;
        ChildSizes(*c, axis, min, pref, flex);
        if (alongOther) {
            totalMin = std::max(min + pad, totalMin);
            totalPref = std::max(pref + pad, totalPref);
            totalFlex = std::max(flex, totalFlex);
        } else {
            totalMin += min + spacing;
            totalPref += pref + spacing;
            totalFlex += flex;
        }
    }
    // The loop added a gap after every child, so the last one comes off. Three children of 50 with
    // spacing 10 and padding 20 in all give 20 + 150 + 30 - 10 = 190. An empty group asks for its
    // padding alone.
    if (!alongOther && !children.empty()) {
        totalMin -= spacing;
        totalPref -= spacing;
    }
    return {totalMin, std::max(totalMin, totalPref), totalFlex};
}

LayoutSizes HorizontalOrVerticalLayoutGroup::GetLayoutSizes(int axis) {
    const LayoutSizes t = Totals(axis);
    // The children's flexibility is not passed upward. A nested group stretches along its parent
    // when the parent forces expansion or a LayoutElement gives it a flexible size.
    return {t.min, t.preferred, -1.f};
}

// Across the group, each child is placed independently of its siblings. Along it, sizes go from
// minimum towards preferred as room allows, and anything beyond the preferred total goes to
// flexible children or, if there are none, to alignment.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const float size = Axis(OwnRect().Size(), axis);
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool alongOther = vertical_ != (axis == 1);
    const float alignment = AlignmentOnAxis(axis);
    const auto children = Children();
    if (alongOther) {
        const float inner = size - (axis == 0 ? padding.left + padding.right : padding.top + padding.bottom);
        for (RectTransform* c : children) {
            float min, pref, flex;
            ChildSizes(*c, axis, min, pref, flex);
            // A flexible child may fill the padded width, while a rigid one stops at its preferred
            // size. With size 200, padding 20 and a child of minimum 40 and preferred 100, the
            // result is 180 if flexible and 100 if not.
            const float required = std::clamp(inner, min, flex > 0 ? size : pref);
            const float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*c, axis, start, required);
            } else {
                // The child keeps its own size and is aligned within its cell: 100 wide in a cell
                // of 180, centred, it is shifted by 40.
                const float inCell = (required - Axis(c->SizeDelta(), axis)) * alignment;
                SetChildAlongAxis(*c, axis, start + inCell);
            }
        }
        return;
    }
    const LayoutSizes totals = Totals(axis);
    float pos = axis == 0 ? padding.left : padding.top;
    float perFlexible = 0.f;
    const float surplus = size - totals.preferred;
    if (surplus > 0) {
        if (totals.flexible == 0) {
            // With no flexible child the whole block moves by the alignment. StartOffset adds the
            // padding itself, so it is taken out of the total here.
            pos = StartOffset(axis, totals.preferred - (axis == 0 ? padding.left + padding.right
                                                                  : padding.top + padding.bottom));
        } else {
            // A surplus of 90 over a flexible total of 3 is 30 per unit, so a child with flexible
            // size 2 gains 60.
            perFlexible = surplus / totals.flexible;
        }
    }
    // The share of the way from minimum to preferred that every child gets: totals of 100 and 200
    // in a size of 150 give 0.5. Below the minimum total it stays 0, so children keep their
    // minimum sizes and run past the far edge. Equal totals are skipped to avoid dividing by zero.
    float minToPreferred = 0.f;
    if (totals.min != totals.preferred)
        minToPreferred = Clamp01((size - totals.min) / (totals.preferred - totals.min));
    for (RectTransform* c : children) {
        float min, pref, flex;
        ChildSizes(*c, axis, min, pref, flex);
        const float childSize = Lerp(min, pref, minToPreferred) + flex * perFlexible;
        if (control) {
            SetChildAlongAxis(*c, axis, pos, childSize);
        } else {
            const float inCell = (childSize - Axis(c->SizeDelta(), axis)) * alignment;
            SetChildAlongAxis(*c, axis, pos + inCell);
        }
        // Advances by the cell, not by the child's own size, so an uncontrolled child does not
        // shift those after it.
        pos += childSize + spacing;
    }
}

int GridLayoutGroup::ColumnsFor(float width, int count) const {
    if (constraint == Constraint::FixedColumnCount) return std::max(1, constraintCount);
    if (constraint == Constraint::FixedRowCount)
        return std::max(1, (count + constraintCount - 1) / std::max(1, constraintCount));
    // N columns have N - 1 gaps; adding one gap to the width makes every column cost one full
    // step. For width 340, padding 20, cell 100 and spacing 10, that is 330 / 110 = 3 columns. The
    // 0.001 keeps an exact fit from rounding down to 2.
    const float step = cellSize.x + spacing.x;
    // A step of zero or less cannot be divided by, so all children go into one row.
    if (step <= 0) return std::max(1, count);
    return std::max(
        1, static_cast<int>(std::floor((width - padding.left - padding.right + spacing.x + 0.001f) / step)));
}

LayoutSizes GridLayoutGroup::GetLayoutSizes(int axis) {
    const int n = static_cast<int>(Children().size());
    if (axis == 0) {
        // Without a constraint the minimum is one column and the preferred shape is near a square:
        // 10 children ask for 4 columns.
        int minCols = 1, prefCols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        if (constraint == Constraint::FixedColumnCount) minCols = prefCols = std::max(1, constraintCount);
        if (constraint == Constraint::FixedRowCount)
            minCols = prefCols = (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount);
        const float pad = padding.left + padding.right;
        return {pad + (cellSize.x + spacing.x) * minCols - spacing.x,
                pad + (cellSize.x + spacing.x) * prefCols - spacing.x, -1};
    }
    int rows = 0;
    if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
    } else {
        // The row count follows from the width the object has now, so x must be settled before y
        // is asked. Ten children in 4 columns need (10 + 3) / 4 = 3 rows.
        const int cols = ColumnsFor(OwnRect().width, n);
        rows = (n + cols - 1) / cols;
    }
    const float v = padding.top + padding.bottom + (cellSize.y + spacing.y) * rows - spacing.y;
    return {v, v, -1};
}

void GridLayoutGroup::ArrangeCells() {
    const auto children = Children();
    const int n = static_cast<int>(children.size());
    // The clamps below use n as an upper bound and need it to be at least 1.
    if (n == 0) return;
    const Rect r = OwnRect();
    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = std::max(1, constraintCount);
        cellsY = (n + cellsX - 1) / cellsX;
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = std::max(1, constraintCount);
        cellsX = (n + cellsY - 1) / cellsY;
    } else {
        cellsX = ColumnsFor(r.width, n);
        const float step = cellSize.y + spacing.y;
        cellsY =
            step <= 0
                ? INT_MAX
                : std::max(1, static_cast<int>(std::floor(
                                  (r.height - padding.top - padding.bottom + spacing.y + 0.001f) / step)));
    }
    // Corner values hold right in the low bit and lower in the next: LowerRight is 3, so both are
    // 1.
    const int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
    int perMain, actualX, actualY;
    // perMain is how many cells are filled before wrapping; actualX and actualY are the extent in
    // use, which alignment works on. Five children in 3 fixed columns, filled by rows, use 3 by 2
    // cells.
    if (startAxis == Axis::Horizontal) {
        perMain = cellsX;
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, (n + perMain - 1) / perMain);
    } else {
        perMain = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, (n + perMain - 1) / perMain);
    }
    const Vec2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                        actualY * cellSize.y + (actualY - 1) * spacing.y};
    const Vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == Axis::Horizontal) {
            px = i % perMain;
            py = i / perMain;
        } else {
            px = i / perMain;
            py = i % perMain;
        }
        // Starting from the right or the bottom mirrors the cell index within the used extent:
        // with 2 rows, row 0 becomes row 1.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        // Cell size is imposed on every child; the children's own wishes are not asked for.
        SetChildAlongAxis(*children[i], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
        SetChildAlongAxis(*children[i], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

void ContentSizeFitter::FitAxis(int axis) {
    auto* rt = GetComponent<RectTransform>();
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (!rt || mode == FitMode::Unconstrained) return;
    // The object's own group is among the components asked, which is how a fitter wraps an object
    // around its children.
    const LayoutSizes s = ui::GetLayoutSizes(gameObject(), axis);
    rt->SetSizeWithCurrentAnchors(axis, mode == FitMode::MinSize ? s.min : s.preferred);
}

// Ancestors are not laid out, so root is placed in its parent's rectangle as it stands.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    LayoutSubtree(root.gameObject());
}

}  // namespace engine::ui
