#pragma once
// The settings of the second settings page, for players who read small text with
// difficulty, cannot tell the marks apart by colour, are unsettled by motion or play
// with the left thumb. They are saved values of the system table beside the music,
// sound and vibration switches, live as long as the runtime, and act the moment they
// change: the reading size and less motion are handed to the engine (engine/core/
// comfort.h) at once, the other two are read by the level's interface and the marks.
//
// Save keys: "accessTextSize" (0 standard, 1 large, 2 largest), "accessClearMarks",
// "accessLessMotion", "accessLeftHand" (bools, all off for a new player).

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/rx/observable.h"
#include "game/persistence/save_object.h"

namespace game {

enum class TextSizeChoice : std::int32_t { Standard = 0, Large = 1, Largest = 2 };

class AccessSettings {
  public:
    static constexpr const char* kTextSizeKey = "accessTextSize";
    static constexpr const char* kClearMarksKey = "accessClearMarks";
    static constexpr const char* kLessMotionKey = "accessLessMotion";
    static constexpr const char* kLeftHandKey = "accessLeftHand";

    // Reads the four values (SaveHandler.Initialize first), hands the reading size and
    // less motion to the engine and adds the section "access" to the state report.
    static void Initialize();
    static bool IsInitialized();

    // The saved values; the switches of the settings page bind to the three bools.
    static SaveObject<std::int32_t>& textSize();
    static SaveObject<bool>& clearMarks();
    static SaveObject<bool>& lessMotion();
    static SaveObject<bool>& leftHand();

    // Current values (the defaults before Initialize, so that tools and tests without a
    // save store read the authored look). A stored size out of range reads as standard.
    static TextSizeChoice TextSize();
    static bool ClearMarks();
    static bool LessMotion();
    static bool LeftHand();

    // Chooses a reading size and saves it at once.
    static void ChooseTextSize(TextSizeChoice choice);
    // How many times its own size a text reads at for each choice.
    static float TextScaleOf(TextSizeChoice choice);

    static nlohmann::json StateJson();
};

}  // namespace game
