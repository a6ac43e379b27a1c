#pragma once
// DragEventHandler: sits on the level's root, so a drag that starts anywhere on the map
// (on a clue point too) reaches it. While the map is dragged, taps are not finds or
// wrong taps and the camera follows the fingers. Each finger's drag is counted, so the
// map counts as dragged until the last finger lets go; a handler that goes away
// mid-drag takes its drags with it, and stopping the camera control clears everything.
//
// It takes no presses (a press handler up the chain would take the clue points' taps):
// the press position is recorded when a drag may start.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/input/event_system.h"

namespace game {

class DragEventHandler : public engine::Component,
                         public engine::IInitializePotentialDragHandler,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
  public:
    static bool isInMapDragging();
    static engine::Vec3 dragPosition();
    // Forgets every drag (the camera control stopped).
    static void ResetDragging();

    void OnInitializePotentialDrag(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

  protected:
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

  private:
    int myDrags_ = 0;
};

}  // namespace game
