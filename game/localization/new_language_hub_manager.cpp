/*
 * Keeps one process-wide pointer to the manager that last ran Init, and answers text lookups by
 * choosing the first hub of a type and passing it the id.
 */
#include "game/localization/new_language_hub_manager.h"

#include "engine/core/log.h"
#include "game/localization/text_fallbacks.h"

namespace game {
namespace {
NewLanguageHubManager* gInstance = nullptr;
}

NewLanguageHubManager::~NewLanguageHubManager() {
    // Another manager may have taken over through its own Init, and destroying this one must not
    // unset that.
    if (gInstance == this) gInstance = nullptr;
}

void NewLanguageHubManager::Init() {
    engine::Log::Info("NewLanguageHubManager.init");
    gInstance = this;
}

NewLanguageHubManager* NewLanguageHubManager::Instance() {
    return gInstance;
}

const NewLanguageTableHub* NewLanguageHubManager::FirstHub(GameEnum::LanguageHubType hubType) const {
    for (const auto& hub : languageHubs)
        if (hub && hub->hubType == hubType) return hub.Get();
    return nullptr;
}

std::string NewLanguageHubManager::GetString(GameEnum::LanguageHubType hubType, std::int64_t id) const {
    // An id this hub lacks is not sought in a second hub of the same type.
    if (const NewLanguageTableHub* hub = FirstHub(hubType)) return hub->GetString(id);
    engine::Log::Error("NewLanguageHubManager: no language hub of type " + game::Name(hubType) + " (id " +
                       std::to_string(id) + ")");
    return std::string(kLookupFailedText);
}

}  // namespace game
