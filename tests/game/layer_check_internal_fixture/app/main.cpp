// The program may include the game's public headers, never a folder's internal ones.
#include "game/menus/panel.h"
#include "game/startup/internal/queue.h"
