#include "app/game_app.h"

#include "app/lifecycle_commands.h"
#include "app/safe_area_commands.h"
#include "engine/render/safe_area.h"

#include "app/autoplay.h"
#include "app/game_boot.h"
#include "app/monkey.h"

#include <SDL.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "app/desktop_vibrator.h"
#include "app/gallery.h"
#include "app/interface_commands.h"
#include "app/level_commands.h"
#include "app/tutorial_commands.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/input/input_content.h"
#include "engine/platform/error_record.h"
#include "engine/platform/file_layer.h"
#include "engine/platform/native_bridge.h"
#include "engine/platform/network_status.h"
#include "engine/platform/platform.h"
#include "engine/platform/state_report.h"
#include "engine/render/render_content.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/resources/asset_loader.h"
#include "engine/rx/message_broker.h"
#include "engine/rx/scheduler.h"
#include "engine/ui/font_library.h"
#include "engine/ui/ui_content.h"
#include "game/levels/level_kinds.h"
#include "game/panels/text_tip_plane_script.h"
#include "game/persistence/save_handler.h"
#include "game/persistence/save_notice.h"
#include "game/services/desktop_companion.h"
#include "game/services/desktop_services.h"
#include "game/services/server_clock.h"
#include "game/services/simulated_ad_network.h"
#include "game/services/tutorial_progress.h"
#include "game/startup/message_faces.h"
#include "game/tutorial/tutorial_manager.h"

#ifndef SLEUTH_DEFAULT_CONTENT_DIR
// A build may define its own folder; either one is used only when options_.contentDir is empty.
#define SLEUTH_DEFAULT_CONTENT_DIR "content"
#endif

namespace app {
namespace {

// Longest a single wait may be: a day of game time.
constexpr double kLongestWaitSeconds = 86400.0;

double ParseSeconds(const ScriptCommand& c, size_t index) {
    if (c.args.size() <= index) throw ScriptError("missing seconds");
    return ParseScriptNumber(c.args[index], "seconds", 0.0, kLongestWaitSeconds);
}

// One word of a fixed set.
const std::string& ParseChoice(const ScriptCommand& c, std::initializer_list<const char*> choices) {
    // The choices are joined for the error messages, as in "online|offline". The returned
    // reference points into c.args, so it must not outlive the command.
    std::string known;
    for (const char* choice : choices) known += (known.empty() ? "" : "|") + std::string(choice);
    if (c.args.size() != 1) throw ScriptError("needs one of " + known);
    for (const char* choice : choices)
        if (c.args[0] == choice) return c.args[0];
    throw ScriptError("unknown '" + c.args[0] + "', expected " + known);
}

}  // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() {
    // Members are destroyed only after this body, so the runtime is released by hand to be gone
    // before SDL shuts down.
    runtime_.reset();
    SDL_Quit();
}

std::string GameApp::ScreenshotPath(const std::string& name) const {
    std::string dir = options_.screenshotDir.empty() ? engine::Platform::Current().DataDir() + "/screenshots"
                                                     : options_.screenshotDir;
    std::string why;
    if (!engine::files::MakeFolders(dir, &why)) engine::Log::Error("screenshot folder: " + why);
    return dir + "/" + name + ".png";
}

