/*
 * Prepares a content checker to read and check the game's own pack. Component kinds reach the
 * checker's registry in two steps, first the engine's by way of the global registry and then the
 * game's directly. The check added at the end turns the issues a game registry finds in itself
 * into errors at a file and a JSON path.
 */
#include "tools/content_check/game_checks.h"

#include "app/game_kinds.h"
#include "engine/input/input_content.h"
#include "engine/render/render_content.h"
#include "engine/resources/component_registry.h"
#include "engine/ui/ui_content.h"
#include "game/boot/game_manager.h"
#include "tools/content_check/content_checker.h"

namespace app {

void RegisterGameChecks(engine::tools::ContentChecker& checker) {
    // The engine's drawing, interface and input kinds register globally; the checker
    // reads with registries of its own, so it takes them over from there.
    engine::RegisterRenderComponents();
    engine::ui::RegisterUiComponents();
    engine::RegisterInputComponents();
    auto& global = engine::resources::ComponentRegistry::Global();
    for (auto& name : global.Names()) checker.Components().Add(*global.Find(name));
    RegisterGameKinds(checker.Components(), checker.DataAssets());
    checker.AddCheck("game registry", [](engine::tools::CheckContext& c) {
        c.ForEach<game::GameManager>([&](const std::string&, const game::GameManager& registry) {
            // Gives the registry's validation a view of the assets this run holds; an address that
            // is not among them yields null, not an error.
            auto loaded = [&](const std::string& address) -> const engine::Asset* {
                auto it = c.Assets().find(address);
                return it == c.Assets().end() ? nullptr : it->second.get();
            };
            for (auto& issue : registry.Validate(c.Pack(), loaded))
                c.Error(engine::resources::JsonPath(c.FileOf(issue.address), issue.path), issue.message);
        });
    });
}

}  // namespace app
