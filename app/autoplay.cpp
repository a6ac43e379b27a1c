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
#include "game/level_ui/text_tip_plane_script.h"
#include "game/levels/camera_controller.h"
#include "game/levels/level_entry.h"
#include "game/levels/level_scene_info.h"
#include "game/levels/level_scene_manager.h"
#include "game/levels/level_step.h"
#include "game/levels/single_level_controller.h"
#include "game/persistence/save_notice.h"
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

engine::GameObject* Visible(const std::string& path) {
    engine::GameObject* o = engine::Runtime::Current().GetScene().Find(path);
    return o && engine::ui::IsVisibleInHierarchy(*o) ? o : nullptr;
}

// A visible object of this name somewhere below `root`.
engine::GameObject* VisibleBelow(engine::GameObject& root, const std::string& name) {
    engine::GameObject* found = nullptr;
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
    if (!cam) return {-1, -1};
    const engine::Vec3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, engine::ScreenSize().y - s.y};
}

bool OnScreen(Vec2 pixel) {
    const Vec2 size = engine::ScreenSize();
    return pixel.x >= 0 && pixel.y >= 0 && pixel.x < size.x && pixel.y < size.y;
}

bool IsWithin(const engine::GameObject* o, const engine::GameObject& ancestor) {
    for (; o; o = o->Parent())
        if (o == &ancestor) return true;
    return false;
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

Autoplay::Autoplay(int levels) : levels_(levels) {}

bool Autoplay::Fail(const std::string& why) {
    failure_ = "autoplay: " + why;
    return false;
}

void Autoplay::Act(CommandStep step) {
    action_ = std::move(step);
}

bool Autoplay::TapObjectAt(const std::string& path) {
    engine::GameObject* o = Visible(path);
    if (!o) return false;
    Vec2 pixel;
    std::string why;
    if (!ScreenPixelOf(*o, &pixel, &why)) return false;
    Act(TapPixel(pixel));
    return true;
}

bool Autoplay::EnterByCatalogue(int number) {
    auto* catalogue = game::LevelSceneManager::Instance();
    if (!catalogue) return Fail("the level catalogue is not loaded");
    catalogue->LoadLevelSceneInfoList(Kest::KestE);
    if (number > catalogue->EnabledCount(Kest::KestE))
        return Fail("the chapter has only " + std::to_string(catalogue->EnabledCount(Kest::KestE)) +
                    " levels");
    auto level = catalogue->LevelAt(Kest::KestE, number - 1);
    if (!level) return Fail("no level " + std::to_string(number) + " in the chapter");
    Say("entering " + level->Name() +
        " through the catalogue's entry path (as the level selection does; it pays the energy)");
    const auto result = game::StartLevel(*level);
    if (!result.Entered())
        return Fail("entering " + level->Name() + " was refused (" + game::Name(result.kind) +
                    "): " + result.reason);
    level_ = level;
    entered_ = number;
    countedThisLevel_ = false;
    levelStartedAt_ = Now();
    talkStartedAt_ = -1;
    return true;
}

game::LevelStep* Autoplay::CurrentPoint() const {
    if (!level_) return nullptr;
    const int stage = level_->Progress();
    for (game::LevelStep* s : game::SingleLevelController::Instance().steps())
        if (s && s->step == stage && !s->Passed() && s->_collider) return s;
    return nullptr;
}

bool Autoplay::PlayPoint(game::LevelStep& point) {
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
        const Vec2 screen{pixel.x, engine::ScreenSize().y - pixel.y};
        const auto hits = engine::EventSystem::Current().RaycastAll(screen);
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
    Vec2 move = centre - pixel;
    const float longest = 0.3f * engine::ScreenSize().y;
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
        talkStartedAt_ = -1;
        return false;
    }
    if (talkStartedAt_ < 0) talkStartedAt_ = Now();
    if (Now() - talkStartedAt_ > kTalkPatienceSeconds && TapObjectAt(kSkip)) return true;
    TapObjectAt(kNext);
    return true;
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
        nextActionAt_ = Now() + kActionGapSeconds;
        return true;
    }
    if (Now() < nextActionAt_) return true;
    if (CloseSaveNotice()) return true;
    // The game has reached its home screen before the first level is entered.
    if (!game::LevelSceneManager::Instance() || !game::SceneManagementSystem::CurrentScene()) return true;
    if (entered_ == 0) {
        Say("playing " + std::to_string(levels_) + " level(s) from the home screen");
        return EnterByCatalogue(1);
    }
    if (Now() - levelStartedAt_ > kLevelTimeoutSeconds)
        return Fail(level_->Name() + " was not completed in " +
                    std::to_string(static_cast<int>(kLevelTimeoutSeconds)) + " s");

    if (level_->IsComplete()) {
        // The closing talk comes before the finished panel.
        if (DriveTalk()) {
            levelStartedAt_ = Now();
            return true;
        }
        if (!countedThisLevel_) {
            countedThisLevel_ = true;
            ++completed_;
            levelStartedAt_ = Now();  // the wait for what comes next is timed from here
            Say(level_->Name() + " complete (" + std::to_string(completed_) + " of " +
                std::to_string(levels_) + ")");
            if (completed_ >= levels_) return false;
        }
        engine::GameObject* panel = engine::Runtime::Current().GetScene().Find(kFinishedPanel);
        if (panel && engine::ui::IsVisibleInHierarchy(*panel)) {
            // The pass panel first: the plain reward, once its button has come in.
            if (engine::GameObject* take = VisibleBelow(*panel, "SingleButton")) {
                Vec2 pixel;
                std::string why;
                if (ScreenPixelOf(*take, &pixel, &why)) {
                    Say("the finished panel's reward is taken");
                    Act(TapPixel(pixel));
                    levelStartedAt_ = Now();
                    return true;
                }
            }
            if (engine::GameObject* cont = VisibleBelow(*panel, "ContinueButton")) {
                Vec2 pixel;
                std::string why;
                if (ScreenPixelOf(*cont, &pixel, &why)) {
                    auto* catalogue = game::LevelSceneManager::Instance();
                    auto next = catalogue ? catalogue->LevelAt(Kest::KestE, entered_) : nullptr;
                    Say("the finished panel's continue button leads on");
                    Act(TapPixel(pixel));
                    if (next) {
                        level_ = next;
                        ++entered_;
                        countedThisLevel_ = false;
                        levelStartedAt_ = Now();
                    }
                    return true;
                }
            }
            // Its buttons come in after their delays; the panel on screen is waited for.
            return true;
        }
        if (Now() - levelStartedAt_ < kFinishedPanelWaitSeconds) return true;
        Say("no finished panel to continue from");
        return EnterByCatalogue(entered_ + 1);
    }

    if (TapObjectAt(kCard)) return true;
    if (DriveTalk()) return true;
    if (!game::GlobalGameValue::canClick) return true;
    if (game::LevelStep* point = CurrentPoint()) return PlayPoint(*point);
    return true;
}

}  // namespace app
