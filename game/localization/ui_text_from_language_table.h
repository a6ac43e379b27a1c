#pragma once
// Fills the text field next to it (the Text on its object) from a language hub each time
// it is shown, so a label always reads the table as it is then.
//
//     { "type": "UITextFromLanguageTable", "hubType": "UI", "stringId": 502002 }

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "game/startup/game_enum.h"

namespace game {

class UITextFromLanguageTable : public engine::Component {
  public:
    GameEnum::LanguageHubType hubType = GameEnum::LanguageHubType::UI;
    std::int64_t stringId = 0;

    const std::string& Shown() const { return shown_; }

  protected:
    void OnEnable() override;
    bool WantsUpdate() const override { return false; }

  private:
    std::string shown_;
};

}  // namespace game