bool GameApp::Setup(std::string* error) {
    if (options_.headless) {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        *error = std::string("SDL cannot start: ") + SDL_GetError();
        return false;
    }
    std::unique_ptr<engine::ClockSource> clock;
    if (options_.headless) {
        auto fixed = std::make_unique<engine::FixedStepClock>(options_.fixedStep);
        fixedClock_ = fixed.get();
        clock = std::move(fixed);
    }
    runtime_ = std::make_unique<engine::Runtime>(std::move(clock));

    contentDir_ = options_.contentDir.empty() ? SLEUTH_DEFAULT_CONTENT_DIR : options_.contentDir;
    std::string dataDir = options_.dataDir.empty() ? engine::Platform::DefaultDataDir() : options_.dataDir;
    std::string overridePath =
        options_.settingsFile.empty() ? dataDir + "/settings.json" : options_.settingsFile;
    if (!options_.settingsFile.empty() && !std::filesystem::exists(options_.settingsFile)) {
        *error = options_.settingsFile + ": no such settings file";
        return false;
    }
    std::string settingsError, overrideProblem;
    std::vector<std::string> settingsWarnings;
    // A --settings file that does not read ends the run; the data folder's own override
    // is the player's device: its problem is recorded and the defaults are played.
    auto settings =
        engine::Settings::Load(contentDir_ + "/settings.json", overridePath, &settingsError,
                               &settingsWarnings, options_.settingsFile.empty() ? &overrideProblem : nullptr);
    if (!settingsError.empty()) {
        *error = "settings: " + settingsError;
        return false;
    }
    auto& platform = engine::Platform::Current();
    if (!platform.Configure(dataDir, std::move(settings), error)) return false;
    engine::AttachLogFiles(platform.DataDir(), options_.headless);
    if (!overrideProblem.empty()) engine::Log::Error(overrideProblem + "; the default settings are used");
    // The run goes on with the defaults for these; the maker sees why on the console as
    // well as in the log.
    for (const std::string& warning : settingsWarnings) {
        std::fprintf(stderr, "sleuth: settings: %s\n", warning.c_str());
        engine::Log::Warning("settings: " + warning);
    }
    // The host classes of the phone, as desktop stand-ins.
    DesktopVibrator::Register(engine::NativeBridge::Current(), engine::StateReport::Current());

    engine::RendererOptions ro;
    ro.headless = options_.headless;
    ro.drawOnlyWhenAsked = options_.headless && !options_.drawEveryFrame;
    ro.width = options_.width;
    ro.height = options_.height;
    ro.title = platform.Device().productName;
    if (!engine::Renderer::Current().Open(ro, error)) return false;
    const auto& in = options_.safeArea;
    if (!engine::SetSafeArea({in.top, in.bottom, in.left, in.right})) {
        *error = "--safe-area leaves too little of the " + std::to_string(ro.width) + "x" +
                 std::to_string(ro.height) + " screen";
        return false;
    }
    // Vector art rasterised once is kept in the data folder, so later starts read pixels.
    engine::TextureCache::Current().UseDiskCache(platform.DataPath("raster_cache"));
    PrepareEngineContent(contentDir_);
    RegisterGalleryComponents();
    if (options_.gallery && !BuildGallery(contentDir_, error)) return false;
    return true;
}

// The host's companion, the simulated advertising network and the service objects, once
// the engine scene (with its camera) exists.
bool GameApp::InstallServices(std::string* error) {
    // contentDir_ is filled in by Setup(), so that has to have run first.
    game::DesktopServicesOptions services;
    services.headless = options_.headless;
    services.hostClock = options_.hostClock;
    services.contentDir = contentDir_;
    return game::InstallDesktopServices(services, error);
}

