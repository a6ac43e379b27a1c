#include "game/levels/level_entry.h"

#include "engine/core/log.h"
#include "engine/rx/message_broker.h"
#include "game/levels/level_scene_info.h"
#include "game/levels/levels_runtime.h"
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
    auto& hooks = LevelHooks::Current();
    if (hooks.networkAlert && hooks.networkAlert()) {
        result.kind = LevelStartResult::Kind::NoNetwork;
        result.reason = "網路未連線";
        return result;
    }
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
    result.cost = level.getCostEnerge();
    const bool charges = hooks.energy && hooks.addEnerge;
    if (!charges) engine::Log::Warning("StartLevel: no energy store is wired; the level is entered free");
    if (charges && hooks.energy() < result.cost) {
        result.kind = LevelStartResult::Kind::ShortOfEnergy;
        result.reason = "體力不足";
        return result;
    }
    engine::rx::MessageBroker::Default().Publish(MakeBaseMessage("Tutorial_EnterLevel2"));
    if (charges) {
        hooks.addEnerge(-result.cost);
        result.charged = result.cost;
    }
    if (!level.EnterLevel()) {
        if (charges) hooks.addEnerge(result.charged);
        result.charged = 0;
        result.kind = LevelStartResult::Kind::Refused;
        result.reason = "無法進入關卡";
        return result;
    }
    result.kind = LevelStartResult::Kind::Entered;
    return result;
}

}  // namespace game
