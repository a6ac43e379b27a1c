#pragma once
// What a drawer is handed in the sorted pass: the SDL renderer, the mapping from world
// units to output pixels (rows downwards) and the clip in force.

#include <SDL.h>

#include "engine/core/math.h"

namespace engine {

class Camera;

struct DrawContext {
    SDL_Renderer* sdl = nullptr;
    int width = 0, height = 0;  // pixels of the current target
    Affine2D worldToPixel;      // world units to target pixels
    const Camera* camera = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    bool hasClip = false;
    SDL_Rect clip{};       // target pixels
    float alpha = 1.f;     // multiplies every colour's alpha (canvas groups)
    bool forMask = false;  // drawing the shape of a mask (alpha is what counts)
    // A frame nobody sees (a headless run that takes no picture of it): drawers pick their
    // rasters and text pictures exactly as for a drawn frame, so a later drawn frame
    // matches one drawn after every frame, but put no pixel.
    bool dryRun = false;
    // The camera's scale changed in the last few frames (a pinch, a flight to a tip):
    // scene art draws the raster it holds, scaled, and is rasterised sharp once it rests.
    bool scaleMoving = false;
};

// Colour parts to bytes.
inline Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

}  // namespace engine
