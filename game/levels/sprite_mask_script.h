#pragma once
// SpriteMaskScript: the mask through which the level's pictures are seen, scaled to the
// screen each time it is shown (310 x W / H), and switched off for a level that brings
// its own mask overlay: it listens for the current level (a std::shared_ptr<
// LevelSceneInfo> published on the message broker when the level start panel opens).
//
// Content: { "type": "SpriteMaskScript" } on an object with a SpriteMask.

#include "engine/rx/disposable.h"
#include "game/startup/scene_component_init.h"

namespace game {

class SpriteMaskScript : public SceneComponent_Init {
  public:
    static float ScaleFor(float screenWidth, float screenHeight) {
        return 310.f * screenWidth / screenHeight;
    }
    void Initialize() override;

  protected:
    void OnEnable() override;
    bool WantsUpdate() const override { return false; }
};

}  // namespace game
