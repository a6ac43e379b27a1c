#pragma once
// Small helpers shared by the art tools: rasterise an SVG with SDL2_image (the same
// loader the game uses, so what these tools show is what a player will see) and draw
// into a software renderer without opening a window.

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace art {

// Rasterises `path` so that it fits a width × height box (aspect ratio kept by the
// loader). Returns null and prints why on failure.
inline SDL_Surface* LoadSvg(const std::string& path, int width, int height) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) {
        std::fprintf(stderr, "cannot open %s: %s\n", path.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    if (s == nullptr) std::fprintf(stderr, "cannot rasterise %s: %s\n", path.c_str(), IMG_GetError());
    return s;
}

// Reads the width and height attributes of the root <svg> element (our art always
// carries both; one SVG unit is one pixel at 200 pixels per world unit).
inline bool ReadSvgSize(const std::string& path, double* width, double* height) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    char buf[2048];
    size_t n = std::fread(buf, 1, sizeof(buf) - 1, f);
    std::fclose(f);
    buf[n] = 0;
    std::string head(buf);
    size_t svg = head.find("<svg");
    if (svg == std::string::npos) return false;
    auto attr = [&](const char* name, double* out) {
        std::string key = std::string(" ") + name + "=\"";
        size_t at = head.find(key, svg);
        if (at == std::string::npos) return false;
        *out = std::atof(head.c_str() + at + key.size());
        return *out > 0;
    };
    return attr("width", width) && attr("height", height);
}

struct Canvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;

    bool Open(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface == nullptr) return false;
        renderer = SDL_CreateSoftwareRenderer(surface);
        if (renderer == nullptr) return false;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        return true;
    }
    void Clear(Uint8 r, Uint8 g, Uint8 b) {
        SDL_SetRenderDrawColor(renderer, r, g, b, 255);
        SDL_RenderClear(renderer);
    }
    // Draws a surface centred at (cx, cy) pixels, rotated clockwise by `degrees` on screen.
    void Blit(SDL_Surface* s, double cx, double cy, double w, double h, double degrees, bool flipX) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        if (t == nullptr) return;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_FRect dst{static_cast<float>(cx - w / 2), static_cast<float>(cy - h / 2), static_cast<float>(w),
                      static_cast<float>(h)};
        SDL_RenderCopyExF(renderer, t, nullptr, &dst, degrees, nullptr,
                          flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        SDL_DestroyTexture(t);
    }
    bool Save(const std::string& path) {
        SDL_RenderPresent(renderer);
        if (IMG_SavePNG(surface, path.c_str()) != 0) {
            std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), IMG_GetError());
            return false;
        }
        return true;
    }
    ~Canvas() {
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (surface != nullptr) SDL_FreeSurface(surface);
    }
};

}  // namespace art
