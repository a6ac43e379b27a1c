#pragma once
// A typed talk bubble: a stretchable bubble with a text typed into it, mirrored to point
// at its speaker, faded out after the line has been read.

#include <string>

#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/effects/pool_cell_base.h"

namespace engine::resources {
class FieldReader;
}

namespace game {

class TalkEffectSubCell : public PoolCellBase {
  public:
    static constexpr float kTypeSeconds = 1.f;
    static constexpr float kFadeSeconds = 0.5f;

    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::Text> texInfo;
    engine::Ref<engine::ui::RectTransform> rTransRoot;

    // Types `talk` over a second, fades out from `duration` + 1 s for half a second, and
    // is back in its pool when the returned sequence completes.
    engine::tween::TweenHandle Show(float duration, bool isLeft, bool isDown, const std::string& talk);

    // A re-used bubble starts fully opaque (its last show ended faded out).
    void OnSpawn() override;
    void OnRestore() override;

    static void Read(TalkEffectSubCell& cell, engine::resources::FieldReader& reader);
};

}  // namespace game
