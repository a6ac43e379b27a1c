#pragma once
// PuzzleController: a puzzle piece hidden on the map. Tapping it adds a piece to the
// player's stock and to the level's count; a piece is taken once per player (its state
// is a system value), so it does not come back on later visits.
// Publishes a PieceCollected message (ClickPinTu) with the piece's object
// before the level's count goes up.
//
// Content: { "type": "PuzzleController", "key": "KestE_01_Pulzz_1" }

#include <memory>
#include <string>

#include "engine/input/event_system.h"
#include "game/persistence/save_object.h"
#include "game/startup/scene_component_init.h"

namespace game {

class PuzzleController : public SceneComponent_Init, public engine::IPointerClickHandler {
  public:
    std::string key;

    void Initialize() override {}
    // Binds the saved state, shows the piece only while it is still to be taken, and
    // tells whether it is.
    bool InitState();
    bool StillToTake() const { return state_ && state_->Value(); }
    void OnPointerClick(engine::PointerEventData& eventData) override;

  protected:
    bool WantsUpdate() const override { return false; }

  private:
    std::unique_ptr<SaveObject<bool>> state_;
};

}  // namespace game
