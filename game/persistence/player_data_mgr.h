#pragma once
// The player's resources and chapter records: energy (spent to enter levels, refilled by
// one point every 90 seconds of the host's clock), tips, puzzle pieces, and one record
// per chapter. It also decides, when a level is finished, which chapters and which next
// level open.
//
// PlayerDataMgr is a data asset: its save keys come from content (ReadPlayerDataMgr).
// Init() creates the saved values and publishes the asset as the runtime's Instance().
//
// Energy is never stored as a moving number. What is stored is the energy at the last
// change and the host-clock second at which it will be full; the current energy is
// worked out from the clock whenever something asks or changes it, so points recovered
// while the game was closed are there when it opens again. The host's clock only counts
// forward here: when the host reports an earlier time than one already seen, recovery
// waits until the clock has caught up, and energy never drops because of it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/asset.h"
#include "engine/rx/observable.h"
#include "game/persistence/save_object.h"
#include "game/startup/game_enum.h"

namespace engine::resources {
class FieldReader;
}

namespace game {

// A chapter's card on the start panel, saved as one JSON object.
struct HomeLevelInfo {
    std::int32_t Progress = 0;  // percentage of the chapter's levels unlocked, 0–100
    bool isLike = false;
    bool isUnLock = false;
    bool operator==(const HomeLevelInfo&) const = default;
};
void to_json(nlohmann::json& j, const HomeLevelInfo& value);
// Strict: each field must be present with its own kind, else the saved value is unreadable.
void from_json(const nlohmann::json& j, HomeLevelInfo& value);

// What the player data needs of one level of the catalogue; the catalogue's levels
// implement it.
class PlayerLevelLink {
  public:
    virtual ~PlayerLevelLink() = default;
    virtual GameEnum::KestType kestType() const = 0;
    virtual std::int32_t LevelIndex() const = 0;
    // The next level of the same chapter, or null after the last one.
    virtual PlayerLevelLink* NextLevel() const = 0;
    virtual void LevelUnlock() = 0;
    // How many levels this level's chapter has.
    virtual std::int32_t LevelTotalCount() const = 0;
};

// The host's clock as the energy timer reads it.
class HostClockSource {
  public:
    virtual ~HostClockSource() = default;
    // Whole seconds of the host's clock; 0 while the host has not reported it.
    virtual std::int64_t getCurrentTotalSec() const = 0;
};

// The clock of this runtime (the network-check bridge registers itself; null: none).
void SetHostClockSource(const HostClockSource* source);
const HostClockSource* CurrentHostClockSource();

class PlayerDataMgr : public engine::Asset {
  public:
    static constexpr std::int32_t MAXEnerge = 100;
    static constexpr std::int32_t kResumeSecPerPoint = 90;
    // The host-clock second at which energy is full. Seconds need 64 bits (a 32-bit count
    // of seconds ends in 2038), the preference store keeps 32-bit numbers: the key holds
    // the low half and the key + "_High" the high half, written together in one file
    // write. A lone key without its high half is a 32-bit value from an older save.
    static constexpr const char* ResumeEnergeSecTimeKey = "ResumeEnergeSecTimeKey";
    // The latest host-clock second the energy timer has seen (same two-half storage).
    static constexpr const char* EnergeClockSeenSecKey = "EnergeClockSeenSecKey";

    // Save keys of the system table and the tips a new player starts with (content data).
    std::string TipsCountId;
    std::string EnergeId;
    std::string PuzzleId;
    std::string LevelHomeInfoId_KT;
    std::string LevelHomeInfoId_KE;
    std::string LevelHomeInfoId_KU;
    std::int32_t DefaultTipCount = 0;

    PlayerDataMgr();
    ~PlayerDataMgr() override;

    // The runtime's player data, set by Init (null before).
    static PlayerDataMgr* Instance();

    // Needs SaveHandler.Initialize and StatsManager.Initialize first. Also adds the
    // "player" section of the state report.
    void Init();
    bool IsInitialized() const { return energecount_ != nullptr; }

    std::int32_t EnergeCount() const;
    std::int32_t TipCount() const;
    std::int32_t PuzzleCount() const;
    const HomeLevelInfo& HomeLevelInfo_KT() const;
    const HomeLevelInfo& HomeLevelInfo_KE() const;
    const HomeLevelInfo& HomeLevelInfo_KU() const;
    const HomeLevelInfo& HomeLevelInfoOf(GameEnum::KestType kestType) const;
    engine::rx::Observable<std::int32_t> OnEnergeCountChange() const;
    engine::rx::Observable<std::int32_t> OnTipCountChange() const;
    engine::rx::Observable<std::int32_t> OnPuzzleCountChange() const;

    // Whether count added to the current value leaves at least 0 (callers pass a negative
    // count to ask whether they may spend). Energy is brought up to date first.
    bool canChangeEnerge(std::int32_t count);
    bool canChangeTishi(std::int32_t count) const;
    bool canChangePingtu(std::int32_t count) const;

    // Energy + Count, clamped to 0–100, saved at once; the full time restarts from now.
    bool AddEnerge(std::int32_t Count);
    void AddTip(std::int32_t Count);
    void AddPuzzle(std::int32_t Count);
    void UsePuzzle(std::int32_t count, const std::function<void()>& enought,
                   const std::function<void()>& notEnought);

    // Brings energy up to date with the clock and tells whether it is full.
    bool isFullEnerge();
    // The host's clock (0: unknown).
    std::int64_t getCurrentTotalSec() const;
    // Seconds until energy is full (negative once passed). While the clock or the full
    // time is unknown, the whole wait the missing points will take.
    std::int64_t getRemainSec();
    static std::int32_t getResumeTotalSec() { return kResumeSecPerPoint; }
    // The stored full time, if one is known.
    std::optional<std::int64_t> FullEnergeSec() const { return fullSec_; }

    void LikeChapter(GameEnum::KestType kestType);
    void unlockChapter(const PlayerLevelLink& info);
    void unlockNextLevel(PlayerLevelLink& info);
    bool isNeedTeshuUnlock(const PlayerLevelLink& info) const;

    // Reads the energy timer's stored times again (progress brought from another phone).
    void ReloadEnergeTimes();

    // What the state report shows.
    nlohmann::json StateJson();

  private:
    SaveObject<HomeLevelInfo>* RecordOf(GameEnum::KestType kestType) const;
    // The clock the timer counts by: the host's, never earlier than the latest seen.
    std::int64_t EnergeClock();
    void RefreshEnerge();
    void SetFullSec(std::optional<std::int64_t> sec);
    void StoreTimes();
    void Require() const;

    std::unique_ptr<SaveObject<std::int32_t>> tipcount_;
    std::unique_ptr<SaveObject<std::int32_t>> energecount_;
    std::unique_ptr<SaveObject<std::int32_t>> puzzlecount_;
    std::unique_ptr<SaveObject<HomeLevelInfo>> levelHomeInfo_KT_;
    std::unique_ptr<SaveObject<HomeLevelInfo>> levelHomeInfo_KE_;
    std::unique_ptr<SaveObject<HomeLevelInfo>> levelHomeInfo_KU_;
    std::optional<std::int64_t> fullSec_;  // unknown until a clock was known at a change
    std::int64_t seenSec_ = 0;             // latest clock second seen (0: none)
    std::int64_t storedSeenSec_ = 0;
};

// Reads a PlayerDataMgr's fields from its content object (every field is required; the
// six save keys must be distinct and not empty).
void ReadPlayerDataMgr(PlayerDataMgr& asset, engine::resources::FieldReader& reader);

}  // namespace game
