#pragma once
// The level art as the checks see it: each picture's alpha as SDL2_image draws it at its
// design size, and where a sprite renderer shows visible art in its object's frame.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"

namespace app {

// Alpha (of 255) from which a pixel counts as visible.
constexpr int kVisibleAlpha = 100;

struct Raster {
    int w = 0, h = 0;
    std::vector<std::uint8_t> alpha;
    bool ok = false;
    int At(int x, int y) const {
        return (x < 0 || y < 0 || x >= w || y >= h) ? 0 : alpha[static_cast<size_t>(y * w + x)];
    }
};

// Rasters by file, each drawn once.
class Rasters {
  public:
    const Raster& Of(const std::string& file);

  private:
    std::map<std::string, Raster> cache_;
};

// Whether the picture of `renderer` is visible at a point of its object's local frame.
bool VisibleAt(const engine::SpriteRenderer& renderer, const Raster& raster, engine::Vec2 local);
// The local bounds of the visible pixels of a renderer's picture (empty when none).
engine::Rect VisibleBounds(const engine::SpriteRenderer& renderer, const Raster& raster);
// "/children/3/children/0": where an object of a template sits in its file.
std::string PathIn(const engine::GameObject& object, const engine::GameObject& root);
// "/children/1/components/0": where a component of a template sits in its file.
std::string PathIn(const engine::Component& component, const engine::GameObject& root);

}  // namespace app
