#pragma once
// The text field a text provider fills: the interface Text on the provider's own object.

#include <string>

#include "engine/core/component.h"

namespace game {

// Writes `text` into the Text next to `provider`; an object without one is a template
// mistake, logged with the object's name.
void ShowInTextField(const engine::Component& provider, const std::string& text);

}  // namespace game
