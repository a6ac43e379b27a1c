/*
 * Carries a level from its content through entry, play and exit, and keeps its saved state,
 * progress and puzzle count. InitState has to come first: it creates the save objects, and without
 * it the getters give defaults and EnterLevel refuses. Progress is rebuilt on entry and replay, so
 * listeners subscribe to subjects that outlive the save objects, and values are forwarded to them.
 * Instantiate records what the level placed, and the scene-entry hook uses that record to clear it
 * away when another scene is entered.
 */
#include "game/levels/level_scene_info.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/render_content.h"
#include "engine/rx/scheduler.h"
#include "engine/storage/preferences.h"
#include "game/assets/prefab_asset.h"
#include "game/levels/camera_controller.h"
#include "game/levels/internal/levels_state.h"
#include "game/levels/level_scene_manager.h"
#include "game/levels/single_level_controller.h"
#include "game/localization/language_enum_traits.h"
#include "game/localization/new_language_hub_manager.h"
#include "game/localization/text_id_ledger.h"
#include "game/persistence/save_handler.h"
#include "game/persistence/stats_manager.h"

namespace game {

using engine::Log;
using engine::resources::FieldReader;
using engine::resources::Json;
using engine::resources::JsonPath;
using engine::resources::ReadContext;

std::string Name(LevelSceneInfo::StateType state) {
    // A value with no name in the enum, as a save might hold, is written as its number.
    const auto name = engine::EnumName(state);
    return name.empty() ? std::to_string(static_cast<std::int32_t>(state)) : std::string(name);
}

// The subjects exist from the start with the value 0, so a listener can subscribe before the level
// is numbered.
LevelSceneInfo::LevelSceneInfo()
    : progressChanged_(std::make_shared<engine::rx::BehaviorSubject<std::int32_t>>(0)),
      pluzzChanged_(std::make_shared<engine::rx::BehaviorSubject<std::int32_t>>(0)) {}

LevelSceneInfo::~LevelSceneInfo() {
    progressForward_.Dispose();
    pluzzForward_.Dispose();
    cd.Dispose();
}

// Can be called again when the chapter is renumbered: the save objects are replaced and the old
// forwards are dropped, so a change does not reach listeners twice. A level with no saved state
// starts from defaultState.
void LevelSceneInfo::InitState(std::int32_t index) {
    LevelIndex = index;
    state_ = std::make_unique<SaveObject<std::int32_t>>(levelStateKey,
                                                        static_cast<std::int32_t>(defaultState), true);
    progress_ = std::make_unique<SaveObject<std::int32_t>>(levelProgressKey, 0, false, 0);
    pluzz_ = std::make_unique<SaveObject<std::int32_t>>(PluzzKey(), 0, true);
    BindProgress();
    pluzzForward_.Dispose();
    // The forward holds the subject weakly, so a subscription that lasts longer than the level
    // does not keep the subject alive.
    std::weak_ptr<engine::rx::BehaviorSubject<std::int32_t>> pluzzSubject = pluzzChanged_;
    pluzzForward_ = pluzz_->OnValueChange().Subscribe([pluzzSubject](const std::int32_t& v) {
        if (auto s = pluzzSubject.lock()) s->OnNext(v);
    });
    // The catalogue links the chapter's enabled levels to each other after numbering.
    nextLevelScene.reset();
}

// Must follow each replacement of progress_, because the earlier subscription listens to the old
// save object and would miss changes of the new one.
void LevelSceneInfo::BindProgress() {
    progressForward_.Dispose();
    std::weak_ptr<engine::rx::BehaviorSubject<std::int32_t>> subject = progressChanged_;
    progressForward_ = progress_->OnValueChange().Subscribe([subject](const std::int32_t& v) {
        if (auto s = subject.lock()) s->OnNext(v);
    });
}

LevelSceneInfo::StateType LevelSceneInfo::State() const {
    // Before numbering there is no save object, and the state from the content answers instead.
    return state_ ? static_cast<StateType>(state_->Value()) : defaultState;
}
std::int32_t LevelSceneInfo::Progress() const {
    return progress_ ? progress_->Value() : 0;
}
std::int32_t LevelSceneInfo::Pluzz() const {
    return pluzz_ ? pluzz_->Value() : 0;
}

engine::rx::Observable<std::int32_t> LevelSceneInfo::OnProgressChange() const {
    // Equal values in a row reach the listener once: 0, 1, 1, 2 arrives as 0, 1, 2.
    return progressChanged_->AsObservable().DistinctUntilChanged();
}
engine::rx::Observable<std::int32_t> LevelSceneInfo::OnGetPluzz() const {
    return pluzzChanged_->AsObservable().DistinctUntilChanged();
}

// Has to be asked before EnterLevel, which marks an uncompleted level as Doing: a new level
// answers 20 before entry and 5 after it.
std::int32_t LevelSceneInfo::getCostEnerge() const {
    return IsDoing() || IsComplete() ? 5 : 20;
}

void LevelSceneInfo::Require() const {
    if (!state_) throw std::logic_error("level '" + Name() + "' was used before its chapter was numbered");
}

// The chapter's name is part of the key, so each chapter remembers its own scroll position.
std::string LevelSceneInfo::ScrollKey(GameEnum::KestType kestType) {
    return std::string(kScrollLevelIndexKey) + game::Name(kestType);
}

void LevelSceneInfo::StoreScrollIndex() const {
    auto& prefs = engine::Preferences::Current();
    prefs.SetInt(ScrollKey(kestType), LevelIndex);
    prefs.Save();
}

// Returns false before the level's saved data or texts are touched, whether the level is not
// numbered or the scene system refuses it. Once the scene is accepted, the texts are loaded, the
// progress is reset, the scroll position is stored and the state is written, in that order.
bool LevelSceneInfo::EnterLevel() {
    Log::Trace("LevelSceneInfo.EnterLevel");
    if (!state_) {
        // A level outside the numbered chapter has no saved values to write to.
        Log::Error("level '" + Name() +
                   "' cannot be entered: its chapter has not been numbered (or it is disabled)");
        return false;
    }
    // The old level's camera stops before the new map is placed, so the new map's start
    // is the last word.
    if (auto* camera = CameraController::Instance()) camera->StopCameraCtrl();
    auto self = std::static_pointer_cast<LevelSceneInfo>(shared_from_this());
    if (!SceneManagementSystem::EnterScene(self)) {
        Log::Warning("level '" + Name() + "' was not entered: the scene system refused it");
        return false;
    }
    SceneManagementSystem::tongjiLevel(*this, "start");
    Log::Trace("LevelSceneInfo.EnterLevel2");
    LoadLevelQuestion();
    Log::Trace("LevelSceneInfo.EnterLevel3");
    LoadLevelTalk();
    Log::Trace("LevelSceneInfo.EnterLevel4");
    // For a chapter other than these two the tips are not loaded, so getTipsContent finds no entry
    // and returns an empty text.
    if (kestType == GameEnum::KestType::KestT || kestType == GameEnum::KestType::KestE) LoadLevelTip();
    Log::Trace("LevelSceneInfo.EnterLevel5");
    // Forced, so a level left halfway also starts again from stage 0.
    ResetLevelData(true);
    Log::Trace("LevelSceneInfo.EnterLevel6");
    StoreScrollIndex();
    Log::Trace("LevelSceneInfo.EnterLevel7");
    // A completed level stays Complete when it is played again; marking it Doing would lose the
    // completion.
    if (!IsComplete()) state_->SetValue(static_cast<std::int32_t>(StateType::Doing), true);
    return true;
}

void LevelSceneInfo::EnterNextLevel() {
    // The last level of a chapter has no next one, and the call then does nothing. A refused entry
    // is not reported to the caller here.
    if (nextLevelScene) nextLevelScene->EnterLevel();
}

// The exit call and the camera stop come before the name check, so they happen even when there is
// no scene to go to.
void LevelSceneInfo::ExitLevel() {
    SceneManagementSystem::exitLevel();
    if (auto* camera = CameraController::Instance()) camera->StopCameraCtrl();
    const std::string& selection = LevelSceneManager::LevelSelectionSceneName();
    if (selection.empty()) {
        Log::Error("LevelSceneInfo.ExitLevel: no level selection scene has been named, nowhere to go");
        return;
    }
    SceneManagementSystem::EnterScene(selection, LoadingPanelType::Normal);
}

// Enters the scene again directly and not through EnterLevel, so the texts, the scroll position
// and the saved state stay as they are and just the progress is reset.
void LevelSceneInfo::Replay() {
    ResetLevelData(true);
    if (auto* camera = CameraController::Instance()) camera->StopCameraCtrl();
    // Drops a replay still waiting for its frame, so two calls within one frame enter the scene
    // once.
    cd.Clear();
    // Held weakly: if the level is freed before the next frame, the lock gives null and nothing is
    // entered.
    std::weak_ptr<AddressableAssetGroup> weak = shared_from_this();
    engine::rx::NextFrame()
        .Subscribe([weak](const engine::rx::Unit&) {
            if (auto self = std::static_pointer_cast<SceneInfo>(weak.lock()))
                SceneManagementSystem::EnterScene(self);
        })
        .AddTo(cd);
}

bool LevelSceneInfo::LevelUnlock() {
    if (!state_) {
        Log::Error("level '" + Name() + "' cannot be unlocked: its chapter has not been numbered");
        return false;
    }
    // Just a locked level can change here, so a call on one that is being played or is complete
    // cannot set it back to Unlock. The result tells the caller whether this call did the
    // unlocking.
    if (!IsLock()) return false;
    state_->SetValue(static_cast<std::int32_t>(StateType::Unlock), true);
    StoreScrollIndex();
    return true;
}

void LevelSceneInfo::LevelComplete() {
    Require();
    // Completing a level also ends the player's first-entry state. IsInitialized is tested first,
    // so the flag is not read before the statistics are ready.
    if (StatsManager::IsInitialized() && StatsManager::FirstEnterGame())
        StatsManager::firstEnterGame().SetValue(false, true);
    state_->SetValue(static_cast<std::int32_t>(StateType::Complete), true);
}

void LevelSceneInfo::UpdateProgress() {
    Require();
    // The value is not capped at the number of stages, so code that uses it as an index must check
    // the range, as getTipsContent does.
    progress_->SetValue(progress_->Value() + 1, true);
}

void LevelSceneInfo::GetPluzz() {
    Require();
    pluzz_->SetValue(pluzz_->Value() + 1, true);
}

void LevelSceneInfo::ClearPuzzleState() {
    Require();
    pluzz_->SetValue(0, true);
}

// Without isFroce just a completed level is reset. The level's temporary table is deleted first
// and progress_ is then built anew with the default 0, since the old object would still hold the
// earlier value. The state and the puzzle count are not changed.
void LevelSceneInfo::ResetLevelData(bool isFroce) {
    if (!IsComplete() && !isFroce) return;
    SaveHandler::DeleteTempDataTable(TempSlot());
    progress_ = std::make_unique<SaveObject<std::int32_t>>(levelProgressKey, 0, false, 0);
    BindProgress();
}

void LevelSceneInfo::printState() const {
    Log::Info("state.Value:" + std::to_string(static_cast<std::int32_t>(State())));
}

void LevelSceneInfo::Instantiate() {
    // The scene system places a scene again once its loading has finished; a level left
    // before that must not come back behind the scene that replaced it.
    if (SceneManagementSystem::CurrentScene().get() != this) {
        Log::Trace("LevelSceneInfo.Instantiate: '" + Name() + "' is no longer current");
        return;
    }
    // The temporary data is loaded before the objects are placed, so it is already there when the
    // template's components wake.
    SaveHandler::LoadTempData(TempSlot());
    SceneInfo::Instantiate();
    // Rebuilt at each placement from the templates that really have an object; the key is kept
    // beside it so the scene-entry hook can compare it with the next scene's list.
    placed_.clear();
    for (auto& ad : GetChildAssets())
        if (auto record = std::dynamic_pointer_cast<PrefabAsset::PrefabAssetData>(ad);
            record && record->target)
            if (auto* object = record->target->instantiatedObject())
                placed_.emplace_back(record->Key, object);
    LevelsState::Current().placedLevel = std::static_pointer_cast<LevelSceneInfo>(shared_from_this());
}

void LevelSceneInfo::WatchSceneEntries() {
    auto& state = LevelsState::Current();
    // entryCallback is 0 until the hook is installed, so repeated calls leave a single hook per
    // runtime.
    if (state.entryCallback) return;
    // The scene system takes a left scene's objects down through its templates' records,
    // which a template released and loaded again in between no longer knows: a level's
    // map could stay behind the next scene. Every entry of another scene takes down what
    // the last placed level put on screen, except templates the new scene uses too.
    state.entryCallback = SceneManagementSystem::AddSceneEntryCallback([](SceneInfo& entered) {
        auto& s = LevelsState::Current();
        auto placed = s.placedLevel.lock();
        // Entering the same level again, as Replay does, leaves its objects alone here.
        if (!placed || placed.get() == &entered) return;
        s.placedLevel.reset();
        // If the level placed templates A and B and the entered scene also lists B, just A is
        // destroyed. An object the scene system has already taken down gives null and is skipped.
        for (auto& [key, object] : placed->placed_) {
            const auto& keep = entered.childAssetsKey;
            if (std::find(keep.begin(), keep.end(), key) != keep.end()) continue;
            if (auto* o = object.Get()) engine::Destroy(o);
        }
        placed->placed_.clear();
    });
}

PlayerLevelLink* LevelSceneInfo::PlayerLink::NextLevel() const {
    // Points into the next level itself, so the link is valid for as long as that level lives.
    return level_.nextLevelScene ? &level_.nextLevelScene->playerLink_ : nullptr;
}

std::int32_t LevelSceneInfo::PlayerLink::LevelTotalCount() const {
    // The levels a player can reach: disabled entries are not counted, as they are not numbered.
    auto* catalogue = LevelSceneManager::Instance();
    return catalogue ? catalogue->EnabledCount(level_.kestType) : 0;
}

// ---- texts

std::string LevelSceneInfo::GetLevelStringWithKestType(std::int64_t Id) const {
    GameEnum::LanguageHubType hub;
    // Each chapter has its texts in its own hub. A kestType outside these three gives an empty
    // text without a log entry, while a missing hub manager gives an empty text and an error.
    switch (kestType) {
        case GameEnum::KestType::KestT:
            hub = GameEnum::LanguageHubType::KestT;
            break;
        case GameEnum::KestType::KestU:
            hub = GameEnum::LanguageHubType::KestU;
            break;
        case GameEnum::KestType::KestE:
            hub = GameEnum::LanguageHubType::KestE;
            break;
        default:
            return {};
    }
    auto* hubs = NewLanguageHubManager::Instance();
    if (!hubs) {
        Log::Error("level '" + Name() + "': no language hubs for text " + std::to_string(Id));
        return {};
    }
    return hubs->GetString(hub, Id);
}

std::string LevelSceneInfo::GetLevelName() const {
    return GetLevelStringWithKestType(LevelNameID);
}
std::string LevelSceneInfo::GetLevelStartText() const {
    return GetLevelStringWithKestType(levelStartTexInfo);
}

void LevelSceneInfo::LoadLevelQuestion() {
    Log::Trace("LevelSceneInfo.LoadLevelQuestion");
    // Emptied first, because the list is filled again on each entry and would otherwise grow with
    // repeated questions.
    LevelQuestions.clear();
    for (auto questionId : MlsIdList_Question)
        LevelQuestions.push_back(GetLevelStringWithKestType(questionId));
}

void LevelSceneInfo::LoadLevelTalk() {
    // Speaker names come from the TalkName hub shared by the chapters, the spoken lines from the
    // chapter's own hub. Without a hub manager the name is empty and the line is still added.
    auto speaker = [](std::int64_t characterId) {
        auto* hubs = NewLanguageHubManager::Instance();
        return hubs ? hubs->GetString(GameEnum::LanguageHubType::TalkName, characterId) : std::string();
    };
    gameStartTalkStrings.clear();
    gameFinishTalkStrings.clear();
    for (auto& t : gameStartTalks)
        gameStartTalkStrings.push_back(
            {speaker(t.character), GetLevelStringWithKestType(t.talk), t.character});
    for (auto& t : gameFinishTalks)
        gameFinishTalkStrings.push_back(
            {speaker(t.character), GetLevelStringWithKestType(t.talk), t.character});
}

void LevelSceneInfo::LoadLevelTip() {
    gameTipString.clear();
    for (auto& tip : gameTips) {
        // One entry is added per stage even if its texts are empty, because getTipsContent uses
        // the progress as the position in this list.
        TipString s;
        for (auto tipId : tip.TipId) s.TipTex.push_back(GetLevelStringWithKestType(tipId));
        gameTipString.push_back(std::move(s));
    }
}

// Progress picks the stage's tips and the current step index picks the text: progress 1 and index
// 2 give the third text of the second entry. Both are checked, since progress can equal the number
// of entries after the last stage; the answer is then empty.
std::string LevelSceneInfo::getTipsContent() const {
    const std::int32_t p = Progress();
    if (p < 0 || p >= static_cast<std::int32_t>(gameTipString.size())) return {};
    const auto& texts = gameTipString[static_cast<size_t>(p)].TipTex;
    const std::int32_t i = SingleLevelController::Instance().getCurrentStepIndex(p);
    if (i < 0 || i >= static_cast<std::int32_t>(texts.size())) return {};
    return texts[static_cast<size_t>(i)];
}

// ---- content

namespace {

// Relies on both enums giving a chapter the same number. GetLevelStringWithKestType maps by name
// instead, so a new chapter has to be added there and numbered alike here.
GameEnum::LanguageHubType HubOf(GameEnum::KestType kest) {
    return static_cast<GameEnum::LanguageHubType>(static_cast<std::int32_t>(kest));
}

void ReadTalks(FieldReader& r, std::string_view field, std::vector<LevelSceneInfo::TalkInfo>& out,
               GameEnum::LanguageHubType hub) {
    // An absent field leaves the list as it was; a present one replaces it entirely.
    if (!r.Has(field)) return;
    const Json* list = r.Raw(field);
    if (!list || !list->is_array()) {
        r.Fail(field, "expected a list of {character, talk}");
        return;
    }
    out.clear();
    for (size_t i = 0; i < list->size(); ++i) {
        // The element's index becomes part of the path, so a message about the third talk points
        // at gameStartTalks, index 2.
        FieldReader tr((*list)[i], r.At() / std::string(field) / i, r.Context());
        LevelSceneInfo::TalkInfo t;
        // The ids are tied to the same hubs that LoadLevelTalk reads from later: TalkName for the
        // speaker, the chapter's hub for the line.
        RequiredTextId(tr, "character", t.character, TextStore::InHub(GameEnum::LanguageHubType::TalkName));
        RequiredTextId(tr, "talk", t.talk, TextStore::InHub(hub));
        tr.Finish();
        out.push_back(t);
    }
}

void ReadTips(FieldReader& r, std::vector<LevelSceneInfo::TipInfo>& out, GameEnum::LanguageHubType hub) {
    if (!r.Has("gameTips")) return;
    const Json* list = r.Raw("gameTips");
    if (!list || !list->is_array()) {
        r.Fail("gameTips", "expected a list of {TipId: [...]}");
        return;
    }
    out.clear();
    for (size_t i = 0; i < list->size(); ++i) {
        FieldReader tr((*list)[i], r.At() / "gameTips" / i, r.Context());
        LevelSceneInfo::TipInfo tip;
        // A tip entry holds a list of ids, one for each step index that getTipsContent may ask for
        // within the stage.
        RequiredTextIds(tr, "TipId", tip.TipId, TextStore::InHub(hub));
        tr.Finish();
        out.push_back(std::move(tip));
    }
}

}  // namespace

void ReadLevelSceneInfo(LevelSceneInfo& info, FieldReader& r) {
    ReadSceneInfo(info, r);
    r.Required("kestType", info.kestType).Optional("enable", info.enable).Required("id", info.id);
    r.Required("levelStateKey", info.levelStateKey).Required("levelProgressKey", info.levelProgressKey);
    r.Optional("defaultState", info.defaultState);
    // kestType must have been read by now, because the text ids below are looked up in the hub
    // derived from it.
    const auto hub = HubOf(info.kestType);
    RequiredTextId(r, "LevelNameID", info.LevelNameID, TextStore::InHub(hub));
    r.Optional("Icon", info.Icon).Optional("旁白", info.旁白);
    r.Optional("HideTag", info.HideTag).Optional("isMask", info.isMask).Optional("levelMask", info.levelMask);
    r.Optional("isCircle", info.isCircle)
        .Optional("isShake", info.isShake)
        .Optional("showtalkpop", info.showtalkpop);
    RequiredTextId(r, "levelStartTexInfo", info.levelStartTexInfo, TextStore::InHub(hub));
    ReadTalks(r, "gameStartTalks", info.gameStartTalks, hub);
    ReadTalks(r, "gameFinishTalks", info.gameFinishTalks, hub);
    ReadTips(r, info.gameTips, hub);
    RequiredTextIds(r, "MlsIdList_Question", info.MlsIdList_Question, TextStore::InHub(hub));
    r.Optional("PulzzCount", info.PulzzCount);
    // Tested just when the field is present, so a missing key is not reported a second time as an
    // empty one.
    if (r.Has("levelStateKey") && info.levelStateKey.empty())
        r.Fail("levelStateKey", "a save key cannot be empty");
    if (r.Has("levelProgressKey") && info.levelProgressKey.empty())
        r.Fail("levelProgressKey", "a save key cannot be empty");
    if (info.PulzzCount < 0) r.Fail("PulzzCount", "cannot be negative");
    // The content's id is wider than the slot, so 2147483647 passes and 2147483648 fails here
    // instead of being cut down to another level's slot.
    if (info.id < INT32_MIN || info.id > INT32_MAX)
        r.Fail("id", "the level's id is also its 32-bit save slot");
}

}  // namespace game