void GameApp::RegisterBaseCommands() {
    script_.Register("wait", [](const ScriptCommand& c) -> CommandStep {
        const double seconds = ParseSeconds(c, 0);
        const double until = engine::Time::Seconds() + seconds;
        return [until] {
            return engine::Time::Seconds() + 1e-9 >= until ? StepResult::Done() : StepResult::Running();
        };
    });
    script_.Register("screenshot", [this](const ScriptCommand& c) -> CommandStep {
        if (c.args.size() != 1 || !engine::Platform::IsPlainFileName(c.args[0]))
            throw ScriptError("needs one plain NAME (no folders)");
        auto state = std::make_shared<int>(0);  // 0 pending, 1 saved, 2 failed
        auto why = std::make_shared<std::string>();
        engine::Renderer::Current().RequestScreenshot(ScreenshotPath(c.args[0]),
                                                      [state, why](bool ok, const std::string& message) {
                                                          *state = ok ? 1 : 2;
                                                          *why = message;
                                                      });
        return [state, why] {
            if (*state == 0) return StepResult::Running();
            return *state == 1 ? StepResult::Done() : StepResult::Fail("screenshot failed: " + *why);
        };
    });
    script_.Register("dump-state", [this](const ScriptCommand& c) -> CommandStep {
        if (c.args.size() != 1) throw ScriptError("needs one FILE");
        std::string why;
        const std::string path = c.args[0];
        return [path, why]() mutable {
            return engine::StateReport::Current().WriteTo(path, &why)
                       ? StepResult::Done()
                       : StepResult::Fail("dump-state: " + why);
        };
    });
    RegisterInterfaceCommands(script_);
    RegisterLevelCommands(script_);
    RegisterTutorialCommands(script_);
    RegisterLifecycleCommands(script_);
    RegisterSafeAreaCommands(script_);
    // The host's clock moves by S whole seconds (negative: back), as if the device's clock changed.
    script_.Register("advance-host-clock", [](const ScriptCommand& c) -> CommandStep {
        if (c.args.size() != 1) throw ScriptError("needs whole SECONDS (negative to go back)");
        const std::int64_t seconds = ParseScriptWholeNumber(
            c.args[0], "seconds", -game::ServerClock::kLatestSecond, game::ServerClock::kLatestSecond);
        auto companion = game::CurrentDesktopServices().companion;
        if (!companion) throw ScriptError("no host companion in this run");
        std::string why;
        if (!companion->AdvanceClock(seconds, &why)) throw ScriptError(why);
        return [] { return StepResult::Done(); };
    });
    script_.Register("network", [](const ScriptCommand& c) -> CommandStep {
        const bool online = ParseChoice(c, {"online", "offline"}) == "online";
        engine::NetworkStatus::Current().Force(online);
        return [] { return StepResult::Done(); };
    });
    // The next full-screen advertisement shown is watched to its end, skipped, or fails to show.
    script_.Register("ad-next", [](const ScriptCommand& c) -> CommandStep {
        const std::string& word = ParseChoice(c, {"filled", "failed", "skipped"});
        auto ads = game::CurrentDesktopServices().ads;
        if (!ads) throw ScriptError("no simulated advertising network in this run");
        using R = game::SimulatedAdNetwork::NextResult;
        ads->SteerNext(word == "filled" ? R::Filled : word == "failed" ? R::Failed : R::Skipped);
        return [] { return StepResult::Done(); };
    });
    // The tutorial is over: a tutorial placed in this program ends every step as if played
    // through; without one, its finish message is published as the tutorial would.
    script_.Register("finish-tutorial", [](const ScriptCommand& c) -> CommandStep {
        if (!c.args.empty()) throw ScriptError("takes no arguments");
        if (game::TutorialManager* tutorial = game::TutorialManager::instance()) {
            // A tutorial in this program ends as if played through, and says so itself.
            if (!tutorial->isFinishTutorial()) tutorial->FinishForGood();
            return [] { return StepResult::Done(); };
        }
        engine::rx::MessageBroker::Default().Publish(game::TutorialFinished::Make());
        return [] { return StepResult::Done(); };
    });
    script_.Register("quit", [](const ScriptCommand& c) -> CommandStep {
        if (!c.args.empty()) throw ScriptError("takes no arguments");
        return [] {
            engine::Runtime::Current().RequestQuit(0);
            return StepResult::Done();
        };
    });
}

void GameApp::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        engine::Input::Current().HandleEvent(e);
        if (e.type == SDL_QUIT) runtime_->RequestQuit(0);
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_EXPOSED:
                    engine::Renderer::Current().RefreshOutputSize();
                    runtime_->RequestRedraw();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    engine::Platform::Current().NotifyPause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    engine::Platform::Current().NotifyPause(false);
                    break;
                default:
                    break;
            }
        }
        lifecycle_.Handle(e);
    }
}

