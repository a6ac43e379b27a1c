#pragma once
// One progress point of the level interface: a question done, in progress or not yet
// reached. The level interface sets m_type; the point shows the matching sprite from
// its first frame on and whenever the type changes.
//
// Content (next to an Image):
//   { "type": "ProgressCellController", "sprList": [<done>, <in progress>, <pending>] }

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace game {

class ProgressCellController : public engine::Component {
  public:
    enum class CellType : std::int32_t { 完成 = 0, 进行中 = 1, 未完成 = 2 };

    CellType m_type = CellType::未完成;
    std::vector<engine::SpritePtr> sprList;  // indexed by CellType

    // The sprite shown now (null before the first frame or for a type without one).
    engine::SpritePtr Shown() const { return shown_; }

  protected:
    void Start() override;
    void Update() override;

  private:
    void Show();

    CellType lastSeen_ = CellType::未完成;
    engine::SpritePtr shown_;
};

}  // namespace game
