#pragma once
// The content kinds of the effects module: the pool registry and its template lists, the
// effect manager and the effect kinds with their sub-cells, the activation animations and
// the animated buttons, with the engine's clip and tween animation kinds they use. Called
// once at start-up (and by the content checker), through the game's list of kinds.

namespace engine::resources {
class ComponentRegistry;
class DataAssetRegistry;
}  // namespace engine::resources

namespace game {

void RegisterEffectsContent(engine::resources::ComponentRegistry& components,
                            engine::resources::DataAssetRegistry& dataAssets);

}  // namespace game
