#pragma once
// Everything the game's own pack is made of, for checking it whole: the language kinds
// and checks, the interface components and the services' kinds. Modules that bring new
// kinds to the pack add their registration here.

#include "tools/content_check/content_checker.h"

namespace engine::tools {

void RegisterGameKinds(ContentChecker& checker);

}  // namespace engine::tools
