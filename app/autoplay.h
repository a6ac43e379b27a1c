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
//   - the level is complete: on the finished panel take the plain reward, then its way on
//     (the next level's continue button; for a level behind the chapter's special unlock,
//     4 puzzle pieces when the player has them, else the simulated video, then on);
//     without a finished panel, enter the next level through the catalogue's entry path
//     (paying energy, and saying so in the log).
// The first level is entered through the catalogue's entry path too (the bot starts on
// the home screen and says so). It plays the levels of one chapter in order (KestE unless
// told otherwise). A chapter still locked is first opened the way a player opens it: the
// bot plays the first unfinished KestE levels until the chapter unlocks, goes back to
// the level selection from the finished panel, and enters the chapter's first level.

#include <memory>
#include <string>

#include "app/script_runner.h"
#include "engine/core/math.h"
#include "game/startup/game_enum.h"

namespace engine {
class GameObject;
}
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
    // However its per-level timers run, the whole run ends by this much game time per
    // level asked for (plus the way in from the home screen).
    static constexpr double kRunSecondsPerLevel = kLevelTimeoutSeconds + 60.0;

    // After leaving a level for the level selection, how long the way there may take.
    static constexpr double kLeaveTimeoutSeconds = 30.0;
    // After the tap on a video's button, how long the video may take to come up.
    static constexpr double kVideoStartSeconds = 6.0;
    // After the tap on the next level's button, how long the way there may take (a video
    // first, when energy is short) before the button is tried again.
    static constexpr double kWayOnSeconds = 20.0;
    // After a message box (a video that could not play), the wait before the next try,
    // and how many such messages the bot reads before it gives up.
    static constexpr double kRetrySeconds = 5.0;
    static constexpr int kMaxMessages = 12;

    // Plays `levels` levels of `chapter` ("KestT", "KestU" or "KestE").
    explicit Autoplay(int levels, const std::string& chapter = "KestE");

    // One look at the screen; false once finished (done or failed).
    bool Tick();
    bool Failed() const { return !failure_.empty(); }
    const std::string& FailureMessage() const { return failure_; }
    int LevelsCompleted() const { return completed_; }

  private:
    bool Fail(const std::string& why);
    bool OverRunLimit();
    bool Begin();
    bool EnterByCatalogue(game::GameEnum::KestType chapter, int number);
    bool EnterChapterOnceOut();
    bool AfterLevel();
    bool DriveFinishedPanel(engine::GameObject& panel);
    bool TapBelow(engine::GameObject& root, const std::string& name);
    void FollowTheScene();
    bool CloseMessageBox(engine::GameObject& button);
    bool ChapterOpen(game::GameEnum::KestType chapter) const;
    bool TapObjectAt(const std::string& path);
    bool PlayPoint(game::LevelStep& point);
    bool DriveTalk();
    bool CloseSaveNotice();
    game::LevelStep* CurrentPoint() const;
    void Act(CommandStep step);

    int levels_;
    game::GameEnum::KestType target_;
    game::GameEnum::KestType chapter_;  // the chapter of the level being played
    int completed_ = 0;                 // levels of the target chapter completed
    int entered_ = 0;                   // the number (from 1) of the current level in its chapter
    bool leavingForChapter_ = false;
    double videoTappedAt_ = -1e9;  // the last tap on a way on (a video, the next level)
    int messagesClosed_ = 0;
    double leftAt_ = 0;
    std::shared_ptr<game::LevelSceneInfo> level_;
    bool countedThisLevel_ = false;
    CommandStep action_;
    double nextActionAt_ = 0;
    double levelStartedAt_ = 0;
    double runStartedAt_ = -1;
    double talkStartedAt_ = -1;
    const game::LevelStep* lastPoint_ = nullptr;
    int triesOnPoint_ = 0;
    std::string failure_;
};

}  // namespace app
