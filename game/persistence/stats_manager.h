#pragma once
// The game's first-run flags, tutorial flags and the three settings switches, as saved
// system values that any part of the game can read without owning them.
//
// StatsManager is a data asset: its key fields come from content (ReadStatsManager).
// Initialize() creates the saved values; they are held per runtime and reached through
// the static accessors (the field-named ones give the saved value objects to writers,
// the property-named ones the current values to readers).

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "game/persistence/save_object.h"

namespace engine::resources {
class FieldReader;
}

namespace game {

enum class StatsType : std::int32_t { UNKNOWN = 0, TipCount = 1 };

class StatsManager : public engine::Asset {
  public:
    // Save keys of the system table (content data).
    std::string tipCountKey;
    std::int32_t defaultTipCount = 0;
    std::string firstEnterGameKey;
    std::string unlockMoreGameKey;
    std::string finishTutorialKey;
    std::string finishTutorialKey2;
    std::string openBackgroundKey;
    std::string openSoundEffectKey;
    std::string openVibration;

    // Creates the eight saved values of this runtime, each reading its stored value.
    // Needs SaveHandler.Initialize first.
    void Initialize();
    static bool IsInitialized();

    // The saved values (writers set them with immediate saving).
    static SaveObject<std::int32_t>& tipCount();
    static SaveObject<bool>& firstEnterGame();
    static SaveObject<bool>& unlockGamePanel();
    static SaveObject<bool>& finishTutorial_1();
    static SaveObject<bool>& finishTutorial_2();
    static SaveObject<bool>& openBackground();
    static SaveObject<bool>& openSoundEffect();
    static SaveObject<bool>& openVibrate();

    // Current values.
    static std::int32_t TipCount() { return tipCount().Value(); }
    static engine::rx::Observable<std::int32_t> OnTipCountChange() { return tipCount().OnValueChange(); }
    static bool FirstEnterGame() { return firstEnterGame().Value(); }
    static bool UnlockGamePanel() { return unlockGamePanel().Value(); }
    static bool FinishTutorial_1() { return finishTutorial_1().Value(); }
    static bool FinishTutorial_2() { return finishTutorial_2().Value(); }
    static bool OpenBackground() { return openBackground().Value(); }
    static bool OpenSoundEffect() { return openSoundEffect().Value(); }
    static bool OpenVibrate() { return openVibrate().Value(); }
};

// Reads a StatsManager's fields from its content object (every key is required).
void ReadStatsManager(StatsManager& asset, engine::resources::FieldReader& reader);

// Shows one statistics counter as text. The text goes to `setText` and, with
// `formatWithMls`, the format is the language text `mlsId` from `getMls`; both are
// wired by whoever places the component (the interface text and the language tables).
class StatsText : public engine::Component {
  public:
    bool formatWithMls = false;
    std::string format = "{0}";
    std::int64_t mlsId = 0;
    StatsType type = StatsType::UNKNOWN;

    std::function<void(const std::string&)> setText;
    std::function<std::string(std::int64_t)> getMls;

    // `format` with every "{0}" replaced by n.
    static std::string FormatCount(const std::string& format, std::int32_t n);

  protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

  private:
    engine::rx::Disposable subscription_;
};

}  // namespace game
