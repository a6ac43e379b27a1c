#pragma once
// A runtime on a virtual clock of exact binary steps, with the task dispatcher (for the
// components that set themselves up one step after creation), a content pack written to
// a scratch folder and a loader that knows the engine's kinds, the effects module's kinds
// and whatever a test adds.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/input/input_content.h"
#include "engine/render/render_content.h"
#include "engine/resources/asset_loader.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/data_asset_registry.h"
#include "engine/resources/template_asset.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/ui_content.h"
#include "game/effects/effects_content.h"
#include "game/startup/task_dispatcher.h"
#include "tests/support/temp_pack.h"

namespace effects_test {

// The engine's drawing, interface and input kinds register into the global registry; a
// test that reads with registries of its own takes them over from there.
inline void TakeEngineKinds(engine::resources::ComponentRegistry& registry) {
    engine::RegisterRenderComponents();
    engine::ui::RegisterUiComponents();
    engine::RegisterInputComponents();
    auto& global = engine::resources::ComponentRegistry::Global();
    for (auto& name : global.Names()) registry.Add(*global.Find(name));
}

constexpr double kStep = 1.0 / 16.0;  // exact in binary: times add up without rounding

class World {
  public:
    explicit World(const std::map<std::string, std::string>& files = {})
        : runtime_(std::make_unique<engine::FixedStepClock>(kStep)), pack_(files) {
        game::TaskDispatcher::Instance();
        engine::anim::RegisterAnimComponents(components);
        engine::tween::RegisterTweenComponents(components);
        engine::audio::RegisterAudioComponents(components);
        TakeEngineKinds(components);
        game::RegisterEffectsContent(components, dataAssets);
    }

    engine::resources::ComponentRegistry components;
    engine::resources::DataAssetRegistry dataAssets;

    // Opens the pack (after the test has registered its kinds).
    engine::resources::AssetLoader& Loader() {
        if (!loader_) {
            engine::resources::LoaderOptions o;
            o.components = &components;
            o.dataAssets = &dataAssets;
            o.threads = 1;
            loader_ = std::make_unique<engine::resources::AssetLoader>(o);
            loader_->Open(pack_.Root());
        }
        return *loader_;
    }
    template <class T>
    std::shared_ptr<T> Load(const std::string& address) {
        auto h = Loader().Load(address);
        EXPECT_TRUE(Loader().Wait(h)) << address << ": " << h.Error();
        auto asset = h.As<T>();
        EXPECT_NE(asset, nullptr) << address << " is not of the expected kind";
        handles_.push_back(h);
        return asset;
    }
    void Write(const std::string& path, const std::string& text) { pack_.Write(path, text); }

    engine::GameObject& Root(std::string name) { return runtime_.GetScene().CreateRoot(std::move(name)); }
    void Frame() {
        static_cast<engine::FixedStepClock&>(runtime_.Clock()).Advance();
        runtime_.Step();
    }
    // Whole frames covering `seconds` of game time.
    void Run(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < frames; ++i) Frame();
    }
    double Now() const { return runtime_.Frame().time; }
    engine::Runtime& Runtime() { return runtime_; }

  private:
    engine::Runtime runtime_;
    test_support::TempPack pack_;
    std::unique_ptr<engine::resources::AssetLoader> loader_;
    std::vector<engine::resources::AssetHandle> handles_;
};

// Subscribes to a completion and remembers when it ended (game time) and how many values
// it gave.
struct Heard {
    bool done = false;
    int values = 0;
    double at = -1.0;
};
inline std::shared_ptr<Heard> Listen(const engine::rx::Observable<engine::rx::Unit>& completion) {
    auto heard = std::make_shared<Heard>();
    completion.Subscribe([heard](engine::rx::Unit) { ++heard->values; }, nullptr,
                         [heard] {
                             heard->done = true;
                             heard->at = engine::Time::Seconds();
                         });
    return heard;
}

}  // namespace effects_test
