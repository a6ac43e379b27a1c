#pragma once
// The level's bottom bar for the left thumb: with the left-hand setting on, the back and
// tip buttons (and the counters between them, the exit and test buttons above them)
// trade sides, each mirrored across the middle of its parent; off, each goes back to the
// place it was made with. It follows the setting while the level's interface lives.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/rx/disposable.h"
#include "engine/ui/rect_transform.h"

namespace game {

class LeftHandBar {
  public:
    // Takes the buttons' made places (call once, after the template is placed).
    void Track(std::vector<engine::ui::RectTransform*> buttons);
    // Follows the saved setting (when the settings are loaded) until `owner` is destroyed.
    void Follow(engine::GameObject& owner);
    void Apply(bool mirrored);
    bool Mirrored() const { return mirrored_; }

  private:
    struct Made {
        engine::Ref<engine::ui::RectTransform> rect;
        engine::Vec2 anchorMin, anchorMax, pivot, position;
    };
    std::vector<Made> made_;
    bool mirrored_ = false;
};

}  // namespace game
