/*
 * Sets up the whole effect stack in one constructor and hands tests a small set of controls over
 * it. The order is fixed: registries are filled, the loader opens the content with them, the pool
 * registry is published, and only then is the effect manager instantiated. Afterwards a test moves
 * time with Frame or Run, which go through the sound world, so effects and sounds share one clock.
 * Results are read from EffectSounds, Resting and the public members.
 */
#pragma once
// The effects as a level has them: the sound world (saves, switches, the real sound
// manager), a main camera, a vibration plugin that counts, and the real content's pool
// registry and effect manager instantiated under a level object.

#include <memory>
#include <string>

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input_content.h"
#include "engine/render/camera.h"
#include "engine/render/render_content.h"
#include "engine/resources/asset_loader.h"
#include "engine/resources/template_asset.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/ui_content.h"
#include "game/audio/audio_content.h"
#include "game/effects/effecter_manager.h"
#include "game/effects/effects_content.h"
#include "game/effects/pool_manager.h"
#include "game/startup/task_dispatcher.h"
#include "tests/game/audio/fake_vibrator.h"
#include "tests/game/audio/sound_world.h"
#include "tests/game/effects/effects_world.h"
#include "tests/support/temp_pack.h"

namespace effects_test {

class EffectsGame {
  public:
    explicit EffectsGame(const sound_test::Switches& switches = {}) : sound(data_.Root(), switches) {
        game::TaskDispatcher::Instance();
        engine::anim::RegisterAnimComponents(components_);
        engine::tween::RegisterTweenComponents(components_);
        engine::audio::RegisterAudioComponents(components_);
        effects_test::TakeEngineKinds(components_);
        game::RegisterAudioContent(components_, dataAssets_);
        game::RegisterEffectsContent(components_, dataAssets_);
        engine::resources::LoaderOptions o;
        o.components = &components_;
        o.dataAssets = &dataAssets_;
        o.threads = 2;
        loader_ = std::make_unique<engine::resources::AssetLoader>(o);
        loader_->Open(sound_test::SourceDir() + "/content");

        auto& camera = engine::Runtime::Current().GetScene().CreateRoot("Main Camera");
        camera.SetLocalPosition({0, 0, -10});
        camera.AddComponent<engine::Camera>().SetOrthographicSize(6.4f);
        vibrator.Install(sound_test::Plugin::Working);

        // OnLoadToMemory makes this registry the one that PoolManager's static calls use, so it
        // has to come before the manager, whose kinds need their pools. The closing Frame serves
        // components that set themselves up one step after creation.
        pools = Load<game::PoolManager>("PoolManager");
        pools->OnLoadToMemory();
        level = &engine::Runtime::Current().GetScene().CreateRoot("Level");
        manager = Load<engine::resources::TemplateAsset>("EffecterManager")->Instantiate(level);
        Frame();
    }
    ~EffectsGame() { handles_.clear(); }

    // Blocks until the asset is loaded. A failure marks the test as failed but does not stop it,
    // so the result may be unusable.
    template <class T>
    std::shared_ptr<T> Load(const std::string& address) {
        auto h = loader_->Load(address);
        EXPECT_TRUE(loader_->Wait(h)) << address << ": " << h.Error();
        handles_.push_back(h);
        return h.As<T>();
    }
    void Frame() { sound.Frame(); }
    void Run(double seconds) { sound.Run(seconds); }
    double Now() const { return sound.Now(); }
    // The effect-sound clips asked to play, in order.
    std::vector<std::string> EffectSounds() const {
        std::vector<std::string> out;
        for (auto& r : sound.Requests(engine::audio::AudioRequestKind::Play, false)) out.push_back(r.clip);
        return out;
    }
    // Gives -1 when the class has no pool, to tell that apart from an empty pool's 0.
    template <class Cell>
    int Resting() const {
        auto pool = pools->FindPool(game::PoolCellType::Of<Cell>());
        return pool ? pool->storeCount() : -1;
    }

  private:
    // Declared ahead of sound, whose constructor already needs this folder's path.
    test_support::TempPack data_;

  public:
    sound_test::SoundWorld sound;
    sound_test::FakePlugin vibrator;
    std::shared_ptr<game::PoolManager> pools;
    engine::GameObject* level = nullptr;
    engine::GameObject* manager = nullptr;

  private:
    // The loader is given pointers to both registries, so they stand before it here and are
    // destroyed after it.
    engine::resources::ComponentRegistry components_;
    engine::resources::DataAssetRegistry dataAssets_;
    std::unique_ptr<engine::resources::AssetLoader> loader_;
    std::vector<engine::resources::AssetHandle> handles_;
};

}  // namespace effects_test
