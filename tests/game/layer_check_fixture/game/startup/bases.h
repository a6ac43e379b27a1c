#pragma once
// A base folder reaching up into a menu: the layer check must refuse it.
#include "game/menus/panel.h"
