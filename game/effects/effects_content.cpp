#include "game/effects/effects_content.h"

#include "engine/resources/component_registry.h"
#include "engine/resources/data_asset_registry.h"
#include "game/effects/activation_animation_with_tween.h"
#include "game/effects/animation_button.h"
#include "game/effects/build_in_anim_activation_animation.h"
#include "game/effects/canvas_activation_animation.h"
#include "game/effects/default_effect.h"
#include "game/effects/effecter_data.h"
#include "game/effects/effecter_manager.h"
#include "game/effects/effecter_sub_cell_data.h"
#include "game/effects/pool_manager.h"
#include "game/effects/ui_activation_with_animation.h"

namespace game {

void RegisterEffectsContent(engine::resources::ComponentRegistry& components,
                            engine::resources::DataAssetRegistry& dataAssets) {
    dataAssets.Register<PoolManager>("PoolManager", &ReadPoolManager);
    dataAssets.Register<EffecterSubCellData>(
        "EffecterSubCellData",
        [](EffecterSubCellData& d, engine::resources::FieldReader& r) { ReadPoolBaseData(d, r); });
    dataAssets.Register<EffecterData>("EffecterData", &ReadEffecterData);

    components.Register<EffecterManager>("EffecterManager", &EffecterManager::Read);
    components.Register<DefaultEffect>("DefaultEffect", &DefaultEffect::Read);
    components.Register<DefaultEffectSubCell>("DefaultEffectSubCell");

    components.Register<ActivationAnimationWithTween>("ActivationAnimationWithTween",
                                                      &ActivationAnimationWithTween::Read);
    components.Register<BuildInAnimActivationAnimation>("BuildInAnimActivationAnimation",
                                                        &BuildInAnimActivationAnimation::Read);
    components.Register<CanvasActivationAnimation>("CanvasActivationAnimation",
                                                   &CanvasActivationAnimation::Read);
    components.Register<UIActivationWithAnimation>("UIActivationWithAnimation",
                                                   &UIActivationWithAnimation::Read);
    components.Register<AnimationButton>("AnimationButton", &AnimationButton::Read);
}

}  // namespace game
