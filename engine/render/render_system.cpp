#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/mask_compositor.h"
#include "engine/render/renderable.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

// One level of the sort: loose drawers and sorting groups, each with its key.
struct SortNode {
    int layer = 0;
    int order = 0;
    int seq = 0;
    Renderable* drawer = nullptr;                    // set for a drawer
    // Nodes sit on the heap so Walk can keep a pointer to a group while this list grows.
    std::vector<std::unique_ptr<SortNode>> members;  // set for a group
};

struct Collector {
    std::uint32_t mask = 0xFFFFFFFFu;
    int seq = 0;

    // An inactive object drops its whole subtree. The group is looked for first, so the object's
    // own drawers join it wherever it stands among the components.
    void Walk(GameObject& o, SortNode& level) {
        if (!o.ActiveInHierarchy() || o.IsDestroyed()) return;
        SortNode* into = &level;
        for (auto& c : o.Components()) {
            if (c->IsDestroyed() || !c->Enabled()) continue;
            if (auto* g = dynamic_cast<SortingGroup*>(c.get())) {
                auto node = std::make_unique<SortNode>();
                node->layer = g->SortingLayerIndex();
                node->order = g->SortingOrder();
                node->seq = seq++;
                into = node.get();
                level.members.push_back(std::move(node));
                break;
            }
        }
        // A culled layer hides only this object's drawers; children are still walked and tested by
        // their own layers. With mask 9, layer 3 passes (9 >> 3 = 1) and layer 1 does not.
        if (((mask >> (o.Layer() & 31)) & 1u) != 0) {
            for (auto& c : o.Components()) {
                if (c->IsDestroyed() || !c->Enabled()) continue;
                auto* r = dynamic_cast<Renderable*>(c.get());
                if (!r || !r->IsSortEntry()) continue;
                auto node = std::make_unique<SortNode>();
                node->layer = r->SortingLayerIndex();
                node->order = r->SortingOrder();
                node->seq = seq++;
                node->drawer = r;
                into->members.push_back(std::move(node));
            }
        }
        for (auto& child : std::vector(o.Children())) Walk(*child, *into);
    }
};

// A group at order 5 comes before a loose drawer at order 6 on the same layer, even if a member
// inside it has order 100.
void SortAndFlatten(SortNode& node, std::vector<Renderable*>& out) {
    std::stable_sort(node.members.begin(), node.members.end(), [](const auto& a, const auto& b) {
        if (a->layer != b->layer) return a->layer < b->layer;
        if (a->order != b->order) return a->order < b->order;
        return a->seq < b->seq;
    });
    for (auto& m : node.members) {
        if (m->drawer) {
            out.push_back(m->drawer);
        } else {
            SortAndFlatten(*m, out);
        }
    }
}

}  // namespace

RenderSystem::RenderSystem() {
    pass_ = Renderer::Current().AddDrawPass(100, [this](SDL_Renderer* sdl) { Draw(sdl); });
}

RenderSystem::~RenderSystem() {
    // The pass captured `this`, so it must be removed before the object is gone.
    if (auto* r = Renderer::Find()) r->RemoveDrawPass(pass_);
}

RenderSystem& RenderSystem::Current() {
    return Runtime::Current().Service<RenderSystem>();
}

std::vector<Renderable*> RenderSystem::CollectDrawOrder() const {
    std::vector<Renderable*> out;
    Camera* cam = Camera::Main();
    if (!cam) return out;
    Collector collector;
    collector.mask = cam->CullingMask();
    SortNode root;
    for (auto& object : std::vector(Runtime::Current().GetScene().Roots())) collector.Walk(*object, root);
    SortAndFlatten(root, out);
    return out;
}

