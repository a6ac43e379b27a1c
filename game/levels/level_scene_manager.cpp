/*
 * Keeps the ordered level lists of the three chapters and turns a picked chapter into numbered,
 * linked levels. Asset references are first resolved into shared lists; loading a chapter then
 * numbers its enabled levels, binds their saved values and chains them, and the lookups and state
 * report read the result. The published catalogue and the selection scene's name live in
 * LevelsState::Current(). Instance() finds nothing until Init has run, and a level has no
 * meaningful index or link until its chapter is loaded.
 */
#include "game/levels/level_scene_manager.h"

#include "engine/core/log.h"
#include "game/levels/internal/levels_state.h"
#include "game/persistence/save_handler.h"

namespace game {

using engine::Log;

void LevelSceneManager::SetLevelSelectionSceneName(std::string name) {
    LevelsState::Current().levelSelectionScene = std::move(name);
}

const std::string& LevelSceneManager::LevelSelectionSceneName() {
    return LevelsState::Current().levelSelectionScene;
}

LevelSceneManager* LevelSceneManager::Instance() {
    // Checked first because LevelsState::Current() is only asked while a runtime exists. The
    // locked pointer is a temporary, so the raw result does not keep the catalogue alive.
    if (!engine::Runtime::HasCurrent()) return nullptr;
    return LevelsState::Current().manager.lock().get();
}

LevelSceneManager::~LevelSceneManager() = default;

void LevelSceneManager::Init() {
    Log::Trace("LevelSceneManager......");
    BindLists();
    LevelSceneInfo::WatchSceneEntries();
    // Made by the loader through make_shared; a catalogue made otherwise cannot publish itself.
    LevelsState::Current().manager = weak_from_this();
    // weak_from_this() is empty when no shared_ptr owns the object; Instance() then stays null
    // although the lists are bound.
    if (LevelsState::Current().manager.expired()) Log::Error("LevelSceneManager: not made as a shared asset");
}

void LevelSceneManager::OnReleaseFromMemory() {
    auto& state = LevelsState::Current();
    // Only the published catalogue withdraws itself, so releasing an older one leaves its
    // replacement in place.
    if (state.manager.lock().get() == this) state.manager.reset();
}

void LevelSceneManager::BindLists() {
    auto copy = [](const std::vector<engine::resources::AssetRef<LevelSceneInfo>>& refs,
                   std::vector<std::shared_ptr<LevelSceneInfo>>& out) {
        // Clearing first lets binding run again without duplicates. References that resolve to
        // nothing are dropped, so later entries move up.
        out.clear();
        for (auto& ref : refs)
            if (auto level = ref.Shared()) out.push_back(level);
    };
    copy(refs_KU, infoList_KU);
    copy(refs_KT, infoList_KT);
    copy(refs_KE, infoList_KE);
}

const std::vector<std::shared_ptr<LevelSceneInfo>>* LevelSceneManager::ListOf(std::int32_t kestValue) const {
    // The cases must match KestType's values, since callers cast the enum to reach them.
    switch (kestValue) {
        case 0:
            return &infoList_KT;
        case 1:
            return &infoList_KU;
        case 2:
            return &infoList_KE;
        default:
            return nullptr;
    }
}

void LevelSceneManager::LoadLevelSceneInfoList(KestType kestType) {
    LoadLevelSceneInfoList(static_cast<std::int32_t>(kestType));
}

void LevelSceneManager::LoadLevelSceneInfoList(std::int32_t kestValue) {
    currentKestList = static_cast<KestType>(kestValue);
    const auto* list = ListOf(kestValue);
    if (!list) return;
    // Number the enabled entries, then link each to the next enabled one: a disabled
    // entry between two levels is skipped, never linked to or unlocked.
    std::vector<LevelSceneInfo*> enabled;
    for (auto& level : *list)
        if (level && level->enable) enabled.push_back(level.get());
    // Indices count enabled levels, not list positions: for A, disabled B, C, A gets 0 and C gets
    // 1.
    for (size_t i = 0; i < enabled.size(); ++i) enabled[i]->InitState(static_cast<std::int32_t>(i));
    std::shared_ptr<LevelSceneInfo> next;
    // Walking backwards means the following enabled level is already known. With A, disabled B, C:
    // C gets null, B is skipped, A links to C. The last level's link is thereby reset on every
    // load.
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
        if (!*it || !(*it)->enable) continue;
        (*it)->nextLevelScene = next;
        next = *it;
    }
}

