#pragma once
// LevelSceneInfo: one level. It is a scene (entering it places the level's templates)
// with the level's own configuration and its saved state: Lock -> Unlock -> Doing ->
// Complete, never back. Entering, leaving and completing a level and unlocking the next
// one all go through it, and so do the texts of the level (built on entry from the
// chapter's language hub).
//
// Content (assets/levels/<Name>.json):
//   { "type": "LevelSceneInfo", "childAssetsKey": ["Level_KestE_01"], "relatedScenes": [],
//     "kestType": "KestE", "enable": true, "id": 201, "levelStateKey": "KestE_01_State",
//     "levelProgressKey": "KestE_01_Progress", "defaultState": "Lock", "LevelNameID": 2010000,
//     "Icon": "art/levels/kest_e_01/thumb.png", "旁白": "art/levels/kest_e_01/thumb.png",
//     "HideTag": false, "isMask": false, "levelMask": null, "isCircle": false, "isShake": false,
//     "showtalkpop": true, "levelStartTexInfo": 2010100,
//     "gameStartTalks": [ { "character": 4000003, "talk": 2012000 } ], "gameFinishTalks": [],
//     "gameTips": [ { "TipId": [2014000, 2014001] } ], "MlsIdList_Question": [2011000],
//     "PulzzCount": 1 }
// Every text id is checked against the chapter's hub (speakers against TalkName).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/resources/asset_ref.h"
#include "engine/resources/template_asset.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "game/assets/scene_info.h"
#include "game/assets/scene_management_system.h"
#include "game/persistence/player_data_mgr.h"
#include "game/persistence/save_object.h"
#include "game/startup/game_enum.h"

namespace game {

class LevelSceneInfo : public SceneInfo, public LevelSceneHooks {
  public:
    enum class StateType : std::int32_t { Lock = 0, Unlock = 1, Doing = 2, Complete = 3 };

    struct TalkInfo {
        std::int64_t character = 0;  // speaker's name, hub TalkName
        std::int64_t talk = 0;       // the line, chapter hub
        TalkInfo() = default;
        TalkInfo(std::int64_t _character, std::int64_t _talk) : character(_character), talk(_talk) {}
    };
    struct TalkString {
        std::string characterName;
        std::string talkContent;
        std::int64_t character = 0;  // the speaker's id in hub TalkName (picks the talk box's portrait)
    };
    struct TipInfo {
        std::vector<std::int64_t> TipId;  // one stage's tips, by the points' `point`
    };
    struct TipString {
        std::vector<std::string> TipTex;
    };

    // The key under which the selection list remembers the level to scroll to, followed
    // by the chapter's name.
    static constexpr const char* kScrollLevelIndexKey = "ScrollLevelIndexKey";

    // ---- configuration (content; read only)
    GameEnum::KestType kestType = GameEnum::KestType::KestE;
    bool enable = true;
    std::int64_t id = 0;
    std::string levelStateKey;
    std::string levelProgressKey;
    StateType defaultState = StateType::Lock;
    std::int64_t LevelNameID = 0;
    engine::SpritePtr Icon;
    engine::SpritePtr 旁白;
    bool HideTag = false;
    bool isMask = false;
    engine::resources::AssetRef<engine::resources::TemplateAsset> levelMask;
    bool isCircle = false;
    bool isShake = false;
    bool showtalkpop = false;
    std::int64_t levelStartTexInfo = 0;
    std::vector<TalkInfo> gameStartTalks;
    std::vector<TalkInfo> gameFinishTalks;
    std::vector<TipInfo> gameTips;
    std::vector<std::int64_t> MlsIdList_Question;
    std::int32_t PulzzCount = 0;

    // ---- texts built on entry
    std::vector<TalkString> gameStartTalkStrings;
    std::vector<TalkString> gameFinishTalkStrings;
    std::vector<TipString> gameTipString;
    std::vector<std::string> LevelQuestions;

    // ---- run-time links (set when the chapter is numbered)
    std::shared_ptr<LevelSceneInfo> nextLevelScene;
    std::int32_t LevelIndex = 0;

    LevelSceneInfo();
    ~LevelSceneInfo() override;

    // Binds the saved values and the place in the chapter (the catalogue calls it).
    void InitState(std::int32_t index);
    bool IsInitialized() const { return state_ != nullptr; }