bool RenderSystem::TrackCameraScale(const Camera& cam) {
    const float size = cam.OrthographicSize();
    if (&cam != scaleCamera_) {
        // Another camera (a new scene): its first frame draws sharp.
        scaleCamera_ = &cam;
        framesAtRest_ = kScaleRestFrames;
    } else if (size != lastOrthographicSize_) {
        framesAtRest_ = 0;
    } else if (framesAtRest_ < kScaleRestFrames) {
        ++framesAtRest_;
    }
    lastOrthographicSize_ = size;
    return framesAtRest_ < kScaleRestFrames;
}

namespace {

// Changes whenever what a sprite renderer's Draw would put on the target in this context
// changes (its picture, place, colour, raster and the masks it is seen through); 0 when
// it cannot tell (a generated picture, whose pixels may be rewritten in place). One
// without a picture (the wrong-tap catcher) draws nothing and keeps its place.
std::uint64_t StillSignature(SpriteRenderer& r, const DrawContext& ctx) {
    if (r.GetSprite() && r.GetSprite()->FixedTexture()) return 0;
    SignatureHash h;
    h.Add(r.ContentSignature(ctx)).Add(r.MaskInteraction());
    // The window its layer is clipped to, if any.
    if (ctx.camera)
        if (const auto& window = ctx.camera->GetLayerClip(); window && window->layer == r.SortingLayerIndex())
            h.Add(window->screen);
    if (r.MaskInteraction() != SpriteMaskInteraction::None) {
        const int layer = r.SortingLayerIndex(), order = r.SortingOrder();
        for (SpriteMask* m : SpriteMask::Active())
            if (m->AppliesTo(layer, order)) h.Add(m).Add(m->Signature(ctx));
    }
    return h.Value() ? h.Value() : 1;
}

}  // namespace

void RenderSystem::SetStillLayer(bool on) {
    stillOn_ = on;
    if (!on) {
        stillTarget_.reset();
        stillHeld_.clear();
        previousFront_.clear();
    }
    Runtime::Current().RequestRedraw();
}

std::vector<RenderSystem::StillEntry> RenderSystem::StillFront(const std::vector<Renderable*>& order,
                                                               const DrawContext& ctx) const {
    std::vector<StillEntry> front;
    for (Renderable* r : order) {
        // Only plain sprite renderers know everything their pixels depend on.
        if (typeid(*r) != typeid(SpriteRenderer)) break;
        const std::uint64_t signature = StillSignature(*static_cast<SpriteRenderer*>(r), ctx);
        if (signature == 0) break;
        front.push_back({r, signature});
    }
    return front;
}

void RenderSystem::DrawOne(Renderable& r, DrawContext& ctx) {
    ctx.hasClip = false;
    if (ctx.camera)
        if (const auto& window = ctx.camera->GetLayerClip();
            window && window->layer == r.SortingLayerIndex()) {
            // Screen pixels (y up) to the target's rows; whole pixels, rounded to the nearest.
            const Rect& s = window->screen;
            const int left = static_cast<int>(std::lround(s.x));
            const int right = static_cast<int>(std::lround(s.x + s.width));
            const int top = ctx.height - static_cast<int>(std::lround(s.y + s.height));
            const int bottom = ctx.height - static_cast<int>(std::lround(s.y));
            ctx.clip = {left, top, std::max(0, right - left), std::max(0, bottom - top)};
            ctx.hasClip = true;
            if (ctx.clip.w == 0 || ctx.clip.h == 0) return;  // a window with nothing inside
        }
    SDL_RenderSetClipRect(ctx.sdl, ctx.hasClip ? &ctx.clip : nullptr);
    ctx.alpha = 1.f;
    ctx.blend = SDL_BLENDMODE_BLEND;
    r.Draw(ctx);
}