const std::vector<std::shared_ptr<LevelSceneInfo>>* LevelSceneManager::sceneInfos() const {
    return ListOf(static_cast<std::int32_t>(currentKestList));
}

std::int32_t LevelSceneManager::getLevelTotalCount(KestType kestType) const {
    return getLevelTotalCount(static_cast<std::int32_t>(kestType));
}

std::int32_t LevelSceneManager::getLevelTotalCount(std::int32_t kestValue) const {
    const auto* list = ListOf(kestValue);
    // Can exceed the number of valid indices: three entries with one disabled return 3, while
    // LevelIndex stops at 1.
    return list ? static_cast<std::int32_t>(list->size()) : 0;
}

std::shared_ptr<LevelSceneInfo> LevelSceneManager::FirstLevel(KestType kestType) const {
    if (const auto* list = ListOf(static_cast<std::int32_t>(kestType)))
        for (auto& level : *list)
            if (level && level->enable) return level;
    return nullptr;
}

std::int32_t LevelSceneManager::EnabledCount(KestType kestType) const {
    // && binds tighter than +=, so an entry adds 1 when it is present and enabled, otherwise 0.
    std::int32_t n = 0;
    if (const auto* list = ListOf(static_cast<std::int32_t>(kestType)))
        for (auto& level : *list) n += level && level->enable;
    return n;
}

std::shared_ptr<LevelSceneInfo> LevelSceneManager::LevelAt(KestType kestType, std::int32_t levelIndex) {
    const auto* list = ListOf(static_cast<std::int32_t>(kestType));
    if (!list) return nullptr;
    // Loading also changes currentKestList, so this lookup can switch the current chapter. The
    // null test must precede IsInitialized(), as a chapter may have no enabled level.
    if (currentKestList != kestType || !FirstLevel(kestType) || !FirstLevel(kestType)->IsInitialized())
        LoadLevelSceneInfoList(kestType);
    for (auto& level : *list)
        if (level && level->enable && level->LevelIndex == levelIndex && level->IsInitialized()) return level;
    return nullptr;
}

nlohmann::json LevelSceneManager::StateJson() const {
    nlohmann::json chapters = nlohmann::json::object();
    for (auto kest : {KestType::KestT, KestType::KestU, KestType::KestE}) {
        nlohmann::json levels = nlohmann::json::array();
        // Dereferenced without a check because ListOf returns a list for these three values.
        for (auto& level : *ListOf(static_cast<std::int32_t>(kest))) {
            if (!level) continue;
            nlohmann::json l = {{"name", level->Name()}, {"enable", level->enable}};
            // Bound levels report live values. Others fall back to the save store without being
            // initialized, so reporting changes no numbering; without a store they show just name
            // and enable.
            if (level->IsInitialized()) {
                l["levelIndex"] = level->LevelIndex;
                l["state"] = game::Name(level->State());
                l["progress"] = level->Progress();
                l["pluzz"] = level->Pluzz();
                l["next"] =
                    level->nextLevelScene ? nlohmann::json(level->nextLevelScene->Name()) : nlohmann::json();
            } else if (SaveHandler::IsInitialized()) {
                // A chapter not opened in this run: what the save store holds.
                l["state"] = game::Name(
                    static_cast<LevelSceneInfo::StateType>(SaveHandler::GetSystemData<std::int32_t>(
                        level->levelStateKey, static_cast<std::int32_t>(level->defaultState))));
                l["pluzz"] = SaveHandler::GetSystemData<std::int32_t>(level->PluzzKey(), 0);
            }
            levels.push_back(std::move(l));
        }
        chapters[game::Name(kest)] = std::move(levels);
    }
    return {{"chapters", chapters}, {"currentKestList", game::Name(currentKestList)}};
}

void ReadLevelSceneManager(LevelSceneManager& manager, engine::resources::FieldReader& reader) {
    // Fills the references only; the level lists stay empty until BindLists copies them.
    reader.Required("infoList_KU", manager.refs_KU)
        .Required("infoList_KT", manager.refs_KT)
        .Required("infoList_KE", manager.refs_KE);
}

}  // namespace game
