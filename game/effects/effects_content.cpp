/*
 * Ties the type names written in content to the C++ classes of the effects module, and to the
 * readers that fill their authored fields. Data assets and components go into separate registries,
 * and the tween property names are bound last through the global bindings. An effect needs several
 * of these entries together: the manager, the list of kinds, the kind itself and the sub-cell its
 * pool spawns.
 */
#include "game/effects/effects_content.h"

#include "engine/anim/animation.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/data_asset_registry.h"
#include "engine/tween/tween_animation.h"
#include "game/effects/activation_animation_with_tween.h"
#include "game/effects/animation_button.h"
#include "game/effects/build_in_anim_activation_animation.h"
#include "game/effects/button_click_effect_script.h"
#include "game/effects/canvas_activation_animation.h"
#include "game/effects/default_effect.h"
#include "game/effects/drawing_properties.h"
#include "game/effects/effecter_data.h"
#include "game/effects/effecter_manager.h"
#include "game/effects/effecter_sub_cell_data.h"
#include "game/effects/find_item_effect.h"
#include "game/effects/particle_effect.h"
#include "game/effects/pool_manager.h"
#include "game/effects/talk_effect.h"
#include "game/effects/tip_item_effect.h"
#include "game/effects/ui_activation_with_animation.h"
#include "game/effects/wrong_effect.h"

namespace game {

void RegisterEffectsContent(engine::resources::ComponentRegistry& components,
                            engine::resources::DataAssetRegistry& dataAssets) {
    // The clip and tween animations the effect templates and panels are made with.
    engine::anim::RegisterAnimComponents(components);
    engine::tween::RegisterTweenComponents(components);

    // These are assets that components refer to; the manager's "data" field, for example, names an
    // EffecterData.
    dataAssets.Register<PoolManager>("PoolManager", &ReadPoolManager);
    // EffecterSubCellData adds no fields to PoolBaseData, so the lambda only accepts the derived
    // type and hands it to the base reader.
    dataAssets.Register<EffecterSubCellData>(
        "EffecterSubCellData",
        [](EffecterSubCellData& d, engine::resources::FieldReader& r) { ReadPoolBaseData(d, r); });
    dataAssets.Register<EffecterData>("EffecterData", &ReadEffecterData);

    // The name is the "type" value in content, so changing the string breaks authored objects even
    // though the code still builds.
    components.Register<EffecterManager>("EffecterManager", &EffecterManager::Read);
    // Each concrete kind needs its own entry, since the manager looks for the exact class on a
    // template and a registered base or subclass would not match.
    components.Register<DefaultEffect>("DefaultEffect", &DefaultEffect::Read);
    // Registered without a reader because the class declares no authored fields; if it gains one,
    // a reader has to be passed here.
    components.Register<DefaultEffectSubCell>("DefaultEffectSubCell");
    components.Register<FindItemEffect>("FindItemEffect", &FindItemEffect::Read);
    // The cell has its own reader because its ring sprite is required content, separate from the
    // base fields read for the kind.
    components.Register<FindItemEffectSubCell>("FindItemEffectSubCell", &FindItemEffectSubCell::Read);
    components.Register<WrongEffect>("WrongEffect", &WrongEffect::Read);
    components.Register<WrongEffectSubCell>("WrongEffectSubCell", &WrongEffectSubCell::Read);
    components.Register<TalkEffect>("TalkEffect", &TalkEffect::Read);
    components.Register<TalkEffectSubCell>("TalkEffectSubCell", &TalkEffectSubCell::Read);
    // The lower-case "s" in "subCell" is part of the registered name, and content must spell it
    // the same way.
    components.Register<TalkPopEffectsubCell>("TalkPopEffectsubCell");
    components.Register<TipItemEffect>("TipItemEffect", &TipItemEffect::Read);
    components.Register<TipItemEffectSubCell>("TipItemEffectSubCell", &TipItemEffectSubCell::Read);
    components.Register<ParticleEffect>("ParticleEffect", &ParticleEffect::Read);
    // Supplies the sorting group through which a shown record's layer and order are applied.
    components.Register<ParticleEffectSubCell>("ParticleEffectSubCell", &ParticleEffectSubCell::Read);

    components.Register<ActivationAnimationWithTween>("ActivationAnimationWithTween",
                                                      &ActivationAnimationWithTween::Read);
    components.Register<BuildInAnimActivationAnimation>("BuildInAnimActivationAnimation",
                                                        &BuildInAnimActivationAnimation::Read);
    components.Register<CanvasActivationAnimation>("CanvasActivationAnimation",
                                                   &CanvasActivationAnimation::Read);
    components.Register<UIActivationWithAnimation>("UIActivationWithAnimation",
                                                   &UIActivationWithAnimation::Read);
    components.Register<AnimationButton>("AnimationButton", &AnimationButton::Read);
    components.Register<ButtonClickEffectScript>("ButtonClickEffectScript", &ButtonClickEffectScript::Read);

    // The effects and animations tween these by name.
    RegisterDrawingProperties();
}

}  // namespace game
