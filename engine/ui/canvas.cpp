/*
 * Places canvases in front of the main camera, draws their object trees and finds which graphics
 * lie under a point. CanvasSystem keeps the list of enabled canvases, and its render hook prepares
 * each root canvas: sizes it, positions it and lays out its subtree when something changed. Draw
 * and RaycastGraphics walk the tree in the same order, handing group and mask state down by value
 * and leaving out nested canvases that sort on their own. The functions at the end answer group
 * questions for a single object by walking up its parents instead.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/rect_bounds.h"
#include "engine/core/runtime.h"
#include "engine/input/event_system.h"
#include "engine/render/camera.h"
#include "engine/render/safe_area.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

// The canvases of the runtime: prepared before each frame is drawn, and the interface's
// source of pointer hits.
class CanvasSystem : public Raycaster {
  public:
    CanvasSystem() {
        hook_ = Runtime::Current().AddHook(Phase::Render, 50, [this] { PrepareAll(); });
        EventSystem::Current().AddRaycaster(this);
    }
    ~CanvasSystem() override {
        // The runtime or the event system may already be gone at teardown, so each is looked up
        // before it is used.
        if (Runtime::HasCurrent()) Runtime::Current().RemoveHook(hook_);
        if (auto* es = EventSystem::Find()) es->RemoveRaycaster(this);
    }
    void PrepareAll() {
        // Loops over a copy, so a canvas enabled or disabled during layout cannot upset the
        // iteration. Nested canvases are skipped because the root lays out its whole subtree.
        for (Canvas* c : std::vector(canvases))
            if (c->IsRootCanvas()) c->Prepare();
    }
    void Prepare() override { PrepareAll(); }
    void Raycast(Vec2 screen, std::vector<RaycastResult>& out) override {
        Camera* cam = Camera::Main();
        if (!cam) return;
        const Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        std::vector<Canvas::Hit> hits;
        for (Canvas* c : std::vector(canvases)) {
            // A nested canvas that does not override sorting is covered by the walk of the canvas
            // above it; testing it here too would report its graphics twice.
            if (!c->IsSortEntry() || !c->IsActiveAndEnabled() || !cam->Sees(c->gameObject().Layer()))
                continue;
            hits.clear();
            c->RaycastGraphics(screen, hits);
            for (const Canvas::Hit& h : hits) {
                RaycastResult r;
                r.gameObject = Ref<GameObject>(&h.graphic->gameObject());
                r.sortingLayer = c->SortingLayerIndex();
                r.sortingOrder = c->SortingOrder();
                r.fromInterface = true;
                r.depth = h.depth;
                r.screenPosition = screen;
                r.worldPosition = {world.x, world.y, h.graphic->gameObject().WorldPosition().z};
                out.push_back(r);
            }
        }
    }
    std::vector<Canvas*> canvases;

  private:
    int hook_ = 0;
};

CanvasSystem& Canvases() {
    return Runtime::Current().Service<CanvasSystem>();
}

// True for a nested canvas that is drawn and hit-tested by itself. The canvas the walk started
// from is excluded, or the walk would stop at its first object.
bool IsOwnSortEntry(const GameObject& o, const Canvas* root) {
    if (auto* c = o.GetComponent<Canvas>(); c && c != root && c->Enabled() && c->IsSortEntry()) return true;
    return false;
}

SDL_Rect PixelRectOf(const RectTransform& rt, const Affine2D& worldToPixel) {
    Vec3 corners[4];
    rt.GetWorldCorners(corners);
    Vec2 pixels[4];
    for (int i = 0; i < 4; ++i) pixels[i] = worldToPixel.Apply(corners[i].XY());
    const PointExtent e = ExtentOfPoints(pixels);
    const float x0 = e.lo.x, y0 = e.lo.y, x1 = e.hi.x, y1 = e.hi.y;
    // Rounds the edges, not the width, so rectangles that share an edge still meet after rounding.
    // Edges at 10.4 and 20.6 become 10 and 21, a width of 11.
    const int ix = static_cast<int>(std::lround(x0)), iy = static_cast<int>(std::lround(y0));
    return {ix, iy, std::max(0, static_cast<int>(std::lround(x1)) - ix),
            std::max(0, static_cast<int>(std::lround(y1)) - iy)};
}

struct DrawState {
    float alpha = 1.f;
    bool hasClip = false;
    SDL_Rect clip{};
};

void DrawNode(GameObject& o, DrawState st, DrawContext& ctx, const Canvas* root) {
    if (!o.ActiveInHierarchy() || o.IsDestroyed()) return;
    if (IsOwnSortEntry(o, root)) return;  // drawn in its own place of the sorted pass
    // Group alphas multiply: 0.5 inside 0.5 draws at 0.25, while a group that ignores its parents
    // starts again at its own 0.5.
    if (auto* g = o.GetComponent<CanvasGroup>(); g && g->Enabled())
        st.alpha = g->IgnoreParentGroups() ? g->Alpha() : st.alpha * g->Alpha();
    if (st.alpha <= 0.f) return;
    if (auto* m = o.GetComponent<RectMask2D>(); m && m->Enabled())
        if (auto* rt = o.GetComponent<RectTransform>()) {
            SDL_Rect r = PixelRectOf(*rt, ctx.worldToPixel);
            if (st.hasClip) {
                SDL_Rect both;
                // Nested masks narrow each other. With no overlap left, nothing below this object
                // can show, so the whole subtree is dropped.
                if (!SDL_IntersectRect(&r, &st.clip, &both)) return;
                r = both;
            }
            if (r.w <= 0 || r.h <= 0) return;
            st.hasClip = true;
            st.clip = r;
        }
    for (auto& c : std::vector(o.Components())) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->Enabled() || g->IsDestroyed()) continue;
        ctx.alpha = st.alpha;
        ctx.hasClip = st.hasClip;
        ctx.clip = st.clip;
        // Set again for each graphic, because a masked subtree drawn earlier may have left its own
        // clip in the renderer.
        SDL_RenderSetClipRect(ctx.sdl, st.hasClip ? &st.clip : nullptr);
        g->DrawGraphic(ctx);
    }
    for (auto& child : std::vector(o.Children())) DrawNode(*child, st, ctx, root);
}

struct HitState {
    bool raycasts = true;
    bool clipped = false;
};

// The depth counter is shared by the whole walk, while st is a copy, so a group or mask affects
// its own subtree and not its siblings.
void HitNode(GameObject& o, HitState st, Vec2 world, int& depth, std::vector<Canvas::Hit>& out,
             const Canvas* root) {
    if (!o.ActiveInHierarchy() || o.IsDestroyed()) return;
    if (IsOwnSortEntry(o, root)) return;
    if (auto* g = o.GetComponent<CanvasGroup>(); g && g->Enabled())
        st.raycasts = g->IgnoreParentGroups() ? g->BlocksRaycasts() : st.raycasts && g->BlocksRaycasts();
    // Only sets a flag instead of returning, so the graphics below still use up their depth
    // numbers.
    if (auto* m = o.GetComponent<RectMask2D>(); m && m->Enabled())
        if (auto* rt = o.GetComponent<RectTransform>(); rt && !rt->ContainsWorldPoint(world))
            st.clipped = true;
    for (auto& c : o.Components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->Enabled()) continue;
        // Counted before the tests below, so depth follows the drawing order even past graphics
        // that cannot be hit.
        const int d = depth++;
        if (!st.raycasts || st.clipped || !g->RaycastTarget()) continue;
        const Affine2D& m = o.LocalToWorld();
        // An object scaled to nothing has no usable inverse, so it cannot be hit.
        if (std::fabs(m.Determinant()) < 1e-20f) continue;
        if (g->HitLocal(m.Inverse().Apply(world))) out.push_back({g, d});
    }
    for (auto& child : std::vector(o.Children())) HitNode(*child, st, world, depth, out, root);
}

}  // namespace

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    Renderable::OnEnable();
    auto& list = Canvases().canvases;
    // A second entry would make the canvas be prepared and hit-tested twice.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    RectTransform::Touch();
}

void Canvas::OnDisable() {
    Renderable::OnDisable();
    std::erase(Canvases().canvases, this);
}

void Canvas::SetOverrideSorting(bool o) {
    if (o == overrideSorting_) return;
    overrideSorting_ = o;
    Redraw();
}

void Canvas::SetPlaneDistance(float d) {
    if (d == planeDistance_) return;
    planeDistance_ = d;
    Redraw();
}

// Disabled canvases above do not count, so an enabled canvas below one can be a root.
bool Canvas::IsRootCanvas() const {
    for (GameObject* p = gameObject().Parent(); p; p = p->Parent())
        if (auto* c = p->GetComponent<Canvas>(); c && c->Enabled()) return false;
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    // Keeps climbing after a match, so the topmost enabled canvas wins.
    for (GameObject* p = gameObject().Parent(); p; p = p->Parent())
        if (auto* c = p->GetComponent<Canvas>(); c && c->Enabled()) root = c;
    return root;
}

bool Canvas::IsSortEntry() const {
    return IsRootCanvas() || overrideSorting_;
}

// The height is fixed and the width follows the screen's shape: a 1920 by 1080 screen gives a
// width of about 1.78 times kReferenceHeight.
Vec2 Canvas::CanvasSize() {
    const Vec2 s = ScreenSize();
    return {kReferenceHeight * s.x / s.y, kReferenceHeight};
}

float Canvas::PixelsPerLayoutUnit() {
    return ScreenSize().y / kReferenceHeight;
}

float Canvas::WorldUnitsPerLayoutUnit() const {
    Camera* cam = Camera::Main();
    // An orthographic size is half the visible height, hence the 2. Without a camera the scale
    // falls back to 1.
    return cam ? 2.f * cam->OrthographicSize() / kReferenceHeight : 1.f;
}

void Canvas::Prepare() {
    if (!IsRootCanvas()) {
        RootCanvas()->Prepare();
        return;
    }
    Camera* cam = Camera::Main();
    if (!cam) return;
    GameObject& o = gameObject();
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) rt = &o.AddComponent<RectTransform>();
    rt->SetDrivenByCanvas(true);
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    // The layout rectangle is the phone's safe area: the canvas still follows the camera,
    // but its rectangle leaves out the insets, so anchored interface stays clear of them.
    const SafeAreaInsets insets = CurrentSafeArea();
    const float unitsPerPixel = 1.f / PixelsPerLayoutUnit();
    const Vec2 full = CanvasSize();
    rt->SetSizeDelta({full.x - static_cast<float>(insets.left + insets.right) * unitsPerPixel,
                      full.y - static_cast<float>(insets.top + insets.bottom) * unitsPerPixel});
    // Moves the centre by half the difference of opposite insets. With 40 pixels on the left and
    // none on the right, the rectangle is 40 pixels narrower and its centre moves 20 to the right.
    const Vec2 shift{static_cast<float>(insets.left - insets.right) * 0.5f * unitsPerPixel,
                     static_cast<float>(insets.bottom - insets.top) * 0.5f * unitsPerPixel};
    // Follow the camera: the canvas plane faces it and fills its view.
    const float k = WorldUnitsPerLayoutUnit();
    const Vec3 camPos = cam->gameObject().WorldPosition() + Vec3{shift.x * k, shift.y * k, 0.f};
    float parentScale = 1.f;
    // The parent's scale is divided out below so the canvas keeps its world size under a scaled
    // parent; the floor avoids a division by zero.
    if (GameObject* p = o.Parent()) parentScale = std::max(1e-12f, std::fabs(p->LossyScale().x));
    const Vec3 target{camPos.x, camPos.y, camPos.z + planeDistance_};
    if (o.LocalRotation() != 0.f) o.SetLocalRotation(0.f);
    const Vec3 scale{k / parentScale, k / parentScale, 1.f};
    if (o.LocalScale() != scale) o.SetLocalScale(scale);
    const Vec3 now = o.WorldPosition();
    // The tolerance keeps rounding noise from moving the canvas every frame.
    if (std::fabs(now.x - target.x) > 1e-6f || std::fabs(now.y - target.y) > 1e-6f ||
        std::fabs(now.z - target.z) > 1e-6f)
        o.SetWorldPosition(target);
    // Lay out when any rectangle, text or activation changed since the last time.
    const std::uint64_t redraw = Runtime::Current().RedrawRevision();
    if (laidOutGeneration_ != RectTransform::Generation() || laidOutRedraw_ != redraw) {
        LayoutSubtree(o);
        // Both counters are read again after the layout, so changes made by the layout itself do
        // not trigger another one next time.
        laidOutGeneration_ = RectTransform::Generation();
        laidOutRedraw_ = Runtime::Current().RedrawRevision();
    }
}

void Canvas::ForceUpdateCanvases() {
    if (Runtime::HasCurrent()) Canvases().PrepareAll();
}

void Canvas::Draw(DrawContext& ctx) {
    DrawNode(gameObject(), {}, ctx, this);
    // Clip and alpha are put back to neutral, so whatever is drawn next with this context does not
    // inherit the last graphic's state.
    SDL_RenderSetClipRect(ctx.sdl, nullptr);
    ctx.hasClip = false;
    ctx.alpha = 1.f;
}

void Canvas::RaycastGraphics(Vec2 screen, std::vector<Hit>& out) {
    Camera* cam = Camera::Main();
    if (!cam) return;
    const Vec2 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0}).XY();
    int depth = 0;
    // Only the hits added here are sorted; entries the caller already had keep their place. The
    // highest depth, drawn last and so on top, comes first.
    const size_t first = out.size();
    HitNode(gameObject(), {}, world, depth, out, this);
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
              [](const Hit& a, const Hit& b) { return a.depth > b.depth; });
}

namespace {
// Shared by the group and mask changes that affect how a subtree looks. The redraw request is
// skipped when no runtime is current.
void GroupChanged() {
    RectTransform::Touch();
    if (Runtime::HasCurrent()) Runtime::Current().RequestRedraw();
}
}  // namespace

void CanvasGroup::SetAlpha(float a) {
    // Clamped before the comparison, so setting 1.5 on a fully opaque group changes nothing and
    // asks for no redraw.
    a = Clamp01(a);
    if (a == alpha_) return;
    alpha_ = a;
    GroupChanged();
}
void CanvasGroup::SetInteractable(bool i) {
    if (i == interactable_) return;
    interactable_ = i;
    GroupChanged();
}
// Needs no redraw: the flag is read afresh by each hit test and does not alter what is drawn.
void CanvasGroup::SetBlocksRaycasts(bool b) {
    blocksRaycasts_ = b;
}
void CanvasGroup::SetIgnoreParentGroups(bool i) {
    if (i == ignoreParentGroups_) return;
    ignoreParentGroups_ = i;
    GroupChanged();
}
void CanvasGroup::OnEnable() {
    GroupChanged();
}
void CanvasGroup::OnDisable() {
    GroupChanged();
}
void RectMask2D::OnEnable() {
    GroupChanged();
}
void RectMask2D::OnDisable() {
    GroupChanged();
}

// Multiplies upwards from the object and stops after a group that ignores its parents, whose own
// alpha still counts. Groups of 0.5 and then an ignoring 0.8 give 0.4, whatever lies above.
float GroupAlpha(const GameObject& object) {
    float alpha = 1.f;
    for (const GameObject* o = &object; o; o = o->Parent())
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->Enabled()) {
            alpha *= g->Alpha();
            if (g->IgnoreParentGroups()) break;
        }
    return alpha;
}

bool GroupsAllowInteraction(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent())
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->Enabled()) {
            // Tested before the break, so a group that ignores its parents can still forbid
            // interaction itself.
            if (!g->Interactable()) return false;
            if (g->IgnoreParentGroups()) break;
        }
    return true;
}

// Covers activation and group alpha only; masks, the camera and the object's own colours are not
// considered.
bool IsVisibleInHierarchy(const GameObject& object) {
    return object.ActiveInHierarchy() && GroupAlpha(object) > 0.f;
}

}  // namespace engine::ui
