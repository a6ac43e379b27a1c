#pragma once
// LevelSession: the one owner of a visit to a level. Entering a level (its checks, the
// energy it costs and the refund when the entry is refused), the tap gate of the level
// screens and completing a level are decided here and nowhere else, so "what happens
// when the player starts or finishes a level" has one answer:
//
//   - the level selection's start button, the finished panel's way on, the autoplay bot
//     and the script commands all enter through Enter(); the offer to enter with a video
//     (AdNextPanel) through EnterAfterEntryVideo();
//   - every tap on the map asks CanClick(); the level's play opens and closes the gate
//     through OpenTaps() / CloseTaps() (GlobalGameValue::canClick reads and writes it);
//   - the level interface completes a level through Complete().
//
// The session is a service of the current runtime: a new runtime starts with the taps
// closed and no tip showing. Words such as `Energe` (energy) are listed in
// docs/glossary.md.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/runtime.h"

namespace game {

class LevelSceneInfo;

struct LevelStartResult {
    enum class Kind { Entered, NoNetwork, Locked, ShortOfEnergy, MissingContent, Refused };
    Kind kind = Kind::Refused;
    std::int32_t cost = 0;     // what the level costs
    std::int32_t charged = 0;  // what was taken
    // The player's words for a refusal ("關卡未解鎖", "體力不足"), empty when entered.
    std::string reason;
    bool Entered() const { return kind == Kind::Entered; }
};

std::string Name(LevelStartResult::Kind kind);

// How an entry is paid for and announced. Every way checks that the level belongs to
// the numbered chapter, that it is unlocked and that its templates are in the content.
struct LevelEntry {
    bool checkNetwork = true;  // stop at the no-network alert (it shows itself)
    bool chargeEnergy = true;  // false: a rewarded video has paid for the entry
    bool tellGuide = true;     // the tutorial's last step waits for "Tutorial_EnterLevel2"
    // The entry video's price: whatever energy is left is spent on the level (given back
    // when the entry is refused).
    bool spendAllEnergy = false;

    // The level selection's start button (the bot and the scripts enter the same way).
    static LevelEntry StartButton() { return {}; }
    // The finished panel's way on: the network was asked when its button was tapped.
    static LevelEntry WayOn(bool paidByVideo) { return {false, !paidByVideo, true}; }
    // The level selection after the rewarded video it offers for too little energy.
    static LevelEntry AfterSelectionVideo() { return {false, false, false}; }
    // After the video of the entry offer (AdNextPanel).
    static LevelEntry AfterEntryVideo() { return {false, false, false, true}; }
};

class LevelSession {
  public:
    // The current runtime's session.
    static LevelSession& Current();

    // Enters the level as `way` says. A refusal leaves the player's energy as it was
    // and says why in the player's words.
    LevelStartResult Enter(LevelSceneInfo& level, LevelEntry way = LevelEntry::StartButton());

    // After the entry offer's video: the level the selection has prepared, or else the
    // level after the current one, paid with all the energy left.
    LevelStartResult EnterAfterEntryVideo();

    // The level's templates that the content does not have (empty when it has them all).
    static std::vector<std::string> MissingTemplates(const LevelSceneInfo& level);

    // ---- the tap gate: closed from the start of a runtime until a level's play opens it
    bool CanClick() const { return canClick_; }
    void OpenTaps() { canClick_ = true; }
    void CloseTaps() { canClick_ = false; }
    // A tip marker is on the map (the tips button and the energy button wait for it).
    bool IsShowingTip() const { return showingTip_; }
    void SetShowingTip(bool showing) { showingTip_ = showing; }

    // Completes the level once the last stage is found: taps close, the stage's points
    // are let go, the level becomes Complete and the player data unlocks the chapters
    // and the next level.
    void Complete(LevelSceneInfo& level);

  private:
    bool canClick_ = false;
    bool showingTip_ = false;
};

}  // namespace game

namespace game {

// The level screens' two flags under the names the game has always used for them; both
// read and write the current runtime's LevelSession (there is no process-wide copy).
//
//     if (!GlobalGameValue::canClick) return;   // LevelSession::Current().CanClick()
//     GlobalGameValue::canClick = false;        // LevelSession::Current().CloseTaps()
struct GlobalGameValue {
    struct CanClickFlag {
        operator bool() const { return engine::Runtime::HasCurrent() && LevelSession::Current().CanClick(); }
        const CanClickFlag& operator=(bool open) const {
            open ? LevelSession::Current().OpenTaps() : LevelSession::Current().CloseTaps();
            return *this;
        }
    };
    struct ShowingTipFlag {
        operator bool() const {
            return engine::Runtime::HasCurrent() && LevelSession::Current().IsShowingTip();
        }
        const ShowingTipFlag& operator=(bool showing) const {
            LevelSession::Current().SetShowingTip(showing);
            return *this;
        }
    };
    static constexpr CanClickFlag canClick{};
    static constexpr ShowingTipFlag isShowingTip{};
};

}  // namespace game
