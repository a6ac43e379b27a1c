/*
 * Runs an asset's Init() when it is loaded and logs a failure under the asset's name before
 * passing the same exception on.
 */
#include "game/startup/scriptable_asset.h"

#include <exception>
#include <string>

#include "engine/core/log.h"

namespace game {

void DataAsset_Init::OnLoadToMemory() {
    try {
        Init();
    } catch (const std::exception& e) {
        engine::Log::Error(Name());
        engine::Log::Error(e.what());
        throw;
    } catch (...) {
        engine::Log::Error(Name());
        engine::Log::Error("unknown error");
        throw;
    }
}

}  // namespace game
