#pragma once
#include "game/startup/bases.h"
