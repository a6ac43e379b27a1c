/*
 * Carries a level visit from the start request to completion. Enter() makes its checks first and
 * returns at the first that fails, so energy is only taken once they have passed; then it takes
 * the energy, asks the level to open, and undoes the charge if the level will not.
 * EnterAfterEntryVideo() only picks the level and leaves the rest to Enter(). Complete() shuts the
 * taps, empties the point list and unlocks what follows.
 */
#include "game/levels/level_session.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/resources/asset_loader.h"
#include "engine/rx/message_broker.h"
#include "game/assets/asset_data.h"
#include "game/assets/scene_management_system.h"
#include "game/levels/level_scene_info.h"
#include "game/levels/single_level_controller.h"
#include "game/persistence/player_data_mgr.h"
#include "game/services/dorv_hu_tui_sdk.h"
#include "game/startup/message_faces.h"

namespace game {

std::string Name(LevelStartResult::Kind kind) {
    switch (kind) {
        case LevelStartResult::Kind::Entered:
            return "Entered";
        case LevelStartResult::Kind::NoNetwork:
            return "NoNetwork";
        case LevelStartResult::Kind::Locked:
            return "Locked";
        case LevelStartResult::Kind::ShortOfEnergy:
            return "ShortOfEnergy";
        case LevelStartResult::Kind::MissingContent:
            return "MissingContent";
        case LevelStartResult::Kind::Refused:
            return "Refused";
    }
    // Reached only by a value outside the listed kinds; with no default case, a compiler can warn
    // when a new kind is left out above.
    return "?";
}

LevelSession& LevelSession::Current() {
    return engine::Runtime::Current().Service<LevelSession>();
}

namespace {

LevelStartResult Refusal(LevelStartResult::Kind kind, std::string reason) {
    LevelStartResult result;
    result.kind = kind;
    result.reason = std::move(reason);
    return result;
}

bool InContent(const std::string& key) {
    // Two lookups must agree: the asset data knows the key, and the pack has an entry for it
    // without an error. An entry that carries an error counts as missing.
    if (!AssetData::GetAsset(key)) return false;
    const auto* address = engine::resources::AssetLoader::Default().Pack().Find(key);
    return address && address->error.empty();
}

}  // namespace

std::vector<std::string> LevelSession::MissingTemplates(const LevelSceneInfo& level) {
    std::vector<std::string> missing;
    for (const std::string& key : level.childAssetsKey)
        if (!InContent(key)) missing.push_back(key);
    return missing;
}

LevelStartResult LevelSession::Enter(LevelSceneInfo& level, LevelEntry way) {
    // Without an SDK instance the network question is skipped and the entry goes on.
    if (way.checkNetwork)
        if (auto* network = DorvHuTuiSDK::instance(); network && network->showNoNetworkAlert())
            return Refusal(LevelStartResult::Kind::NoNetwork, DorvHuTuiSDK::kAlertTitle);
    if (!level.IsInitialized()) return Refusal(LevelStartResult::Kind::Refused, "關卡不在目前的章節");
    if (level.IsLock()) return Refusal(LevelStartResult::Kind::Locked, "關卡未解鎖");
    // A level whose map is not in the content would open on an empty screen, and the
    // player would pay for it.
    if (const auto missing = MissingTemplates(level); !missing.empty()) {
        std::string names;
        for (const auto& key : missing) names += (names.empty() ? "" : ", ") + key;
        engine::Log::Error("level '" + level.Name() + "' cannot be entered: the content has no " + names);
        return Refusal(LevelStartResult::Kind::MissingContent, "找不到這一關的地圖，無法進入");
    }
    LevelStartResult result;
    result.cost = level.getCostEnerge();
    PlayerDataMgr* player = nullptr;
    // From here a non-null `player` means that energy is to be taken. For an entry with both flags
    // off it stays null: `cost` still tells the level's price, while `charged` stays 0.
    if (way.chargeEnergy || way.spendAllEnergy) {
        player = PlayerDataMgr::Instance();
        if (!player || !player->IsInitialized()) {
            engine::Log::Error(
                "entering a level: the player data is not loaded; no level can be charged for");
            return Refusal(LevelStartResult::Kind::Refused, "沒有玩家資料");
        }
        // Spending everything takes precedence over the normal charge and skips the affordability
        // test: with 3 energy left and a price of 5, `cost` becomes 3 and the entry goes on.
        if (way.spendAllEnergy) {
            result.cost = player->EnergeCount();
        } else if (!player->canChangeEnerge(-result.cost)) {
            // Refusal() leaves `cost` at 0, so the price is copied over for the caller to show how
            // much was needed.
            auto refusal = Refusal(LevelStartResult::Kind::ShortOfEnergy, "體力不足");
            refusal.cost = result.cost;
            return refusal;
        }
    }
    // The cue goes out before the level is asked to open, so hearing it does not prove that the
    // entry succeeded.
    if (way.tellGuide) engine::rx::MessageBroker::Default().Publish(GuideCue::Base("Tutorial_EnterLevel2"));
    if (player) {
        player->AddEnerge(-result.cost);
        result.charged = result.cost;
    }
    if (!level.EnterLevel()) {
        // Refused by the scene system: the player keeps the energy.
        if (player) player->AddEnerge(result.charged);
        result.charged = 0;
        result.kind = LevelStartResult::Kind::Refused;
        result.reason = "無法進入關卡";
        return result;
    }
    result.kind = LevelStartResult::Kind::Entered;
    return result;
}

LevelStartResult LevelSession::EnterAfterEntryVideo() {
    // The cast gives null both when there is no current scene and when the scene is not a level.
    auto current = std::dynamic_pointer_cast<LevelSceneInfo>(SceneManagementSystem::CurrentScene());
    if (!current) {
        engine::Log::Warning("the entry video was watched, but no level is current or prepared");
        return Refusal(LevelStartResult::Kind::Refused, "無法進入關卡");
    }
    // A level prepared by the selection is the current scene until it is entered.
    LevelSceneInfo* target =
        SceneManagementSystem::isFromHomeEnterNext() ? current.get() : current->nextLevelScene.get();
    if (!target) {
        engine::Log::Warning("the entry video was watched after the last level of '" + current->Name() +
                             "': there is no next level");
        return Refusal(LevelStartResult::Kind::Refused, "無法進入關卡");
    }
    // `current` is held until this call returns, which keeps the raw `target` usable even if
    // entering replaces the current scene.
    return Enter(*target, LevelEntry::AfterEntryVideo());
}

void LevelSession::Complete(LevelSceneInfo& level) {
    // The gate closes before the list is emptied, so no map tap is accepted while the level is
    // being wound up.
    CloseTaps();
    SingleLevelController::Instance().Clear();
    level.LevelComplete();
    if (auto* player = PlayerDataMgr::Instance(); player && player->IsInitialized()) {
        player->unlockChapter(level.AsPlayerLevel());
        player->unlockNextLevel(level.AsPlayerLevel());
    } else {
        engine::Log::Warning("level '" + level.Name() +
                             "' complete without player data: only the next level opens");
        // The last level has no next one, hence the test.
        if (level.nextLevelScene) level.nextLevelScene->LevelUnlock();
    }
    engine::Log::Info("level '" + level.Name() + "' complete");
}

}  // namespace game
