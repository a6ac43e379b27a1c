#pragma once
// Script command for checking the phone's safe area:
//
//   dump-tappables FILE   writes every interface object a player could tap now (active,
//                         visible, let through by its canvas groups, with a press, click
//                         or drag handler) with its on-screen rectangle in screenshot
//                         pixels (origin at the top-left), and the safe rectangle:
//     {"screen":[540,960], "safe":{"left":..,"top":..,"right":..,"bottom":..},
//      "tappables":[{"path":"SceneRoot/UiRoot/...","left":..,"top":..,"right":..,"bottom":..,
//                    "scrolled":false}, ...]}
//   "scrolled" marks content of a strip or list that is dragged along (a carousel's next
//   card peeks in from beyond the edge by design).

#include "app/script_runner.h"

namespace app {

void RegisterSafeAreaCommands(ScriptRunner& script);

}  // namespace app
