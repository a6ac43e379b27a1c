#pragma once
// The SDL2 renderer: a resizable window (hardware renderer where there is one) or, in
// headless runs, SDL's dummy driver with the software renderer drawing into an
// offscreen target. Drawing modules register draw passes; a frame is drawn only when
// something visible changed or a screenshot is pending.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct RendererOptions {
    bool headless = false;
    int width = 540;  // window size in pixels (portrait, like a phone)
    int height = 960;
    std::string title = "Sleuth";
    // Headless runs that only play the game: frames advance without drawing, and a frame
    // is drawn only when a picture of it is asked for (a screenshot).
    bool drawOnlyWhenAsked = false;
};

class Renderer {
  public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static Renderer& Current();
    static Renderer* Find();

    bool Open(const RendererOptions& options, std::string* error);
    bool IsOpen() const { return renderer_ != nullptr; }
    bool IsHeadless() const { return headless_; }
    SDL_Renderer* Sdl() const { return renderer_; }
    SDL_Window* Window() const { return window_; }

    // Output size in pixels (the drawable size of the window, or the offscreen target).
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The window's size in SDL window coordinates (points), which mouse events use. On a
    // high-density display or after the headless target was resized it differs from the
    // output size; input scales by the ratio.
    void WindowSize(int* width, int* height) const;
    // Bumped whenever the output size changes, so layouts and caches can tell.
    std::uint64_t OutputRevision() const { return outputRevision_; }
    // The window was resized or changed pixel density: re-read the output size.
    void RefreshOutputSize();
    // Headless only: change the offscreen target's size.
    void ResizeOffscreen(int width, int height);

    void SetClearColor(Color c);
    Color ClearColor() const { return clear_; }
    // Draw passes run in ascending order every drawn frame.
    int AddDrawPass(int order, std::function<void(SDL_Renderer*)> pass);
    void RemoveDrawPass(int id);
    // The id of the pass that runs first (0 when there is none).
    int FirstDrawPass() const { return passes_.empty() ? 0 : passes_.front().id; }

    // Saves the next drawn frame as PNG; `done` gets whether it worked and a message.
    void RequestScreenshot(std::string path, std::function<void(bool, const std::string&)> done = nullptr);
    bool ScreenshotPending() const { return !screenshots_.empty(); }

    // Draws the frame if needed (called by the render phase).
    void RenderFrame();
    std::uint64_t FramesDrawn() const { return framesDrawn_; }
    // Frames that had something new to show but were not drawn because nobody asked for
    // a picture of them (headless runs with drawOnlyWhenAsked). Their draw passes still
    // run as a dry frame: drawers choose rasters as for a drawn frame and put no pixel.
    std::uint64_t FramesSkipped() const { return framesSkipped_; }
    // True while the draw passes run for a frame nobody sees.
    bool IsDryFrame() const { return dryFrame_; }
    void SetDrawOnlyWhenAsked(bool on) { drawOnlyWhenAsked_ = on && headless_; }
    bool DrawsOnlyWhenAsked() const { return drawOnlyWhenAsked_; }

    // The pixels of the current render target as ARGB8888 rows (tests, screenshots).
    bool ReadPixels(std::vector<std::uint32_t>& out, int* width, int* height) const;
    // The target every frame is drawn into (the offscreen texture, or null for the window).
    SDL_Texture* MainTarget() const { return offscreen_; }
    // Whether textures accept composed blend modes (GL/GLES do, the software renderer not).
    bool SupportsComposedBlending() const { return composedBlending_; }
    bool IsSoftware() const { return software_; }
    int MaxTextureSize() const { return maxTextureSize_; }
    // Expires when the SDL renderer goes away; textures check it before freeing themselves.
    std::weak_ptr<void> AliveToken() const { return alive_; }

  private:
    struct Pass {
        int id;
        int order;
        std::function<void(SDL_Renderer*)> fn;
    };
    struct ScreenshotRequest {
        std::string path;
        std::function<void(bool, const std::string&)> done;
    };
    void TakeScreenshots();
    void CreateOffscreen(int width, int height);
    void ProbeCapabilities();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* offscreen_ = nullptr;
    bool headless_ = false;
    bool ownsSdlVideo_ = false;
    int width_ = 0, height_ = 0;
    Color clear_{0.08f, 0.07f, 0.10f, 1.f};
    std::vector<Pass> passes_;
    int nextPassId_ = 1;
    std::vector<ScreenshotRequest> screenshots_;
    std::uint64_t drawnRevision_ = 0;
    std::uint64_t framesDrawn_ = 0;
    std::uint64_t framesSkipped_ = 0;
    bool drawOnlyWhenAsked_ = false;
    bool dryFrame_ = false;
    std::uint64_t outputRevision_ = 1;
    bool composedBlending_ = false;
    bool software_ = true;
    int maxTextureSize_ = 4096;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    int hook_ = 0;
};

}  // namespace engine
