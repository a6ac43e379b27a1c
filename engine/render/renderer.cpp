/*
 * Opens an SDL window, with an offscreen target in headless runs, and runs the registered draw
 * passes from a hook in the runtime's render phase. A frame is drawn when the redraw revision
 * differs from the last one drawn or a screenshot is queued; when drawing only on request, the
 * passes run dry instead. RenderFrame does nothing until a renderer exists. Screenshots are read
 * back after the passes and before the frame is presented.
 */
#include "engine/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/file_layer.h"

namespace engine {

Renderer::Renderer() {
    hook_ = Runtime::Current().AddHook(Phase::Render, 100, [this] { RenderFrame(); });
}

Renderer::~Renderer() {
    if (Runtime::HasCurrent()) Runtime::Current().RemoveHook(hook_);
    // Must come before SDL_DestroyRenderer, which frees the renderer's textures itself: a texture
    // object that outlives this one finds the token expired and does not free its own a second
    // time.
    alive_.reset();
    if (offscreen_) SDL_DestroyTexture(offscreen_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsSdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Renderer& Renderer::Current() {
    return Runtime::Current().Service<Renderer>();
}
Renderer* Renderer::Find() {
    return Runtime::HasCurrent() ? Runtime::Current().FindService<Renderer>() : nullptr;
}

// A failed step returns at once and leaves what was already made in the members, where the
// destructor frees it.
bool Renderer::Open(const RendererOptions& options, std::string* error) {
    headless_ = options.headless;
    drawOnlyWhenAsked_ = options.headless && options.drawOnlyWhenAsked;
    // SDL picks its video driver while the subsystem starts, so the hint has to be set before
    // that.
    if (headless_) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            if (error) *error = std::string("video cannot start: ") + SDL_GetError();
            return false;
        }
        // Only a subsystem started here is shut down by the destructor; one that was already
        // running stays up.
        ownsSdlVideo_ = true;
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= headless_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!window_) {
        if (error) *error = std::string("window cannot be created: ") + SDL_GetError();
        return false;
    }
    const Uint32 rflags = headless_ ? SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE
                                    : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    // A windowed run without a usable accelerated renderer falls back to software; a headless run
    // asked for software already.
    if (!renderer_ && !headless_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        if (error) *error = std::string("renderer cannot be created: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ProbeCapabilities();
    if (headless_) {
        CreateOffscreen(options.width, options.height);
        if (!offscreen_) {
            if (error) *error = std::string("offscreen target cannot be created: ") + SDL_GetError();
            return false;
        }
    } else {
        RefreshOutputSize();
    }
    Runtime::Current().RequestRedraw();
    return true;
}

void Renderer::ProbeCapabilities() {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::string(info.name) == "software";
    // A reported limit is capped, so 16384 becomes 8192, and a driver that reports 0 (no limit
    // known) gets 4096.
    maxTextureSize_ = info.max_texture_width > 0 ? std::min(info.max_texture_width, 8192) : 4096;
    // The software renderer refuses composed blend modes (the call fails and the
    // texture keeps its mode), so ask a scratch texture instead of trusting the name.
    composedBlending_ = false;
    if (SDL_Texture* probe =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, 1)) {
        // This mode keeps the target's colour and multiplies its alpha by the source's: a target
        // alpha of 0.8 under a source alpha of 0.5 becomes 0.4.
        const SDL_BlendMode multiply = SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
            SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        composedBlending_ = SDL_SetTextureBlendMode(probe, multiply) == 0;
        SDL_DestroyTexture(probe);
    }
}

void Renderer::WindowSize(int* width, int* height) const {
    // Without a window the output size is given instead.
    int w = width_, h = height_;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    if (width) *width = w;
    if (height) *height = h;
}

bool Renderer::ReadPixels(std::vector<std::uint32_t>& out, int* width, int* height) const {
    if (!renderer_) return false;
    // Sized before the read because SDL writes straight into it, with rows of width_ * 4 bytes. If
    // the read fails, the caller gets false and a buffer of zeros.
    out.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0u);
    if (width) *width = width_;
    if (height) *height = height_;
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), width_ * 4) == 0;
}

void Renderer::CreateOffscreen(int width, int height) {
    if (offscreen_) SDL_DestroyTexture(offscreen_);
    // ARGB8888: the software renderer's native format; other formats cost a conversion.
    offscreen_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    // The texture stays the render target between frames, so a pass that switches targets has to
    // put this one back.
    SDL_SetRenderTarget(renderer_, offscreen_);
    // Compared before the members are overwritten; a new target of the same size leaves the
    // revision alone, and size-based caches stay valid.
    if (width != width_ || height != height_) ++outputRevision_;
    width_ = width;
    height_ = height;
}

void Renderer::ResizeOffscreen(int width, int height) {
    if (!headless_ || !renderer_) return;
    CreateOffscreen(width, height);
    Runtime::Current().RequestRedraw();
}

void Renderer::RefreshOutputSize() {
    if (!renderer_ || headless_) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w != width_ || h != height_) {
        width_ = w;
        height_ = h;
        ++outputRevision_;
        Runtime::Current().RequestRedraw();
    }
}

void Renderer::SetClearColor(Color c) {
    clear_ = c;
    Runtime::Current().RequestRedraw();
}

