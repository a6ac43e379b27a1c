#pragma once
// The folder itself may use its internal headers.
#include "game/startup/internal/queue.h"
