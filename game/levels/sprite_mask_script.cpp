/*
 * Sizes the mask on each enable and switches it on or off by the `isMask` of each level received
 * from the broker.
 */
#include "game/levels/sprite_mask_script.h"

#include "engine/render/camera.h"
#include "engine/rx/message_broker.h"
#include "game/levels/level_scene_info.h"

namespace game {

void SpriteMaskScript::OnEnable() {
    const engine::Vec2 screen = engine::ScreenSize();
    // A 1920 x 1080 screen gives 310 * 1920 / 1080, about 551.
    const float s = ScaleFor(screen.x, screen.y);
    gameObject().SetLocalScale({s, s, 1.f});
}

void SpriteMaskScript::Initialize() {
    engine::Ref<engine::GameObject> self(&gameObject());
    engine::rx::MessageBroker::Default()
        .Receive<std::shared_ptr<LevelSceneInfo>>()
        .Subscribe([self](const std::shared_ptr<LevelSceneInfo>& level) {
            // A null level leaves the mask as it is.
            if (auto* o = self.Get(); o && level) o->SetActive(!level->isMask);
        })
        .AddTo(gameObject());
}

}  // namespace game