void GameApp::WaitForNextFrame(bool drewLastFrame) {
    if (options_.headless) {
        // Loading takes no game time in a headless run: the virtual clock waits for the
        // loader, so a script's waits mean the same on a fast and a slow machine.
        auto& loader = engine::resources::AssetLoader::Default();
        if (loader.PendingCount() > 0) {
            // Every read in flight is finished before the next frame (a read that takes
            // longer than this is waited for frame by frame, as before).
            constexpr double kLongestReadWait = 10.0;
            if (!loader.WaitForReads(kLongestReadWait))
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            return;
        }
        fixedClock_->Advance();
        return;
    }
    // Frame pacing at the target rate; when the last frame drew nothing (nothing moved)
    // and no timer is due soon, sleep until an event arrives instead of spinning.
    const int fps = std::max(1, runtime_->TargetFrameRate());
    const double frameSeconds = 1.0 / fps;
    static auto last = std::chrono::steady_clock::now();
    double waitSeconds = frameSeconds;
    if (!drewLastFrame) {
        const double nextDue =
            engine::rx::MainThreadScheduler::Current().NextDueSeconds() - engine::Time::Seconds();
        waitSeconds = std::clamp(nextDue, frameSeconds, 0.1);
    }
    const auto now = std::chrono::steady_clock::now();
    const double spent = std::chrono::duration<double>(now - last).count();
    const double remaining = waitSeconds - spent;
    if (remaining > 0.0005) {
        if (!drewLastFrame) {
            SDL_WaitEventTimeout(nullptr, static_cast<int>(remaining * 1000));
        } else {
            std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
        }
    }
    last = std::chrono::steady_clock::now();
}

