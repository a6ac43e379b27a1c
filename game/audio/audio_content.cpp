/*
 * Registers the sound module's components and its data asset with the two registries, so that
 * content can refer to them by type name.
 */
#include "game/audio/audio_content.h"

#include "engine/audio/audio_source.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/data_asset_registry.h"
#include "game/audio/sound_manager.h"
#include "game/audio/vibration_controller.h"

namespace game {

void RegisterAudioContent(engine::resources::ComponentRegistry& components,
                          engine::resources::DataAssetRegistry& dataAssets) {
    engine::audio::RegisterAudioComponents(components);
    // ReadSoundManager also checks the volumes, save keys and ids.
    dataAssets.Register<SoundManager>("SoundManager", &ReadSoundManager);
    components.Register<VibrationController>("VibrationController");
}

}  // namespace game
