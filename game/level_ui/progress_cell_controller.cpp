/*
 * Start draws the type once, then Update compares m_type with lastSeen_ and redraws only on a
 * difference.
 */
#include "game/level_ui/progress_cell_controller.h"

#include "engine/core/log.h"
#include "engine/ui/image.h"

namespace game {

void ProgressCellController::Start() {
    Show();
}

void ProgressCellController::Update() {
    if (m_type != lastSeen_) Show();
}

void ProgressCellController::Show() {
    lastSeen_ = m_type;
    const auto index = static_cast<size_t>(m_type);
    // With two sprites, type 2 gives null, and the Image is still given that null.
    shown_ = index < sprList.size() ? sprList[index] : nullptr;
    if (!shown_) engine::Log::Warning("ProgressCellController: no sprite for look " + std::to_string(index));
    if (auto* image = GetComponent<engine::ui::Image>()) image->SetSprite(shown_);
}

}  // namespace game
