#pragma once
// The game as the program sets it up, on a virtual clock, over a small content pack of
// the test's own: the game's kinds registered, the pack opened by the runtime's loader,
// the platform pointed at a scratch data folder, the save store started with few
// key-derivation rounds. Records the messages the start-up and scene layer publish.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game_kinds.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ecs/world.h"
#include "engine/input/input_content.h"
#include "engine/platform/platform.h"
#include "engine/render/render_content.h"
#include "engine/resources/asset_loader.h"
#include "engine/rx/message_broker.h"
#include "engine/ui/ui_content.h"
#include "game/assets/asset_components.h"
#include "game/assets/prefab_asset.h"
#include "game/assets/scene_info.h"
#include "game/assets/scene_management_system.h"
#include "game/persistence/save_handler.h"
#include "game/startup/event_message.h"
#include "tests/support/temp_pack.h"

namespace test_support {

// A message as one line: "Loading false 0 Normal", "SceneLoaded Home", "AssetsLoaded A".
struct Recorded {
    std::int64_t frame;
    std::string text;
};

class GameFixture {
  public:
    // Over a pack of the test's own files.
    explicit GameFixture(const Files& files) : GameFixture(files, std::string()) {}
    // Over a content folder on disk (the game's real pack).
    explicit GameFixture(const std::string& contentRoot) : GameFixture(Files{}, contentRoot) {}

    // Over a content folder, keeping saves in a folder of the caller's (a restart is a
    // second fixture over the same folder).
    GameFixture(const std::string& contentRoot, const std::string& dataDir)
        : GameFixture(Files{}, contentRoot, dataDir) {}

    GameFixture(const Files& files, const std::string& contentRoot,
                const std::string& dataDir = std::string())
        : pack_(files),
          data_(Files{}),
          dataDir_(dataDir.empty() ? data_.Root() : dataDir),
          contentRoot_(contentRoot.empty() ? pack_.Root() : contentRoot),
          runtime_(std::make_unique<engine::Runtime>(std::make_unique<engine::FixedStepClock>())) {
        std::string error;
        engine::Platform::Current().Configure(
            dataDir_, engine::Settings(nlohmann::json{{"product_name", "Sleuth"}}), &error);
        // The engine's drawing, interface and input kinds, as the program registers them.
        engine::RegisterRenderComponents();
        engine::ui::RegisterUiComponents();
        engine::RegisterInputComponents();
        app::RegisterGameKinds(engine::resources::ComponentRegistry::Global(),
                               engine::resources::DataAssetRegistry::Global());
        engine::resources::AssetLoader::Default().Open(contentRoot_);
        game::SaveHandlerOptions options;
        options.rounds = 1000;
        game::SaveHandler::Initialize(options);
        auto& broker = engine::rx::MessageBroker::Default();
        subscriptions_.push_back(
            broker.Receive<game::EventMessage>().Subscribe([this](const game::EventMessage& m) {
                std::string text = m.eventType ? m.eventType->ToString() : game::Name(m.messageType);
                if (m.eventType && m.eventType->kind == game::EventTypeValue::Kind::BaseEventType) {
                    if (m.passingString)
                        text += " " + *m.passingString;
                    else if (auto scene = m.source.As<game::SceneInfo>())
                        text += " " + scene->Name();
                } else if (m.passingString) {
                    text += " " + *m.passingString;
                }
                Record(text);
            }));
        subscriptions_.push_back(
            broker.Receive<game::LoadingMessage>().Subscribe([this](const game::LoadingMessage& m) {
                char progress[16];
                std::snprintf(progress, sizeof progress, "%g", m.progress);
                Record(std::string("Loading ") + (m.isLoading ? "true " : "false ") + progress +
                       (m.scene_name ? " '" + *m.scene_name + "'" : std::string(" none")));
            }));
        subscriptions_.push_back(broker.Receive<game::LoadFinishMessage>().Subscribe(
            [this](const game::LoadFinishMessage&) { Record("LoadFinish"); }));
    }
    ~GameFixture() {
        for (auto& s : subscriptions_) s.Dispose();
        runtime_.reset();
        engine::Log::SetEnabled(true);
    }

    engine::Runtime& Runtime() { return *runtime_; }
    engine::ecs::World& World() { return engine::ecs::World::Default(); }
    engine::resources::AssetLoader& Loader() { return engine::resources::AssetLoader::Default(); }
    const std::string& DataDir() const { return dataDir_; }
    const std::string& ContentRoot() const { return contentRoot_; }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            runtime_->Step();
            static_cast<engine::FixedStepClock&>(runtime_->Clock()).Advance();
        }
    }
    // Steps until `done` holds (true) or `maxFrames` have passed (false). Loading runs on
    // worker threads, so frames wait a little for it, as a headless run does.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            if (Loader().PendingCount() > 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
            Frames(1);
        }
        return done();
    }

    // The state of a scene's entity (Unloaded when it has none yet).
    game::SceneState StateOf(const std::string& scene) {
        auto info = game::SceneManagementSystem::FindScene(scene);
        if (!info) return game::SceneState::Unloaded;
        auto* st = World().TryGet<game::SceneStateCpn>(info->entity());
        return st ? st->state : game::SceneState::Unloaded;
    }
    game::LoadState LoadStateOf(engine::ecs::Entity e) {
        auto* st = World().TryGet<game::AssetLoadingStateCpn>(e);
        return st ? st->state : game::LoadState::Unloaded;
    }
    bool Instantiated(const std::string& scene) { return StateOf(scene) == game::SceneState::Instantiated; }

    // The four parents of placed templates as plain roots of the scene.
    void MakeRoots() {
        auto& scene = runtime_->GetScene();
        game::PrefabAsset::GameRoot = &scene.CreateRoot("GameRoot");
        game::PrefabAsset::UiRoot = &scene.CreateRoot("UiRoot");
        game::PrefabAsset::MaskRoot = &scene.CreateRoot("MaskRoot");
        game::PrefabAsset::SpriteMask = &scene.CreateRoot("SpriteMask");
    }

    const std::vector<Recorded>& Messages() const { return messages_; }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (auto& m : messages_) out.push_back(m.text);
        return out;
    }
    int Count(const std::string& text) const {
        int n = 0;
        for (auto& m : messages_) n += m.text == text;
        return n;
    }
    std::int64_t FrameOf(const std::string& text) const {
        for (auto& m : messages_)
            if (m.text == text) return m.frame;
        return -1;
    }
    void ClearMessages() { messages_.clear(); }

  private:
    void Record(std::string text) { messages_.push_back({engine::Time::FrameCount(), std::move(text)}); }

    TempPack pack_;
    TempPack data_;
    std::string dataDir_;
    std::string contentRoot_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::vector<engine::rx::Disposable> subscriptions_;
    std::vector<Recorded> messages_;
};

}  // namespace test_support
