#pragma once
// The one sorted pass that draws the scene through the main camera (see renderable.h for
// the order). It is a draw pass of the renderer, registered the first time anything
// drawable is enabled.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_context.h"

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

  private:
    void Draw(SDL_Renderer* sdl);
    // Whether the main camera's scale is still moving, counting this frame.
    bool TrackCameraScale(const Camera& cam);

    int pass_ = 0;
    std::vector<const Renderable*> lastOrder_;
    const DrawContext* current_ = nullptr;
    const Camera* scaleCamera_ = nullptr;  // compared only, never followed
    float lastOrthographicSize_ = 0.f;
    int framesAtRest_ = kScaleRestFrames;
};

}  // namespace engine
