#pragma once
// A folder's own detail: only game/startup may include it.
