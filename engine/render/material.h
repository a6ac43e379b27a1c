#pragma once
// How a sprite or image is drawn. Three looks exist:
//   Normal  the picture as it is;
//   Grey    the picture in greys (locked cards, pictures not found yet);
//   Ring    the picture revealed clockwise from the top around its centre up to the
//           float parameter "_Progress" (0 nothing, 1 all): the circle of a found clue.
// A material has named float parameters. Materials are shared: `Shared(look)` gives the
// common instance of a look; a drawer that changes parameters for itself takes its own
// copy first (SpriteRenderer::MaterialInstance), so one circle's progress never moves
// another's.
//
// Content: "material": "Grey", or { "look": "Ring", "floats": { "_Progress": 0.25 } }.

#include <map>
#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace engine {

enum class MaterialLook { Normal = 0, Grey = 1, Ring = 2 };

class Material {
  public:
    explicit Material(MaterialLook look = MaterialLook::Normal, std::string name = {});
    static std::shared_ptr<Material> Shared(MaterialLook look);
    std::shared_ptr<Material> Clone() const;

    MaterialLook Look() const { return look_; }
    const std::string& Name() const { return name_; }
    TextureLook TexLook() const {
        return look_ == MaterialLook::Grey ? TextureLook::Grey : TextureLook::Normal;
    }

    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name, float fallback = 0.f) const;
    bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }
    // Changes with every parameter change (draw caches compare it).
    std::uint64_t Version() const { return version_; }

  private:
    MaterialLook look_;
    std::string name_;
    std::map<std::string, float> floats_;
    std::uint64_t version_ = 0;
};

using MaterialPtr = std::shared_ptr<Material>;

// "_Progress" of a ring material, clamped to 0–1 (1 for other looks: all shown).
float RingProgress(const Material* material);

}  // namespace engine
