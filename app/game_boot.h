#pragma once
// Boots the game inside the program: registers every content kind, opens the content
// pack, starts the main-thread task queue and makes the one engine scene from the main
// scene template, whose scene root then starts the game on its own. Also the game's
// section of the state report.

#include <string>

#include <nlohmann/json.hpp>

namespace app {

// The template the engine scene is made from: its children become the scene's roots.
inline constexpr const char* kMainSceneAddress = "MainScene";
// The tutorial over the first level, placed under the main scene's MaskRoot.
inline constexpr const char* kTutorialAddress = "Tutorial";

// Drawing, interface and input: their content kinds, the fonts the content brings
// (before the build's copy), and the pointer event system. Before BootGame.
void PrepareEngineContent(const std::string& contentDir);

// A headless run ends with exit status 1 when the start-up fails or a scene cannot be
// loaded (instead of waiting behind the loading panel for ever).
bool BootGame(const std::string& contentDir, bool headless, std::string* error);

// Current scene with its state, the open panels under UiRoot and the loading panel.
nlohmann::json GameStateSection();

}  // namespace app
