/*
 * Keeps the map's drag state in LevelsState, shared within one runtime: pointer callbacks write
 * the position, the count of drags and the flag, and the static readers hand them out. A handler
 * also counts its own drags, so disabling it takes just those off the shared count.
 */
#include "game/levels/drag_event_handler.h"

#include <algorithm>

#include "game/levels/internal/levels_state.h"

namespace game {

bool DragEventHandler::isInMapDragging() {
    return engine::Runtime::HasCurrent() && LevelsState::Current().isInMapDragging;
}

engine::Vec3 DragEventHandler::dragPosition() {
    return LevelsState::Current().dragPosition;
}

void DragEventHandler::ResetDragging() {
    auto& s = LevelsState::Current();
    s.activeDrags = 0;
    s.isInMapDragging = false;
}

void DragEventHandler::OnInitializePotentialDrag(engine::PointerEventData& e) {
    LevelsState::Current().dragPosition = {e.position.x, e.position.y, 0.f};
}

void DragEventHandler::OnBeginDrag(engine::PointerEventData& e) {
    auto& s = LevelsState::Current();
    ++s.activeDrags;
    ++myDrags_;
    s.dragPosition = {e.position.x, e.position.y, 0.f};
    s.isInMapDragging = true;
}

void DragEventHandler::OnDrag(engine::PointerEventData& e) {
    auto& s = LevelsState::Current();
    s.dragPosition = {e.position.x, e.position.y, 0.f};
    // After ResetDragging the count is 0, so a finger still moving updates the position without
    // switching the flag back on.
    s.isInMapDragging = s.activeDrags > 0;
}

void DragEventHandler::OnEndDrag(engine::PointerEventData&) {
    auto& s = LevelsState::Current();
    if (myDrags_ > 0) {
        --myDrags_;
        // ResetDragging leaves myDrags_ alone, so an end arriving afterwards would take the count
        // to -1 without this clamp.
        s.activeDrags = std::max(0, s.activeDrags - 1);
    }
    s.isInMapDragging = s.activeDrags > 0;
}

void DragEventHandler::OnDisable() {
    if (!engine::Runtime::HasCurrent()) return;
    auto& s = LevelsState::Current();
    s.activeDrags = std::max(0, s.activeDrags - myDrags_);
    myDrags_ = 0;
    s.isInMapDragging = s.activeDrags > 0;
}

}  // namespace game
