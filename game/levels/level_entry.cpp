/*
 * Starting a level passes through a row of gates, and each one that fails returns at once with its
 * kind and a reason. Energy is touched only after network, chapter, lock, player data and balance
 * have all passed. The charge comes before LevelSceneInfo::EnterLevel, whose false answer triggers
 * the refund.
 */
#include "game/levels/level_entry.h"

#include "engine/core/log.h"
#include "engine/rx/message_broker.h"
#include "game/levels/level_scene_info.h"
#include "game/persistence/player_data_mgr.h"
#include "game/services/dorv_hu_tui_sdk.h"
#include "game/startup/event_message.h"

namespace game {

std::string Name(LevelStartResult::Kind kind) {
    switch (kind) {
        case LevelStartResult::Kind::Entered: return "Entered";
        case LevelStartResult::Kind::NoNetwork: return "NoNetwork";
        case LevelStartResult::Kind::Locked: return "Locked";
        case LevelStartResult::Kind::ShortOfEnergy: return "ShortOfEnergy";
        case LevelStartResult::Kind::Refused: return "Refused";
    }
    return "?";
}

LevelStartResult StartLevel(LevelSceneInfo& level) {
    LevelStartResult result;
    if (auto* network = DorvHuTuiSDK::instance(); network && network->showNoNetworkAlert()) {
        result.kind = LevelStartResult::Kind::NoNetwork;
        result.reason = DorvHuTuiSDK::kAlertTitle;
        return result;
    }
    // Tested before the lock, because State() answers with the default state when a level has no
    // saved one.
    if (!level.IsInitialized()) {
        result.kind = LevelStartResult::Kind::Refused;
        result.reason = "關卡不在目前的章節";
        return result;
    }
    if (level.IsLock()) {
        result.kind = LevelStartResult::Kind::Locked;
        result.reason = "關卡未解鎖";
        return result;
    }
    auto* player = PlayerDataMgr::Instance();
    if (!player || !player->IsInitialized()) {
        result.kind = LevelStartResult::Kind::Refused;
        result.reason = "沒有玩家資料";
        engine::Log::Error("StartLevel: the player data is not loaded; no level can be charged for");
        return result;
    }
    // Read once, before entry: entering marks a new level as being played, and asking again would
    // then give 5 instead of 20. The cost is also reported when the player is short.
    result.cost = level.getCostEnerge();
    if (!player->canChangeEnerge(-result.cost)) {
        result.kind = LevelStartResult::Kind::ShortOfEnergy;
        result.reason = "體力不足";
        return result;
    }
    // Sent after the gates but before the charge and the entry, so listeners hear it even when the
    // scene system then refuses.
    engine::rx::MessageBroker::Default().Publish(MakeBaseMessage("Tutorial_EnterLevel2"));
    player->AddEnerge(-result.cost);
    result.charged = result.cost;
    if (!level.EnterLevel()) {
        // Refused by the scene system: the player keeps the energy.
        player->AddEnerge(result.charged);
        result.charged = 0;
        result.kind = LevelStartResult::Kind::Refused;
        result.reason = "無法進入關卡";
        return result;
    }
    result.kind = LevelStartResult::Kind::Entered;
    return result;
}

}  // namespace game
