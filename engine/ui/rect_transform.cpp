/*
 * Turns anchors, pivot, anchored position and size into a local rectangle and a local position. A
 * change runs through one path: Reconcile takes in any move made directly on the object, the field
 * is written, and Changed raises the shared generation and writes the position. GetRect caches its
 * result against that generation, so a change to one rectangle makes every cache stale.
 * lastApplied_ and lastParent_ record the last known place, which is how a move from outside is
 * told from the class's own writes.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/comfort.h"
#include "engine/core/runtime.h"

namespace engine::ui {
namespace {

// Starts at 1 because a new object's cacheGeneration_ is 0, which marks its cache as not yet
// filled.
std::uint64_t& GenerationCounter() {
    static std::uint64_t generation = 1;
    return generation;
}

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// The point between the two anchors at the pivot's fraction, in the parent's local units. For a
// parent 200 by 100 with a centred pivot, anchors (0, 0) to (0.5, 1) and pivot (0.5, 0.5), the
// corners are (-100, -50) and (0, 50) and the result is (-50, 0).
Vec2 AnchorReference(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot) {
    const Vec2 lo = parent.Min() + Mul(parent.Size(), anchorMin);
    const Vec2 hi = parent.Min() + Mul(parent.Size(), anchorMax);
    return lo + Mul(hi - lo, pivot);
}

// Looks at the direct parent alone: a plain object in between ends the chain, and ParentRect is
// then empty.
RectTransform* ParentRectTransform(const GameObject& o) {
    GameObject* p = o.Parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

std::uint64_t RectTransform::Generation() {
    // Texts size themselves by the reading size, and layouts by their texts: a change of
    // it is a change of every rectangle that depends on a text.
    return GenerationCounter() + ComfortRevision();
}
void RectTransform::Touch() {
    ++GenerationCounter();
}

// The generation goes up first, so that ApplyToTransform reads no stale parent rectangle.
// Children's positions are not rewritten here; they follow in the layout pass or in
// GetWorldCorners.
void RectTransform::Changed() {
    Touch();
    if (Owner()) ApplyToTransform();
    if (Runtime::HasCurrent()) Runtime::Current().RequestRedraw();
}

void RectTransform::OnEnable() {
    ApplyToTransform();
}

void RectTransform::OnParentChanged(bool worldPositionStays) {
    // Keeping its place in the world, the new parent's anchors explain where it is now
    // (Reconcile sees the new parent). Keeping its local values, it keeps its anchored
    // position and is laid out again in the new parent's rectangle.
    if (worldPositionStays || !Owner()) return;
    // Recording the new parent and the present position first makes Reconcile see no move, so
    // anchoredPosition_ survives the change of parent.
    lastParent_ = gameObject().Parent();
    lastApplied_ = gameObject().LocalPosition().XY();
    Touch();
    ApplyToTransform();
}

Rect RectTransform::ParentRect() const {
    if (!Owner()) return {};
    RectTransform* p = ParentRectTransform(gameObject());
    return p ? p->GetRect() : Rect{};
}

// Const, with mutable fields, because getters must also see moves made directly on the object.
// Before the first ApplyToTransform the authored anchored position is left alone.
void RectTransform::Reconcile() const {
    if (!Owner()) return;
    const GameObject& o = gameObject();
    const Vec2 local = o.LocalPosition().XY();
    if (o.Parent() != lastParent_) {
        // Moved to another parent, keeping where it is: the new anchors explain the
        // position it has now.
        if (applied_ && !drivenByCanvas_) {
            // The inverse of ApplyToTransform: the anchored position that yields the present local
            // position under the new parent.
            anchoredPosition_ = local - AnchorReference(ParentRect(), anchorMin_, anchorMax_, pivot_);
            Touch();
        }
        lastParent_ = o.Parent();
        lastApplied_ = local;
        return;
    }
    if (applied_ && local != lastApplied_) {
        // A tween that takes local x from 50 to 70 adds 20 to the anchored x.
        anchoredPosition_ += local - lastApplied_;  // someone moved the object itself
        lastApplied_ = local;
    }
}

Vec2 RectTransform::AnchoredPosition() const {
    Reconcile();
    return anchoredPosition_;
}

Vec2 RectTransform::OffsetMin() const {
    // With anchored x 10, sizeDelta 100 and pivot 0.5, the offsets are -40 and 60.
    return AnchoredPosition() - Mul(sizeDelta_, pivot_);
}
Vec2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Mul(sizeDelta_, Vec2{1, 1} - pivot_);
}

void RectTransform::SetAnchorMin(Vec2 v) {
    if (v == anchorMin_) return;
    // A pending change of parent must be explained with the old anchors; done after the
    // assignment, it would be worked out from the new ones and the anchored position would differ.
    Reconcile();
    anchorMin_ = v;
    Changed();
}

void RectTransform::SetAnchorMax(Vec2 v) {
    if (v == anchorMax_) return;
    Reconcile();
    anchorMax_ = v;
    Changed();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    Reconcile();
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
}

void RectTransform::SetPivot(Vec2 v) {
    if (v == pivot_) return;
    Reconcile();
    pivot_ = v;
    Changed();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    // Outside moves are taken in before the assignment; otherwise Changed would add them on top of
    // v.
    Reconcile();
    // An equal value still goes through until the first write, so that the object's transform
    // receives it.
    if (v == anchoredPosition_ && applied_) return;
    anchoredPosition_ = v;
    Changed();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    if (v == sizeDelta_) return;
    Reconcile();
    sizeDelta_ = v;
    Changed();
}

void RectTransform::SetOffsetMin(Vec2 v) {
    // The opposite corner is read before anything changes, then size and position are derived from
    // both corners. With offsets -40 and 60 and pivot 0.5, setting the minimum to 0 gives size 60
    // and anchored x 30, and the maximum stays 60.
    const Vec2 max = OffsetMax();
    const Vec2 size = max - v;
    Reconcile();
    sizeDelta_ = size;
    anchoredPosition_ = v + Mul(size, pivot_);
    Changed();
}

void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 min = OffsetMin();
    const Vec2 size = v - min;
    Reconcile();
    sizeDelta_ = size;
    anchoredPosition_ = min + Mul(size, pivot_);
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    // Takes off the part of the size that the anchors' span supplies: size 300 in a parent 400
    // wide with anchors 0 to 1 gives a sizeDelta of -100. If the parent is resized later, the size
    // changes with it.
    const Vec2 parent = ParentRect().Size();
    Vec2 delta = sizeDelta_;
    if (axis == 0)
        delta.x = size - parent.x * (anchorMax_.x - anchorMin_.x);
    else
        delta.y = size - parent.y * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(delta);
}

Rect RectTransform::GetRect() const {
    const GameObject* parent = Owner() ? gameObject().Parent() : nullptr;
    // The parent is part of the key because a move to another parent that keeps the world position
    // does not raise the generation by itself.
    if (cacheGeneration_ == Generation() && cacheParent_ == parent) return cachedRect_;
    const Rect p = ParentRect();
    const Vec2 size = Mul(p.Size(), anchorMax_ - anchorMin_) + sizeDelta_;
    // The origin is the pivot: size 100 by 40 with pivot (0.5, 0) gives x from -50 to 50 and y
    // from 0 to 40.
    cachedRect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    cachedParentRect_ = p;
    cacheGeneration_ = Generation();
    cacheParent_ = parent;
    return cachedRect_;
}

// Skips a root driven by the canvas, and keeps the object's z.
void RectTransform::ApplyToTransform() {
    if (!Owner() || drivenByCanvas_) return;
    Reconcile();
    GameObject& o = gameObject();
    const Vec2 pos = AnchorReference(ParentRect(), anchorMin_, anchorMax_, pivot_) + anchoredPosition_;
    const Vec3 local = o.LocalPosition();
    if (local.x != pos.x || local.y != pos.y) o.SetLocalPosition({pos.x, pos.y, local.z});
    // Recorded so that the next Reconcile does not take this write for a move from outside.
    lastApplied_ = pos;
    lastParent_ = o.Parent();
    applied_ = true;
}

// Walking from the object upward is enough, since each local position depends on the parent's
// rectangle and not on where the parent itself stands.
void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    // Bring this object and its interface ancestors to their current places first.
    for (GameObject* o = Owner(); o; o = o->Parent())
        if (auto* rt = o->GetComponent<RectTransform>()) rt->ApplyToTransform();
    const Rect r = GetRect();
    const GameObject& o = gameObject();
    const float z = o.WorldPosition().z;
    const Vec2 corners[4] = {r.Min(), {r.x, r.y + r.height}, r.Max(), {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i) out[i] = Vec3(o.TransformPoint(corners[i]), z);
}

// The midpoint of two opposite corners stays the centre when the object is turned or scaled.
Vec2 RectTransform::WorldCenter() const {
    Vec3 c[4];
    GetWorldCorners(c);
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    const Affine2D& m = gameObject().LocalToWorld();
    // An object scaled to nothing on an axis has no inverse transform, and it contains no point.
    if (std::fabs(m.Determinant()) < 1e-20f) return false;
    return GetRect().Contains(m.Inverse().Apply(world));
}

}  // namespace engine::ui
