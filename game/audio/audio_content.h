#pragma once
// The content kinds of the sound module (the sound manager asset). Called once at
// start-up (and by the content checker).

namespace engine::resources {
class ComponentRegistry;
class DataAssetRegistry;
}  // namespace engine::resources

namespace game {

void RegisterAudioContent(engine::resources::ComponentRegistry& components,
                          engine::resources::DataAssetRegistry& dataAssets);

}  // namespace game
