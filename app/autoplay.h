#pragma once
// The autoplay bot: plays levels through the real interface as a player would. Every
// action is a tap or a drag pushed into SDL's event queue at a place on the screen; what
// the bot knows is what a player sees plus the level's own data (which points the current
// stage asks for). It never calls past the input path to find a clue.
//
// Each frame it looks at the screen and does the first thing that applies:
//   - the narration card shows: tap it;
//   - the talk's next button shows: tap it (a tap during typing completes the page, the
//     next one turns it); its skip button only once a talk has gone on for long;
//   - taps are open: tap the first point of the current stage not yet found where it is
//     on screen, or drag the map to bring it into the map window first;
//   - the level is complete: tap the finished panel's continue button when there is one,
//     otherwise enter the next level through the catalogue's entry path (paying energy,
//     and saying so in the log).
// The first level is entered through the catalogue's entry path too (the bot starts on
// the home screen and says so). It plays the levels of the first chapter in order.

#include <memory>
#include <string>

#include "app/script_runner.h"
#include "engine/core/math.h"

namespace game {
class LevelSceneInfo;
class LevelStep;
}  // namespace game

namespace app {

class Autoplay {
  public:
    // Seconds a level may take before the bot gives up on it (virtual time headless).
    static constexpr double kLevelTimeoutSeconds = 300.0;
    // Pause between two actions, so each one's effects show before the next.
    static constexpr double kActionGapSeconds = 0.35;
    // Taps at a point that stays unfound before the bot reports it.
    static constexpr int kMaxTriesPerPoint = 6;

    explicit Autoplay(int levels);

    // One look at the screen; false once finished (done or failed).
    bool Tick();
    bool Failed() const { return !failure_.empty(); }
    const std::string& FailureMessage() const { return failure_; }
    int LevelsCompleted() const { return completed_; }

  private:
    bool Fail(const std::string& why);
    bool EnterByCatalogue(int number);
    bool TapObjectAt(const std::string& path);
    bool PlayPoint(game::LevelStep& point);
    bool DriveTalk();
    bool CloseSaveNotice();
    game::LevelStep* CurrentPoint() const;
    void Act(CommandStep step);

    int levels_;
    int completed_ = 0;
    int entered_ = 0;  // levels entered so far (the current one is number entered_)
    std::shared_ptr<game::LevelSceneInfo> level_;
    bool countedThisLevel_ = false;
    CommandStep action_;
    double nextActionAt_ = 0;
    double levelStartedAt_ = 0;
    double talkStartedAt_ = -1;
    const game::LevelStep* lastPoint_ = nullptr;
    int triesOnPoint_ = 0;
    std::string failure_;
};

}  // namespace app
