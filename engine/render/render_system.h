#pragma once
// The one sorted pass that draws the scene through the main camera (see renderable.h for
// the order). It is a draw pass of the renderer, registered the first time anything
// drawable is enabled.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_context.h"
#include "engine/render/texture.h"

namespace engine {

class Renderable;
class Camera;

class RenderSystem {
  public:
    RenderSystem();
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;
    static RenderSystem& Current();

    // The drawers of the last drawn frame, in drawing order (tests, diagnostics).
    const std::vector<const Renderable*>& LastDrawOrder() const { return lastOrder_; }
    // Collects and sorts what would be drawn now, without drawing.
    std::vector<Renderable*> CollectDrawOrder() const;

    // The context of the frame being drawn (valid inside Draw calls).
    const DrawContext* CurrentContext() const { return current_; }

    // Drawn frames the camera's scale must stay unchanged before scene art is rasterised
    // at its new size again.
    static constexpr int kScaleRestFrames = 3;

    // The still front of the drawing order (the map and its props, up to the first drawer
    // that changed since the last frame or cannot tell) is drawn once into a target and
    // copied while it stays the same; what follows it is drawn over the copy as usual.
    // On by default; tests turn it off to compare.
    void SetStillLayer(bool on);
    bool StillLayerOn() const { return stillOn_; }
    // Drawn frames that copied the still layer, and times it was drawn afresh.
    std::uint64_t StillLayerReuses() const { return stillReuses_; }
    std::uint64_t StillLayerBuilds() const { return stillBuilds_; }
    // Drawers the still layer holds now.
    size_t StillLayerDrawers() const { return stillHeld_.size(); }

  private:
    void Draw(SDL_Renderer* sdl);
    // Whether the main camera's scale is still moving, counting this frame.
    bool TrackCameraScale(const Camera& cam);

    struct StillEntry {
        const Renderable* drawer = nullptr;
        std::uint64_t signature = 0;
        bool operator==(const StillEntry&) const = default;
    };
    // The leading drawers that can be kept in the still layer, with their signatures.
    std::vector<StillEntry> StillFront(const std::vector<Renderable*>& order, const DrawContext& ctx) const;
    // Puts the still layer on the target (drawing it afresh when it changed) and returns
    // how many drawers of the order it covers.
    size_t DrawStillLayer(const std::vector<Renderable*>& order, DrawContext& ctx);
    void DrawOne(Renderable& r, DrawContext& ctx);

    int pass_ = 0;
    std::vector<const Renderable*> lastOrder_;
    const DrawContext* current_ = nullptr;
    const Camera* scaleCamera_ = nullptr;  // compared only, never followed
    float lastOrthographicSize_ = 0.f;
    int framesAtRest_ = kScaleRestFrames;

    bool stillOn_ = true;
    TexturePtr stillTarget_;
    std::vector<StillEntry> stillHeld_;      // what the target shows
    std::vector<StillEntry> previousFront_;  // the last drawn frame's front
    Color stillClear_;
    std::uint64_t stillReuses_ = 0, stillBuilds_ = 0;
};

}  // namespace engine
