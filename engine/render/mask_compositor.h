#pragma once
// Drawing inside or outside sprite masks. A single opaque, screen-aligned rectangle masks
// by clipping. Anything else is composed: the drawer into a cleared target, the masks'
// shapes into another, and the drawer's alpha multiplied by the shapes' cover (or by its
// complement). GL renderers multiply with a composed blend mode; the software renderer,
// which has none, multiplies on the CPU into a streaming texture that is kept while
// neither the drawer nor the masks change.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/draw_context.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace engine {

class SpriteMask;

struct MaskedDrawCache {
    std::uint64_t signature = 0;
    SDL_Rect area{};
    TexturePtr result;   // CPU path: the composed picture
    TexturePtr content;  // scratch targets
    TexturePtr shape;
};

void DrawMasked(DrawContext& ctx, MaskableDrawer& drawer, bool visibleInside,
                const std::vector<SpriteMask*>& masks, MaskedDrawCache& cache);

// FNV-1a over raw bytes, for draw signatures.
class SignatureHash {
  public:
    template <class T>
    SignatureHash& Add(const T& value) {
        const auto* p = reinterpret_cast<const unsigned char*>(&value);
        for (size_t i = 0; i < sizeof(T); ++i) {
            h_ ^= p[i];
            h_ *= 1099511628211ull;
        }
        return *this;
    }
    std::uint64_t Value() const { return h_; }

  private:
    std::uint64_t h_ = 1469598103934665603ull;
};

}  // namespace engine
