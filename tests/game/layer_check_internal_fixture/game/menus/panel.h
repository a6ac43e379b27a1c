#pragma once
// A folder above may include the folder's public headers, never its internal ones.
#include "game/startup/bases.h"
#include "game/startup/internal/queue.h"
