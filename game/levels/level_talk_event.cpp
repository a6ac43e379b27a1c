#include "game/levels/level_talk_event.h"

#include "game/assets/scene_management_system.h"
#include "game/levels/level_scene_info.h"
#include "game/levels/levels_runtime.h"

namespace game {

engine::rx::Observable<engine::rx::Unit> LevelTalkEvent::TalkStep() {
    auto level = std::dynamic_pointer_cast<LevelSceneInfo>(SceneManagementSystem::CurrentScene());
    // The line's text lives in the chapter's hub with the level's other texts (the string
    // collection holds none of them: looked up there, a bubble would read "ID-...").
    if (level && talkStep >= 0 && talkStep < static_cast<std::int32_t>(level->gameStartTalks.size()))
        talkInfo = level->GetLevelStringWithKestType(level->gameStartTalks[static_cast<size_t>(talkStep)].talk);
    auto& show = LevelHooks::Current().showTalk;
    if (!show) return engine::rx::ReturnUnit();
    return show(gameObject().WorldPosition(), talkInfo, showDuration, isLeft, isDown);
}

}  // namespace game
