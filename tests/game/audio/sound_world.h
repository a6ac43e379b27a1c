/*
 * Builds the surroundings a sound test needs in the order start-up depends on: runtime, platform,
 * saves, switches and volumes, the request recorder, and last the manager itself. Tests then step
 * time with Frame or Run and read the results from the recorded requests, the music channel and
 * the player. StartSounds can be left for later, for tests that act before the manager exists or
 * do not need it. WaitReal covers what the virtual clock cannot move.
 */
#pragma once
// The game as the sound manager finds it at start-up: a runtime on a virtual clock, the
// platform on a scratch data folder, the save store and the statistics switches, and the
// real sound manager asset of the content pack. Every request the audio layer is given
// is recorded.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/music_channel.h"
#include "engine/core/runtime.h"
#include "engine/platform/platform.h"
#include "engine/resources/asset_loader.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/data_asset_registry.h"
#include "game/audio/audio_content.h"
#include "game/audio/sound_manager.h"
#include "game/audio/sound_player.h"
#include "game/persistence/save_handler.h"
#include "game/persistence/stats_manager.h"

namespace sound_test {

// A power of two, so times such as 0.5 or 1.25 are whole numbers of steps and adding steps brings
// no rounding error.
constexpr double kStep = 1.0 / 16.0;

// The state saved before start-up. A volume of 0 is a saved value and differs from an empty one,
// for which nothing is written.
struct Switches {
    bool music = true;
    bool effects = true;
    bool vibration = true;
    std::optional<float> musicVolume{};  // saved before start-up (none: the default)
    std::optional<float> effectVolume{};
};

inline std::string SourceDir() {
    return SLEUTH_SOURCE_DIR;
}

class SoundWorld {
  public:
    // The recorder is subscribed and the settings are written before StartSounds, because Init
    // reads the settings and requests the first music at once.
    SoundWorld(const std::string& dataDir, const Switches& s = {}, bool startSounds = true)
        : runtime_(std::make_unique<engine::FixedStepClock>(kStep)) {
        std::string error;
        engine::Platform::Current().Configure(
            dataDir,
            engine::Settings(nlohmann::json{{"product_name", "Sleuth"}, {"device", {{"model", "Desktop"}}}}),
            &error);
        game::SaveHandlerOptions o;
        o.rounds = 1000;
        game::SaveHandler::Initialize(o);
        game::SaveHandler::LoadTempData(0);
        // stats_ is a plain member here, so its key names are filled in by hand before Initialize
        // runs.
        stats_.tipCountKey = "tipCount";
        stats_.firstEnterGameKey = "firstEnterGame";
        stats_.unlockMoreGameKey = "unlockMoreGame";
        stats_.finishTutorialKey = "finishTutorial";
        stats_.finishTutorialKey2 = "finishTutorial2";
        stats_.openBackgroundKey = "openBackground";
        stats_.openSoundEffectKey = "openSoundEffect";
        stats_.openVibration = "openVibration";
        stats_.Initialize();
        game::StatsManager::openBackground().SetValue(s.music, true);
        game::StatsManager::openSoundEffect().SetValue(s.effects, true);
        game::StatsManager::openVibrate().SetValue(s.vibration, true);
        // Written only when given, so that a test can also see the manager's own default, which is
        // 1 for both volumes.
        if (s.musicVolume)
            game::SaveHandler::SetSystemData<float>("backgroundMusicVolume", *s.musicVolume, true);
        if (s.effectVolume)
            game::SaveHandler::SetSystemData<float>("effectSoundVolume", *s.effectVolume, true);
        // The callback holds this, so the world must stay where it was built. requests is declared
        // before runtime_ and is therefore destroyed after it.
        engine::audio::AudioSystem::Current().Requests().Subscribe(
            [this](const engine::audio::AudioRequest& r) { requests.push_back(r); });
        if (startSounds) StartSounds();
    }
    // Lets go of the asset while the loader and the runtime are still alive.
    ~SoundWorld() { handle_ = {}; }

    // Loads the content's sound manager and runs its Init, as loading it at start-up does.
    void StartSounds() {
        // The loader is given pointers to both registries, so they are filled before the load and
        // declared ahead of loader_ to outlive it.
        game::RegisterAudioContent(components_, dataAssets_);
        engine::resources::LoaderOptions o;
        o.components = &components_;
        o.dataAssets = &dataAssets_;
        o.threads = 1;
        loader_ = std::make_unique<engine::resources::AssetLoader>(o);
        loader_->Open(SourceDir() + "/content");
        handle_ = loader_->Load("SoundManager");
        // A failed load leaves only this function, with sounds still null. The fatal check needs a
        // function returning void, so it could not stand in the constructor.
        ASSERT_TRUE(loader_->Wait(handle_)) << handle_.Error();
        sounds = handle_.As<game::SoundManager>();
        // Called by hand after the load. This is the point where the manager reads the saved
        // switches and volumes.
        sounds->OnLoadToMemory();
    }

    void Frame() {
        // The cast relies on the clock given to the runtime in the constructor. Time is advanced
        // first, so that the step already sees the new time.
        static_cast<engine::FixedStepClock&>(runtime_.Clock()).Advance();
        runtime_.Step();
    }
    void Run(double seconds) {
        // Rounds to the nearest whole step: 0.5 s is 8 frames, and less than half a step runs
        // none.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) Frame();
    }
    double Now() const { return runtime_.Frame().time; }
    engine::GameObject& Root(std::string name) { return runtime_.GetScene().CreateRoot(std::move(name)); }
    engine::audio::MusicChannel& Music() { return engine::audio::AudioSystem::Current().Music(); }
    // Dereferenced without a check, so the sounds should have been started.
    game::SoundManager::SoundPlayer& Player() { return *game::SoundManager::Player(); }

    // The requests of one kind for music or for effects, in order.
    std::vector<engine::audio::AudioRequest> Requests(engine::audio::AudioRequestKind kind,
                                                      bool music) const {
        // Copies, so a result taken earlier does not show later requests.
        std::vector<engine::audio::AudioRequest> out;
        for (auto& r : requests)
            if (r.kind == kind && r.music == music) out.push_back(r);
        return out;
    }

    std::vector<engine::audio::AudioRequest> requests;
    // Null until StartSounds has loaded the asset.
    std::shared_ptr<game::SoundManager> sounds;

  private:
    // First of the private members, so it outlives the ones below it.
    engine::Runtime runtime_;
    game::StatsManager stats_;
    engine::resources::ComponentRegistry components_;
    engine::resources::DataAssetRegistry dataAssets_;
    std::unique_ptr<engine::resources::AssetLoader> loader_;
    engine::resources::AssetHandle handle_;
};

// The mixer plays in real time: waits until `done` or a time-out.
template <class F>
bool WaitReal(F done, double seconds = 3.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the time, so one that already holds returns at once. No
    // frames run here: only what changes in real time can end the wait.
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace sound_test
