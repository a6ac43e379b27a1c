#include "game/levels/level_talk_event.h"

#include "game/assets/scene_management_system.h"
#include "game/levels/level_fallback_effects.h"
#include "game/levels/level_scene_info.h"

namespace game {

engine::rx::Observable<engine::rx::Unit> LevelTalkEvent::TalkStep() {
    auto level = std::dynamic_pointer_cast<LevelSceneInfo>(SceneManagementSystem::CurrentScene());
    // The line's text lives in the chapter's hub with the level's other texts (the string
    // collection holds none of them: looked up there, a bubble would read "ID-...").
    if (level && talkStep >= 0 && talkStep < static_cast<std::int32_t>(level->gameStartTalks.size()))
        talkInfo =
            level->GetLevelStringWithKestType(level->gameStartTalks[static_cast<size_t>(talkStep)].talk);
    return LevelFallbackEffects::ShowTalk(gameObject().WorldPosition(), talkInfo, showDuration, isLeft,
                                          isDown);
}

}  // namespace game
