#pragma once
// A runtime on a virtual clock with the platform pointed at a scratch data folder, as
// the game sets it up, for tests of the save store and the values on it.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"
#include "engine/platform/platform.h"
#include "engine/storage/encrypted_store.h"
#include "game/persistence/save_handler.h"
#include "tests/engine/storage/storage_test_support.h"

namespace test_support {

// Few key-derivation rounds keep hundreds of test files fast; one test uses the default.
constexpr std::uint32_t kTestRounds = 1000;

inline nlohmann::json DeviceSettings(const std::string& product = "Sleuth",
                                     const std::string& model = "Desktop") {
    return {{"product_name", product}, {"device", {{"model", model}}}};
}

class GameWorld {
  public:
    explicit GameWorld(const std::string& dataDir, nlohmann::json settings = DeviceSettings())
        : runtime_(std::make_unique<engine::Runtime>(std::make_unique<engine::FixedStepClock>())) {
        std::string error;
        engine::Platform::Current().Configure(dataDir, engine::Settings(std::move(settings)), &error);
    }
    ~GameWorld() { runtime_.reset(); }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            static_cast<engine::FixedStepClock&>(runtime_->Clock()).Advance();
            runtime_->Step();
        }
    }
    // What the game does at start-up: the store, then slot 0.
    void StartStore(engine::storage::FileSystem* fs = nullptr) {
        game::SaveHandlerOptions options;
        options.fs = fs;
        options.rounds = kTestRounds;
        game::SaveHandler::Initialize(options);
        game::SaveHandler::LoadTempData(0);
    }
    engine::Runtime& Runtime() { return *runtime_; }

  private:
    std::unique_ptr<engine::Runtime> runtime_;
};

// The save file as it is on disk, read with the store's own reader (inspection only).
inline nlohmann::json SaveFileEntries(const std::string& dataDir, const std::string& password = "Sleuth") {
    engine::storage::EncryptedStoreOptions o;
    o.path = dataDir + "/game.sav";
    o.password = password;
    o.readOnly = true;
    engine::storage::EncryptedStore store(o);
    store.Open();
    return store.Entries();
}

}  // namespace test_support
