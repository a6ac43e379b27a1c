#include "app/autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/interface_commands.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/collider_2d.h"
#include "engine/input/event_system.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/assets/scene_management_system.h"
#include "game/level_ui/level_ui_root_script.h"
#include "game/levels/camera_controller.h"
#include "game/levels/level_scene_info.h"
#include "game/levels/level_scene_manager.h"
#include "game/levels/level_session.h"
#include "game/levels/level_step.h"
#include "game/levels/single_level_controller.h"
#include "game/menus/level_selection_panel_script.h"
#include "game/panels/text_tip_plane_script.h"
#include "game/persistence/player_data_mgr.h"
#include "game/persistence/save_notice.h"
#include "game/services/simulated_ad_screen.h"
#include "game/startup/game_enum.h"

namespace app {
namespace {

using engine::Vec2;
using Kest = game::GameEnum::KestType;

constexpr const char* kCard = "SceneRoot/UiRoot/LevelStartPanel/Card";
constexpr const char* kNext = "SceneRoot/UiRoot/LevelUI/Dialog/DialogRoot/NextButton";
constexpr const char* kSkip = "SceneRoot/UiRoot/LevelUI/Dialog/DialogRoot/SkipButton";
constexpr const char* kFinishedPanel = "SceneRoot/UiRoot/LevelFinishedPanel";
// A talk longer than this is skipped once its skip button shows (a player's patience).
constexpr double kTalkPatienceSeconds = 40.0;
// After the level's end, how long the finished panel may take to show.
constexpr double kFinishedPanelWaitSeconds = 8.0;

// Null stands for a missing object as well as a hidden one, so callers need only one test.
engine::GameObject* Visible(const std::string& path) {
    engine::GameObject* o = engine::Runtime::Current().GetScene().Find(path);
    return o && engine::ui::IsVisibleInHierarchy(*o) ? o : nullptr;
}

// A visible object of this name somewhere below `root`.
engine::GameObject* VisibleBelow(engine::GameObject& root, const std::string& name) {
    engine::GameObject* found = nullptr;
    // The callback answers false once something is found, and its `!found` test keeps the first
    // match even if more objects are visited.
    root.Visit(
        [&](engine::GameObject& o) {
            if (!found && o.Name() == name && engine::ui::IsVisibleInHierarchy(o)) found = &o;
            return !found;
        },
        false);
    return found;
}

// A world point as a screenshot pixel (rows from the top).
Vec2 PixelOfWorld(Vec2 world) {
    const engine::Camera* cam = engine::Camera::Main();
    // Without a main camera the result is (-1, -1), which OnScreen() rejects, so PlayPoint() does
    // not try a tap.
    if (!cam) return {-1, -1};
    const engine::Vec3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
    // The camera counts rows from the bottom: on a screen 1000 high, y 300 becomes row 700.
    return {s.x, engine::ScreenSize().y - s.y};
}

// Width and height are exclusive: with a width of 1920, x may be 0 but not 1920.
bool OnScreen(Vec2 pixel) {
    const Vec2 size = engine::ScreenSize();
    return pixel.x >= 0 && pixel.y >= 0 && pixel.x < size.x && pixel.y < size.y;
}

// An object counts as within itself, and a null object is within nothing.
bool IsWithin(const engine::GameObject* o, const engine::GameObject& ancestor) {
    for (; o; o = o->Parent())
        if (o == &ancestor) return true;
    return false;
}

// A full-screen advertisement takes every tap while it shows: a player waits for it.
bool AdvertisementOnScreen() {
    for (auto* screen : engine::Runtime::Current().GetScene().FindObjectsOfType<game::SimulatedAdScreen>())
        if (screen->fullScreen && screen->fullScreen->ActiveInHierarchy()) return true;
    return false;
}

// What the open message box says.
std::string LastMessage() {
    for (auto* box : engine::Runtime::Current().GetScene().FindObjectsOfType<game::TextTipPlaneScript>())
        if (auto* text = box->Showtext.Get(); text && !text->GetText().empty()) return text->GetText();
    return {};
}

// The message box when it is open: its button, or null.
engine::GameObject* OpenMessageBoxButton() {
    for (auto* box : engine::Runtime::Current().GetScene().FindObjectsOfType<game::TextTipPlaneScript>()) {
        engine::ui::Button* button = box->InvokeBtn.Get();
        if (!button) button = box->CloseBtn.Get();
        if (button && engine::ui::IsVisibleInHierarchy(button->gameObject())) return &button->gameObject();
    }
    return nullptr;
}

double Now() {
    return engine::Time::Seconds();
}

// What the bot does is the program's own report: it goes to the error stream even when
// the game has switched its log off.
void Say(const std::string& what) {
    std::fprintf(stderr, "sleuth: autoplay: %s\n", what.c_str());
    engine::Log::Info("autoplay: " + what);
}

}  // namespace

Autoplay::Autoplay(int levels, const std::string& chapter)
    : levels_(levels), target_(game::ParseKestType(chapter).value_or(Kest::KestE)), chapter_(Kest::KestE) {}

// Returns false so that a caller can record the reason and stop in one statement. The prefix keeps
// failure_ non-empty, which is what Failed() tests, even for an empty reason.
bool Autoplay::Fail(const std::string& why) {
    failure_ = "autoplay: " + why;
    return false;
}

// The overall limit: a loop that keeps resetting a level's timer (a button tapped over
// and over) still ends the run.
bool Autoplay::OverRunLimit() {
    if (runStartedAt_ < 0) runStartedAt_ = Now();
    // A chapter still locked is opened by playing the first chapter's levels, which count too.
    int budgetLevels = levels_;
    if (target_ != Kest::KestE)
        if (auto* catalogue = game::LevelSceneManager::Instance()) {
            catalogue->LoadLevelSceneInfoList(Kest::KestE);
            budgetLevels += catalogue->EnabledCount(Kest::KestE);
        }
    const double limit = kRunSecondsPerLevel * budgetLevels;
    if (Now() - runStartedAt_ <= limit) return false;
    Fail("gave up after " + std::to_string(static_cast<long long>(limit)) + " s of game time with " +
         std::to_string(completed_) + " of " + std::to_string(levels_) + " level(s) complete");
    return true;
}

// Only stores the step; it first runs on the next Tick(), which chooses nothing new until the step
// has ended.
void Autoplay::Act(CommandStep step) {
    action_ = std::move(step);
}

// False means that no tap was queued. The reason is dropped because callers simply try something
// else or look again on a later tick.
bool Autoplay::TapObjectAt(const std::string& path) {
    engine::GameObject* o = Visible(path);
    if (!o) return false;
    Vec2 pixel;
    std::string why;
    if (!ScreenPixelOf(*o, &pixel, &why)) return false;
    Act(TapPixel(pixel));
    return true;
}

bool Autoplay::TapBelow(engine::GameObject& root, const std::string& name) {
    engine::GameObject* o = VisibleBelow(root, name);
    Vec2 pixel;
    std::string why;
    if (!o || !ScreenPixelOf(*o, &pixel, &why)) return false;
    Act(TapPixel(pixel));
    return true;
}

bool Autoplay::ChapterOpen(Kest chapter) const {
    if (chapter == Kest::KestE) return true;  // the first chapter is open from the start
    auto* player = game::PlayerDataMgr::Instance();
    return player && player->HomeLevelInfoOf(chapter).isUnLock;
}

bool Autoplay::Begin() {
    // Levels that are not there are refused before any is played.
    auto* levels = game::LevelSceneManager::Instance();
    levels->LoadLevelSceneInfoList(target_);
    if (const int available = levels->EnabledCount(target_); levels_ > available)
        return Fail("cannot play " + std::to_string(levels_) + " levels: the chapter has only " +
                    std::to_string(available));
    if (ChapterOpen(target_)) {
        Say("playing " + std::to_string(levels_) + " level(s) of " + game::Name(target_) +
            " from the home screen");
        return EnterByCatalogue(target_, 1);
    }
    auto* catalogue = game::LevelSceneManager::Instance();
    catalogue->LoadLevelSceneInfoList(Kest::KestE);
    for (int i = 0; i < catalogue->EnabledCount(Kest::KestE); ++i)
        if (auto level = catalogue->LevelAt(Kest::KestE, i); level && !level->IsComplete()) {
            Say(game::Name(target_) + " is locked: playing " + game::Name(Kest::KestE) +
                " levels until it opens, as a player would");
            return EnterByCatalogue(Kest::KestE, i + 1);
        }
    return Fail("every level of " + game::Name(Kest::KestE) + " is complete and " + game::Name(target_) +
                " is still locked");
}

bool Autoplay::EnterByCatalogue(Kest chapter, int number) {
    auto* catalogue = game::LevelSceneManager::Instance();
    if (!catalogue) return Fail("the level catalogue is not loaded");
    catalogue->LoadLevelSceneInfoList(chapter);
    if (number > catalogue->EnabledCount(chapter))
        return Fail(game::Name(chapter) + " has only " + std::to_string(catalogue->EnabledCount(chapter)) +
                    " levels");
    auto level = catalogue->LevelAt(chapter, number - 1);
    if (!level) return Fail("no level " + std::to_string(number) + " in " + game::Name(chapter));
    Say("entering " + level->Name() +
        " through the catalogue's entry path (as the level selection does; it pays the energy)");
    const auto result = game::LevelSession::Current().Enter(*level);
    if (!result.Entered())
        return Fail("entering " + level->Name() + " was refused (" + game::Name(result.kind) +
                    "): " + result.reason);
    level_ = level;
    chapter_ = chapter;
    entered_ = number;
    countedThisLevel_ = false;
    levelStartedAt_ = Now();
    talkStartedAt_ = -1;
    return true;
}

// After leaving a level for the level selection: once the level has gone, the target
// chapter's first level is entered from there.
bool Autoplay::EnterChapterOnceOut() {
    const bool inLevel = std::dynamic_pointer_cast<game::LevelSceneInfo>(
                             game::SceneManagementSystem::CurrentScene()) != nullptr;
    if (Now() - leftAt_ > kLeaveTimeoutSeconds)
        return Fail("the level did not give way to the level selection in " +
                    std::to_string(static_cast<int>(kLeaveTimeoutSeconds)) + " s");
    if (inLevel || Now() - leftAt_ < 1.0) return true;
    leavingForChapter_ = false;
    Say("playing " + std::to_string(levels_) + " level(s) of " + game::Name(target_));
    return EnterByCatalogue(target_, 1);
}

// Picks the first point, in the controller's order, that belongs to the level's present stage, is
// not passed and has a collider to aim at. Null when no level is entered or no such point is left.
game::LevelStep* Autoplay::CurrentPoint() const {
    if (!level_) return nullptr;
    const int stage = level_->Progress();
    for (game::LevelStep* s : game::SingleLevelController::Instance().steps())
        if (s && s->step == stage && !s->Passed() && s->_collider) return s;
    return nullptr;
}

bool Autoplay::PlayPoint(game::LevelStep& point) {
    // Drags count as tries just as taps do. With a limit of 6, the first visit sets 1, the next
    // five raise it to 6 and the seventh in a row fails.
    if (&point == lastPoint_) {
        if (++triesOnPoint_ > kMaxTriesPerPoint)
            return Fail(point.gameObject().Name() + " of stage " + std::to_string(point.step + 1) +
                        " stays unfound after " + std::to_string(kMaxTriesPerPoint) + " tries");
    } else {
        lastPoint_ = &point;
        triesOnPoint_ = 1;
    }
    engine::ui::Canvas::ForceUpdateCanvases();
    const Vec2 pixel = PixelOfWorld(point._collider->WorldCenter());
    // Tap where the point shows, when nothing of the interface lies over it.
    if (OnScreen(pixel)) {
        // RaycastAll() is given rows from the bottom, so the flip made by PixelOfWorld() is undone
        // here.
        const Vec2 screen{pixel.x, engine::ScreenSize().y - pixel.y};
        const auto hits = engine::EventSystem::Current().RaycastAll(screen);
        // Only the front hit matters: if it is not the point's collider object or something below
        // it, another object lies on top and the tap would go there.
        if (!hits.empty() && IsWithin(hits.front().Object(), point._collider->gameObject())) {
            Act(TapPixel(pixel));
            return true;
        }
    }
    // Otherwise bring it into the map window by dragging the map.
    auto* camera = game::CameraController::Instance();
    auto* window = camera ? camera->rTransMapCenter() : nullptr;
    if (!window)
        return Fail("the point " + point.gameObject().Name() + " is out of sight and there is no map window");
    Vec2 centre;
    std::string why;
    if (!ScreenPixelOf(window->gameObject(), &centre, &why)) return Fail("no map window on screen: " + why);
    // The map follows the drag, so this is the way from the point to the window's centre. With the
    // point at x 1500 and the centre at 960, the map is pulled 540 to the left.
    Vec2 move = centre - pixel;
    const float longest = 0.3f * engine::ScreenSize().y;
    // One drag covers at most 0.3 of the screen's height: at 1000 high, a move of 600 is scaled to
    // 300. A far point therefore takes several drags, each one a try.
    if (move.Length() > longest) move = move * (longest / move.Length());
    Say(point.gameObject().Name() + " is out of sight; dragging the map");
    Act(DragPixels(centre, centre + move, 0.4));
    return true;
}

// Pages through a running talk as a reader would (skipping one that runs too long).
// Whether a talk is running.
bool Autoplay::DriveTalk() {
    game::LevelUiRootScript* ui = game::LevelUiRootScript::Current();
    if (!ui || !ui->talk().IsRunning()) {
        // -1 marks that no talk is running, so the next talk gets its full patience.
        talkStartedAt_ = -1;
        return false;
    }
    if (talkStartedAt_ < 0) talkStartedAt_ = Now();
    if (Now() - talkStartedAt_ > kTalkPatienceSeconds && TapObjectAt(kSkip)) return true;
    // The result is ignored: with or without a button to tap, the talk is running, and returning
    // true keeps Tick() from playing points during it.
    TapObjectAt(kNext);
    return true;
}

bool Autoplay::DriveFinishedPanel(engine::GameObject& panel) {
    // The pass panel first: the plain reward, once its button has come in.
    if (TapBelow(panel, "SingleButton")) {
        Say("the finished panel's reward is taken");
        levelStartedAt_ = Now();
        return true;
    }
    const char* kNextPanels[] = {"EnoughPower", "NoPower", "NoPic", "NoLevel"};
    engine::GameObject* shown = nullptr;
    for (const char* name : kNextPanels)
        if (!shown) shown = VisibleBelow(panel, name);
    if (!shown) return true;  // its buttons come in after their delays
    const std::string next = shown->Name();
    if (chapter_ != target_ && ChapterOpen(target_)) {
        if (!TapBelow(*shown, "BackButton")) return true;
        Say(game::Name(target_) + " has opened: back to the level selection to play it");
        leavingForChapter_ = true;
        leftAt_ = Now();
        return true;
    }
    if (next == "NoLevel") {
        if (chapter_ != target_)
            return Fail("the last level of " + game::Name(chapter_) + " is complete and " +
                        game::Name(target_) + " is still locked");
        return Fail(game::Name(chapter_) + " has no level after " + std::to_string(entered_) + "; " +
                    std::to_string(completed_) + " of " + std::to_string(levels_) + " level(s) played");
    }
    if (next == "NoPic") {
        // The next level waits behind the chapter's special unlock: pieces when the
        // player has enough, else the video.
        auto* player = game::PlayerDataMgr::Instance();
        const int pieces = player ? player->PuzzleCount() : 0;
        if (pieces >= game::LevelSelectionPanelScript::kUnlockPieces && TapBelow(*shown, "UsePicButton")) {
            Say("the next level is unlocked with " +
                std::to_string(game::LevelSelectionPanelScript::kUnlockPieces) + " puzzle pieces (of " +
                std::to_string(pieces) + ")");
        } else if (Now() - videoTappedAt_ < kVideoStartSeconds) {
            return true;  // the video is coming up over the panel
        } else if (TapBelow(*shown, "ContinueButton")) {
            videoTappedAt_ = Now();
            Say("the next level is unlocked by watching the video (" + std::to_string(pieces) +
                " puzzle pieces, " + std::to_string(game::LevelSelectionPanelScript::kUnlockPieces) +
                " needed)");
        }
        levelStartedAt_ = Now();
        return true;
    }
    if (Now() - videoTappedAt_ < kWayOnSeconds) return true;  // the way on is under way
    if (!TapBelow(*shown, "ContinueButton")) return true;
    videoTappedAt_ = Now();
    // The next level is followed once the scene is it (a video may come first, or fail).
    Say("the finished panel's continue button leads on");
    levelStartedAt_ = Now();
    return true;
}

// A level entered by the game's own way on (the finished panel) becomes the one played.
void Autoplay::FollowTheScene() {
    auto scene = std::dynamic_pointer_cast<game::LevelSceneInfo>(game::SceneManagementSystem::CurrentScene());
    if (!scene || scene == level_) return;
    level_ = scene;
    chapter_ = scene->kestType;
    entered_ = scene->LevelIndex + 1;
    countedThisLevel_ = false;
    levelStartedAt_ = Now();
    talkStartedAt_ = -1;
}

// A player reads the message (a video that could not play, too few pieces) and closes it;
// the way on is tried again a little later, a few times at most.
bool Autoplay::CloseMessageBox(engine::GameObject& button) {
    if (++messagesClosed_ > kMaxMessages)
        return Fail("the message box keeps coming back (" + std::to_string(kMaxMessages) +
                    " times); the last one: " + LastMessage());
    Say("the message box says 「" + LastMessage() + "」; it is closed and the way on tried again later");
    Vec2 pixel;
    std::string why;
    if (!ScreenPixelOf(button, &pixel, &why))
        return Fail("the message box's button is not on screen: " + why);
    Act(TapPixel(pixel));
    nextActionAt_ = Now() + kRetrySeconds;
    videoTappedAt_ = -1e9;
    return true;
}

bool Autoplay::AfterLevel() {
    // The closing talk comes before the finished panel.
    if (DriveTalk()) {
        levelStartedAt_ = Now();
        return true;
    }
    if (!countedThisLevel_) {
        countedThisLevel_ = true;
        levelStartedAt_ = Now();  // the wait for what comes next is timed from here
        if (chapter_ == target_) {
            ++completed_;
            Say(level_->Name() + " complete (" + std::to_string(completed_) + " of " +
                std::to_string(levels_) + ")");
            if (completed_ >= levels_) return false;
        } else {
            Say(level_->Name() + " complete (on the way to " + game::Name(target_) + ")");
        }
    }
    engine::GameObject* panel = engine::Runtime::Current().GetScene().Find(kFinishedPanel);
    if (panel && engine::ui::IsVisibleInHierarchy(*panel)) return DriveFinishedPanel(*panel);
    if (Now() - levelStartedAt_ < kFinishedPanelWaitSeconds) return true;
    Say("no finished panel to continue from");
    if (chapter_ != target_ && ChapterOpen(target_)) return EnterByCatalogue(target_, 1);
    return EnterByCatalogue(chapter_, entered_ + 1);
}

// A notice about saving in the message box is read and closed, as a player would.
bool Autoplay::CloseSaveNotice() {
    auto* box = game::TextTipPlaneScript::Instance();
    if (!box || box->State() != game::TextTipPlaneScript::BoxState::Open ||
        box->ShownTittle() != game::SaveNotice::kTittle || !box->InvokeBtn)
        return false;
    Vec2 pixel;
    std::string why;
    if (!ScreenPixelOf(box->InvokeBtn->gameObject(), &pixel, &why)) return false;
    Say("the message box says \"" + box->ShownMessage() + "\"; it is closed");
    Act(TapPixel(pixel));
    return true;
}

bool Autoplay::Tick() {
    if (Failed()) return false;
    if (action_) {
        const StepResult r = action_();
        if (r.kind == StepResult::Kind::Running) return true;
        action_ = nullptr;
        if (r.kind == StepResult::Kind::Failed) return Fail(r.reason);
        nextActionAt_ = std::max(nextActionAt_, Now() + kActionGapSeconds);
        return true;
    }
    if (Now() < nextActionAt_) return true;
    if (AdvertisementOnScreen()) {
        levelStartedAt_ =
            std::max(levelStartedAt_, Now() - kLevelTimeoutSeconds / 2);  // watching is not playing
        return true;
    }
    if (CloseSaveNotice()) return true;
    // The game has reached its home screen before the first level is entered.
    if (!game::LevelSceneManager::Instance() || !game::SceneManagementSystem::CurrentScene()) return true;
    if (OverRunLimit()) return false;
    if (engine::GameObject* ok = OpenMessageBoxButton()) return CloseMessageBox(*ok);
    if (!level_) return Begin();
    FollowTheScene();
    if (leavingForChapter_) return EnterChapterOnceOut();
    if (Now() - levelStartedAt_ > kLevelTimeoutSeconds)
        return Fail(level_->Name() + " was not completed in " +
                    std::to_string(static_cast<int>(kLevelTimeoutSeconds)) + " s");
    if (level_->IsComplete()) return AfterLevel();

    if (TapObjectAt(kCard)) return true;
    if (DriveTalk()) return true;
    if (!game::LevelSession::Current().CanClick()) return true;
    if (game::LevelStep* point = CurrentPoint()) return PlayPoint(*point);
    return true;
}

}  // namespace app