int Renderer::AddDrawPass(int order, std::function<void(SDL_Renderer*)> pass) {
    const int id = nextPassId_++;
    passes_.push_back({id, order, std::move(pass)});
    // The sort is stable, so passes of equal order run in the order they were added: orders 10, 5,
    // 10 with ids 1, 2, 3 run as 2, 1, 3.
    std::stable_sort(passes_.begin(), passes_.end(),
                     [](const Pass& a, const Pass& b) { return a.order < b.order; });
    Runtime::Current().RequestRedraw();
    return id;
}

void Renderer::RemoveDrawPass(int id) {
    std::erase_if(passes_, [id](const Pass& p) { return p.id == id; });
    if (Runtime::HasCurrent()) Runtime::Current().RequestRedraw();
}

void Renderer::RequestScreenshot(std::string path, std::function<void(bool, const std::string&)> done) {
    screenshots_.push_back({std::move(path), std::move(done)});
}

void Renderer::RenderFrame() {
    if (!renderer_) return;
    // Read before the passes run and stored as read, so a redraw that a pass asks for while
    // drawing is not mistaken for one already drawn.
    const std::uint64_t revision = Runtime::Current().RedrawRevision();
    // Nothing visible changed: keep the last frame on screen and spend nothing.
    if (revision == drawnRevision_ && screenshots_.empty()) return;
    // Nobody looks at a headless frame unless a picture of it is asked for. The passes
    // still run dry: what drawers keep between frames (the raster each holds for its
    // drawn size, text pictures) moves on exactly as if the frame were drawn, so the
    // frame drawn for a screenshot has the pixels it would have after every frame drawn.
    if (drawOnlyWhenAsked_ && screenshots_.empty()) {
        // drawnRevision_ is left alone on this path, so the change still counts as undrawn and
        // gets its frame if drawing only on request is switched off.
        ++framesSkipped_;
        // A guard rather than two assignments, so the flag is cleared even when a pass throws.
        struct DryGuard {
            bool& flag;
            explicit DryGuard(bool& f) : flag(f) { flag = true; }
            ~DryGuard() { flag = false; }
        } dry(dryFrame_);
        // A copy, because a pass may add or remove passes while it runs, which would invalidate
        // the loop's iterators. Such changes take effect from the next frame.
        auto passes = passes_;
        for (auto& pass : passes) pass.fn(renderer_);
        SDL_RenderFlush(renderer_);  // the passes' clip changes, so nothing piles up
        return;
    }
    drawnRevision_ = revision;
    // Adding 0.5 rounds to the nearest step instead of cutting off: 0.07 gives 17.85 + 0.5, stored
    // as 18.
    auto to8 = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    SDL_SetRenderDrawColor(renderer_, to8(clear_.r), to8(clear_.g), to8(clear_.b), 255);
    SDL_RenderClear(renderer_);
    auto passes = passes_;
    for (auto& pass : passes) pass.fn(renderer_);
    // Has to come before the present, after which the back buffer's contents are no longer
    // defined.
    TakeScreenshots();
    ++framesDrawn_;
    if (!headless_) {
        SDL_RenderPresent(renderer_);
    } else {
        // Nothing is presented offscreen: without a flush SDL would keep queueing every
        // frame's commands (memory growing for the whole run) and draw them all later.
        SDL_RenderFlush(renderer_);
    }
}

namespace {

// A PNG through the file layer, crash-safe: a half-written picture never takes the name.
bool SavePng(SDL_Surface* surface, const std::string& path, std::string* error) {
    const std::string temp = path + ".tmp";
    auto stream = files::OpenWrite(temp, files::WriteMode::Truncate, error, /*privateFile=*/false);
    if (!stream) return false;
    // The 0 leaves the stream open, so that Close below can report a late write error.
    if (IMG_SavePNG_RW(surface, stream->Rw(), 0) != 0) {
        if (error) *error = IMG_GetError();
        // The stream is let go before the removal, since some systems refuse to delete an open
        // file.
        stream.reset();
        files::Remove(temp, nullptr);
        return false;
    }
    // Closing comes first: if the last bytes cannot be written, the rename is never tried and a
    // picture already at the path survives.
    if (!stream->Close(error) || !files::Rename(temp, path, error)) {
        stream.reset();
        files::Remove(temp, nullptr);
        return false;
    }
    return true;
}

}  // namespace

void Renderer::TakeScreenshots() {
    if (screenshots_.empty()) return;
    // Taken out of the member first, so a callback that asks for another screenshot queues it for
    // a later frame instead of growing the list being walked.
    auto requests = std::move(screenshots_);
    screenshots_.clear();
    // One read of the pixels serves all the requests, which therefore show the same frame.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = surface && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                              surface->pitch) == 0;
    std::string why = ok ? std::string() : std::string("pixels cannot be read: ") + SDL_GetError();
    for (auto& r : requests) {
        std::string writeError;
        bool saved = ok && SavePng(surface, r.path, &writeError);
        // The callback's message is the path on success, otherwise the reason: the write error for
        // this file, or the shared read error.
        std::string message = saved ? r.path : (ok ? "cannot write " + r.path + ": " + writeError : why);
        if (!saved) Log::Error("screenshot failed: " + message);
        if (r.done) r.done(saved, message);
    }
    if (surface) SDL_FreeSurface(surface);
}

}  // namespace engine
