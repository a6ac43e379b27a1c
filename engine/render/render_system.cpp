#include "engine/render/render_system.h"

#include <algorithm>
#include <memory>

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/renderable.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

// One level of the sort: loose drawers and sorting groups, each with its key.
struct SortNode {
    int layer = 0;
    int order = 0;
    int seq = 0;
    Renderable* drawer = nullptr;                    // set for a drawer
    std::vector<std::unique_ptr<SortNode>> members;  // set for a group
};

struct Collector {
    std::uint32_t mask = 0xFFFFFFFFu;
    int seq = 0;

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
    for (Renderable* r : order) {
        SDL_RenderSetClipRect(sdl, nullptr);
        ctx.hasClip = false;
        ctx.alpha = 1.f;
        ctx.blend = SDL_BLENDMODE_BLEND;
        r->Draw(ctx);
        lastOrder_.push_back(r);
    }
    SDL_RenderSetClipRect(sdl, nullptr);
    current_ = nullptr;
}

}  // namespace engine