size_t RenderSystem::DrawStillLayer(const std::vector<Renderable*>& order, DrawContext& ctx) {
    const std::vector<StillEntry> front = StillFront(order, ctx);
    // Drawers unchanged since the last drawn frame: worth keeping; one that changes every
    // frame (a moving sprite) ends the layer, so it is not drawn into the target each frame.
    size_t stable = 0;
    while (stable < front.size() && stable < previousFront_.size() && front[stable] == previousFront_[stable])
        ++stable;
    previousFront_ = front;
    if (stable == 0) {
        if (front.empty()) stillTarget_.reset();  // nothing to keep on this screen
        stillHeld_.clear();
        return 0;
    }
    const Color clear = Renderer::Current().ClearColor();
    // The target still shows the front of this frame, and no more drawers have come to
    // rest since it was drawn.
    const bool held = stillTarget_ && stillTarget_->Width() == ctx.width &&
                      stillTarget_->Height() == ctx.height && clear == stillClear_ && !stillHeld_.empty() &&
                      stable <= stillHeld_.size() && stillHeld_.size() <= front.size() &&
                      std::equal(stillHeld_.begin(), stillHeld_.end(), front.begin());
    if (held) {
        ++stillReuses_;
    } else {
        if (!stillTarget_ || stillTarget_->Width() != ctx.width || stillTarget_->Height() != ctx.height) {
            std::string error;
            stillTarget_ = Texture::Target(ctx.width, ctx.height, &error);
            if (!stillTarget_) {
                Log::Error("still layer: " + error);
                stillHeld_.clear();
                return 0;
            }
        }
        SDL_Texture* screen = SDL_GetRenderTarget(ctx.sdl);
        SDL_SetRenderTarget(ctx.sdl, stillTarget_->Sdl());
        SDL_RenderSetClipRect(ctx.sdl, nullptr);
        SDL_SetRenderDrawColor(ctx.sdl, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 255);
        SDL_RenderClear(ctx.sdl);
        for (size_t i = 0; i < stable; ++i) DrawOne(*order[i], ctx);
        SDL_SetRenderTarget(ctx.sdl, screen);
        stillHeld_.assign(front.begin(), front.begin() + static_cast<std::ptrdiff_t>(stable));
        stillClear_ = clear;
        ++stillBuilds_;
    }
    // The layer starts from the cleared screen, so it replaces it pixel for pixel.
    SDL_RenderSetClipRect(ctx.sdl, nullptr);
    SDL_SetTextureBlendMode(stillTarget_->Sdl(), SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(stillTarget_->Sdl(), 255, 255, 255);
    SDL_SetTextureAlphaMod(stillTarget_->Sdl(), 255);
    SDL_RenderCopy(ctx.sdl, stillTarget_->Sdl(), nullptr, nullptr);
    return stillHeld_.size();
}

void RenderSystem::Draw(SDL_Renderer* sdl) {
    lastOrder_.clear();
    Camera* cam = Camera::Main();
    if (!cam) return;
    const std::vector<Renderable*> order = CollectDrawOrder();
    DrawContext ctx;
    ctx.sdl = sdl;
    ctx.dryRun = Renderer::Current().IsDryFrame();
    const Vec2 size = ScreenSize();
    ctx.width = static_cast<int>(size.x);
    ctx.height = static_cast<int>(size.y);
    ctx.camera = cam;
    ctx.worldToPixel = cam->WorldToPixelMatrix(size);
    ctx.scaleMoving = TrackCameraScale(*cam);
    // The frames that follow must come even if nothing else changes, so that the sharp
    // rasters replace the held ones once the scale rests.
    if (ctx.scaleMoving) Runtime::Current().RequestRedraw();
    current_ = &ctx;
    // The still layer is this pass's own: it relies on being drawn first on the cleared
    // screen, and on nothing but drawn frames.
    const size_t covered = (stillOn_ && !ctx.dryRun && pass_ == Renderer::Current().FirstDrawPass())
                               ? DrawStillLayer(order, ctx)
                               : 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i >= covered) DrawOne(*order[i], ctx);
        lastOrder_.push_back(order[i]);
    }
    SDL_RenderSetClipRect(sdl, nullptr);
    current_ = nullptr;
}

}  // namespace engine