    StateType State() const;
    bool IsLock() const { return State() == StateType::Lock; }
    bool IsUnlock() const { return State() == StateType::Unlock; }
    bool IsDoing() const { return State() == StateType::Doing; }
    bool IsComplete() const { return State() == StateType::Complete; }
    std::int32_t Progress() const;
    std::int32_t Pluzz() const;
    // The current value at once, then each new one; survives the progress being reset
    // on entry, so a subscriber made before the entry keeps hearing it.
    engine::rx::Observable<std::int32_t> OnProgressChange() const;
    engine::rx::Observable<std::int32_t> OnGetPluzz() const;

    // 5 for a level played before (Doing, Complete), 20 otherwise.
    std::int32_t getCostEnerge() const;

    // Enters the level. False when the scene system refused the entry (an instantiation
    // lock, a level without an entity): then nothing else happens (no Doing, no texts),
    // and a caller that charged energy must not keep it.
    bool EnterLevel() override;
    void EnterNextLevel() override;
    void ExitLevel();
    void Replay();
    bool LevelUnlock();
    void LevelComplete();
    void UpdateProgress();
    void GetPluzz();
    void ClearPuzzleState();
    void ResetLevelData(bool isFroce);
    void printState() const;

    // Loads the level's temp slot, then places the templates (only while it is current).
    void Instantiate() override;
    // Once per runtime (the catalogue's Init): entering another scene takes the last
    // placed level's map away.
    static void WatchSceneEntries();

    // ---- texts
    std::string GetLevelStringWithKestType(std::int64_t Id) const;
    std::string GetLevelName() const;
    std::string GetLevelStartText() const;
    std::string getTipsContent() const;
    void LoadLevelQuestion();
    void LoadLevelTalk();
    void LoadLevelTip();

    // The level's temp slot number (id as 32 bits).
    std::int32_t TempSlot() const { return static_cast<std::int32_t>(id); }
    std::string PluzzKey() const { return Name() + std::to_string(LevelNameID); }
    static std::string ScrollKey(GameEnum::KestType kestType);

    // The level as the player data's unlocking sees it.
    PlayerLevelLink& AsPlayerLevel() { return playerLink_; }

    // LevelSceneHooks
    std::int32_t LevelKestValue() const override { return static_cast<std::int32_t>(kestType); }
    std::int32_t LevelIndexValue() const override { return LevelIndex; }

  private:
    class PlayerLink : public PlayerLevelLink {
      public:
        explicit PlayerLink(LevelSceneInfo& level) : level_(level) {}
        GameEnum::KestType kestType() const override { return level_.kestType; }
        std::int32_t LevelIndex() const override { return level_.LevelIndex; }
        PlayerLevelLink* NextLevel() const override;
        void LevelUnlock() override { level_.LevelUnlock(); }
        std::int32_t LevelTotalCount() const override;

      private:
        LevelSceneInfo& level_;
    };

    void StoreScrollIndex() const;
    void BindProgress();
    void Require() const;

    std::unique_ptr<SaveObject<std::int32_t>> state_;
    std::unique_ptr<SaveObject<std::int32_t>> progress_;
    std::unique_ptr<SaveObject<std::int32_t>> pluzz_;
    engine::rx::Disposable progressForward_;
    engine::rx::Disposable pluzzForward_;
    std::shared_ptr<engine::rx::BehaviorSubject<std::int32_t>> progressChanged_;
    std::shared_ptr<engine::rx::BehaviorSubject<std::int32_t>> pluzzChanged_;
    engine::rx::CompositeDisposable cd;
    PlayerLink playerLink_{*this};
    // What the last placing put on screen, by template key.
    std::vector<std::pair<std::string, engine::Ref<engine::GameObject>>> placed_;
};

std::string Name(LevelSceneInfo::StateType state);

void ReadLevelSceneInfo(LevelSceneInfo& info, engine::resources::FieldReader& reader);

}  // namespace game

namespace engine {
template <>
struct EnumTraits<game::LevelSceneInfo::StateType> {
    using E = game::LevelSceneInfo::StateType;
    static constexpr std::pair<E, std::string_view> names[] = {
        {E::Lock, "Lock"}, {E::Unlock, "Unlock"}, {E::Doing, "Doing"}, {E::Complete, "Complete"}};
};
template <>
struct EnumTraits<game::GameEnum::KestType> {
    using E = game::GameEnum::KestType;
    static constexpr std::pair<E, std::string_view> names[] = {
        {E::KestT, "KestT"}, {E::KestU, "KestU"}, {E::KestE, "KestE"}};
};
}  // namespace engine