int GameApp::Run() {
    std::string error;
    if (!Setup(&error)) {
        std::fprintf(stderr, "sleuth: %s\n", error.c_str());
        return 1;
    }
    RegisterBaseCommands();
    // The gallery is a screen of its own: the game does not start under it.
    if (!options_.gallery && !BootGame(contentDir_, options_.headless, &error)) {
        std::fprintf(stderr, "sleuth: %s\n", error.c_str());
        return 1;
    }
    // The game plays without them (no advertisements, no host clock), so a pack that
    // lacks them is reported and the run goes on.
    if (!options_.gallery && !InstallServices(&error))
        engine::Log::Error("services are incomplete: " + error);
    if (!options_.gallery) InstallSaveNotice();
    engine::StateReport::Current().SetSection("game", GameStateSection);
    engine::StateReport::Current().SetSection("levels", game::LevelsStateSection);
    engine::StateReport::Current().SetSection("lifecycle", [this] { return lifecycle_.StateJson(); });
    if (!options_.scriptFile.empty()) {
        if (!script_.LoadFile(options_.scriptFile, &error)) {
            std::fprintf(stderr, "sleuth: %s\n", error.c_str());
            return 2;
        }
        scriptActive_ = true;
    }
    if (options_.autoplay > 0)
        autoplay_ = std::make_unique<Autoplay>(options_.autoplay, options_.autoplayChapter);
    runtime_->AddHook(engine::Phase::Update, 590, [this] {
        if (!autoplay_ || autoplayDone_ || autoplay_->Tick()) return;
        autoplayDone_ = true;
        if (autoplay_->Failed()) {
            std::fprintf(stderr, "sleuth: %s\n", autoplay_->FailureMessage().c_str());
            runtime_->RequestQuit(1);
        } else {
            std::fprintf(stderr, "sleuth: autoplay: done, %d level(s) complete\n",
                         autoplay_->LevelsCompleted());
            if (options_.headless && !scriptActive_) runtime_->RequestQuit(0);
        }
    });
    if (options_.monkey > 0) {
        monkey_ = std::make_unique<Monkey>(options_.monkey, options_.monkeySeed);
        engine::StateReport::Current().SetSection("monkey", [this] { return monkey_->StateJson(); });
    }
    runtime_->AddHook(engine::Phase::Update, 595, [this] {
        if (!monkey_ || monkeyDone_ || monkey_->Tick()) return;
        monkeyDone_ = true;
        std::fprintf(stderr, "sleuth: monkey: done, %s\n", monkey_->Summary().c_str());
        if (options_.headless && !scriptActive_) runtime_->RequestQuit(0);
    });
    runtime_->AddHook(engine::Phase::Update, 600, [this] {
        if (scriptActive_ && !script_.Tick()) {
            scriptActive_ = false;
            if (script_.Failed()) {
                std::fprintf(stderr, "sleuth: script failed: %s\n", script_.FailureMessage().c_str());
                runtime_->RequestQuit(1);
            } else if (options_.headless && (!autoplay_ || autoplayDone_) && (!monkey_ || monkeyDone_)) {
                runtime_->RequestQuit(0);
            }
        }
        if (options_.frames > 0 && engine::Time::FrameCount() >= options_.frames &&
            !runtime_->QuitRequested()) {
            if (!options_.screenshotDir.empty())
                engine::Renderer::Current().RequestScreenshot(ScreenshotPath("last_frame"));
            runtime_->RequestQuit(0);
        }
    });
    // The host's calls into the game arrive on the main thread before the game's update.
    runtime_->AddHook(engine::Phase::Update, 50, [] { engine::NativeBridge::Current().DeliverMessages(); });
    engine::StateReport::Current().SetSection("runtime", [] {
        nlohmann::json roots = nlohmann::json::array();
        for (auto& r : engine::Runtime::Current().GetScene().Roots()) roots.push_back(r->Name());
        return nlohmann::json{
            {"frame", engine::Time::FrameCount()}, {"seconds", engine::Time::Seconds()}, {"roots", roots}};
    });
    auto& renderer = engine::Renderer::Current();
    while (!runtime_->QuitRequested()) {
        const auto drawnBefore = renderer.FramesDrawn();
        PumpEvents();
        runtime_->Step();
        if (runtime_->QuitRequested()) break;
        WaitForNextFrame(renderer.FramesDrawn() != drawnBefore);
    }
    const int saveStatus = FinalSave();
    if (!options_.dumpStateFile.empty()) {
        std::string why;
        if (!engine::StateReport::Current().WriteTo(options_.dumpStateFile, &why)) {
            std::fprintf(stderr, "sleuth: --dump-state: %s\n", why.c_str());
            return runtime_->ExitCode() == 0 ? 1 : runtime_->ExitCode();
        }
    }
    return runtime_->ExitCode() == 0 ? saveStatus : runtime_->ExitCode();
}

// The save store's notices go to the game's message box.
void GameApp::InstallSaveNotice() {
    game::SaveNotice::Current().Install([](const std::string& tittle, const std::string& message) {
        auto* box = game::TextTipPlaneScript::Instance();
        if (!box) return false;
        game::TextTipPlaneScript::CellInfo info;
        info.tittle = tittle;
        info.message = message;
        box->show(std::move(info));
        return true;
    });
    engine::StateReport::Current().SetSection("save_notice",
                                              [] { return game::SaveNotice::Current().StateJson(); });
}

// Everything the run changed is written before it ends. A headless run that cannot
// write it ends with status 1 and the reason: no run reports success over lost progress.
int GameApp::FinalSave() {
    if (options_.gallery || !game::SaveHandler::IsInitialized()) return 0;
    std::string why;
    if (game::SaveHandler::FlushNow(&why)) return 0;
    std::fprintf(stderr, "sleuth: progress not saved: %s\n", why.c_str());
    engine::Log::Error("progress not saved at the end of the run: " + why);
    return options_.headless ? 1 : 0;
}

}  // namespace app
