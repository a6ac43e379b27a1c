// content_check: checks the content pack without starting the game. Modules and the
// game add their registration functions to the list below.
#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input_content.h"
#include "engine/render/render_content.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/ui_content.h"
#include "game/assets/transform_world_position_linker.h"
#include "game/audio/audio_content.h"
#include "game/effects/effects_content.h"
#include "tools/content_check/content_checker.h"

using engine::tools::ContentChecker;

int main(int argc, char** argv) {
    return engine::tools::ContentCheckMain(
        argc, argv,
        {
            [](ContentChecker& c) {
                engine::tween::RegisterTweenComponents(c.Components());
                engine::anim::RegisterAnimComponents(c.Components());
                engine::audio::RegisterAudioComponents(c.Components());
                engine::RegisterRenderComponents(c.Components());
                engine::ui::RegisterUiComponents(c.Components());
                engine::RegisterInputComponents(c.Components());
            },
            [](ContentChecker& c) { game::RegisterAudioContent(c.Components(), c.DataAssets()); },
            [](ContentChecker& c) { game::RegisterEffectsContent(c.Components(), c.DataAssets()); },
            [](ContentChecker& c) { game::RegisterTransformWorldPositionLinker(c.Components()); },
        });
}
