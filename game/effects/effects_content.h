#pragma once
// The content kinds of the effects module: the pool registry and its template lists, the
// effect manager and the effect kinds with their sub-cells, the activation animations and
// the animated buttons. Called once at start-up (and by the content checker).

namespace engine::resources {
class ComponentRegistry;
class DataAssetRegistry;
}  // namespace engine::resources

namespace game {

void RegisterEffectsContent(engine::resources::ComponentRegistry& components,
                            engine::resources::DataAssetRegistry& dataAssets);

}  // namespace game
