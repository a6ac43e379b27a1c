/*
 * Keeps energy, tips, puzzle pieces and chapter records in saved objects, and works recovered
 * energy out of the host's clock on demand instead of running a timer. Init has to run first,
 * because the saved objects exist only after it. Whatever needs current energy goes through
 * RefreshEnerge, which compares the stored full time with EnergeClock. The energy sits in the save
 * while the full time and the latest seen second sit in the preferences, so the two can disagree
 * after a restart; RefreshEnerge then keeps the energy and moves the full time.
 */
#include "game/persistence/player_data_mgr.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/state_report.h"
#include "engine/resources/field_reader.h"
#include "engine/storage/preferences.h"
#include "game/persistence/internal/save_keys.h"
#include "game/persistence/stats_manager.h"

namespace game {
namespace {

// Who the runtime's player data and clock are.
struct PlayerDataSlot {
    PlayerDataMgr* instance = nullptr;
    // Borrowed like the instance: nothing here deletes it, so whoever registers a clock has to set
    // null before that clock goes away.
    const HostClockSource* clock = nullptr;
};

PlayerDataSlot& Slot() {
    return engine::Runtime::Current().Service<PlayerDataSlot>();
}

const char* kHighSuffix = "_High";

// A 64-bit second in two 32-bit preference entries (see ResumeEnergeSecTimeKey).
std::int64_t ReadSeconds(engine::Preferences& prefs, const std::string& key) {
    // Both halves pass through uint32 so that a set top bit does not spread into the high half: a
    // low half of 3000000000 is stored as -1294967296 and reads back as 3000000000.
    const auto low = static_cast<std::uint32_t>(prefs.GetInt(key, 0));
    // The sign matters here, as a lone value is a plain signed number. A key that is missing
    // altogether reads as 0.
    if (!prefs.HasKey(key + kHighSuffix)) return static_cast<std::int32_t>(low);  // older 32-bit value
    const auto high = static_cast<std::uint32_t>(prefs.GetInt(key + kHighSuffix, 0));
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
}

// Splits the bit pattern in two: 5000000000 becomes 705032704 under the key and 1 under the high
// key. It only sets the entries; StoreTimes saves once after both of its values are set.
void WriteSeconds(engine::Preferences& prefs, const std::string& key, std::int64_t seconds) {
    const auto bits = static_cast<std::uint64_t>(seconds);
    prefs.SetInt(key, static_cast<std::int32_t>(static_cast<std::uint32_t>(bits & 0xFFFFFFFFu)));
    prefs.SetInt(key + kHighSuffix, static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32)));
}

// Whole points still missing for `remain` seconds: rounded up, so a point comes back
// only when its full 90 seconds have passed.
std::int64_t PointsMissing(std::int64_t remain) {
    if (remain <= 0) return 0;
    // 90 seconds left still miss 1 point, (90 + 89) / 90 = 1, while 91 seconds miss 2.
    return (remain + PlayerDataMgr::kResumeSecPerPoint - 1) / PlayerDataMgr::kResumeSecPerPoint;
}

// Takes 64 bits so that a sum with any 32-bit count is clamped before it is narrowed.
std::int32_t ClampEnerge(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, PlayerDataMgr::MAXEnerge));
}

// Used for the save as well as the state report. from_json looks up the same three names, so a
// name changed here must change there too, and records already saved under the old name stop
// reading.
nlohmann::json RecordJson(const HomeLevelInfo& r) {
    return {{"Progress", r.Progress}, {"isLike", r.isLike}, {"isUnLock", r.isUnLock}};
}

}  // namespace

void to_json(nlohmann::json& j, const HomeLevelInfo& value) {
    j = RecordJson(value);
}

void from_json(const nlohmann::json& j, HomeLevelInfo& value) {
    if (!j.is_object()) throw std::runtime_error("a chapter record must be an object");
    const auto& progress = j.at("Progress");
    const auto& like = j.at("isLike");
    const auto& unlock = j.at("isUnLock");
    // is_number_integer refuses 50.0 although it is whole. The record is filled only after these
    // checks, so a throw leaves it as it was.
    if (!progress.is_number_integer() || !like.is_boolean() || !unlock.is_boolean())
        throw std::runtime_error("a chapter record has a field of the wrong kind");
    // A number out of range is no error but is pulled in: 140 reads as 100 and -5 as 0.
    value.Progress =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(progress.get<std::int64_t>(), 0, 100));
    value.isLike = like.get<bool>();
    value.isUnLock = unlock.get<bool>();
}

void SetHostClockSource(const HostClockSource* source) {
    Slot().clock = source;
}

const HostClockSource* CurrentHostClockSource() {
    return Slot().clock;
}

PlayerDataMgr::PlayerDataMgr() = default;

PlayerDataMgr::~PlayerDataMgr() {
    // The asset can be destroyed after its runtime, and then there is no slot left to clear.
    if (!engine::Runtime::HasCurrent()) return;
    // The report section holds a callback on this object, so it has to go with it. If another
    // manager has run Init since, the slot and the section belong to that one and are left alone.
    if (auto* slot = engine::Runtime::Current().FindService<PlayerDataSlot>();
        slot && slot->instance == this) {
        slot->instance = nullptr;
        engine::StateReport::Current().RemoveSection("player");
    }
}

PlayerDataMgr* PlayerDataMgr::Instance() {
    return Slot().instance;
}

void PlayerDataMgr::Init() {
    Slot().instance = this;
    // The save keys are fields of the asset, so ReadPlayerDataMgr must have filled them before
    // Init runs.
    tipcount_ = std::make_unique<SaveObject<std::int32_t>>(TipsCountId, DefaultTipCount, true, 0);
    energecount_ = std::make_unique<SaveObject<std::int32_t>>(EnergeId, MAXEnerge, true, 0);
    puzzlecount_ = std::make_unique<SaveObject<std::int32_t>>(PuzzleId, 0, true, 0);
    tipcount_->Save(false);
    energecount_->Save(false);
    puzzlecount_->Save(false);
    levelHomeInfo_KT_ =
        std::make_unique<SaveObject<HomeLevelInfo>>(LevelHomeInfoId_KT, HomeLevelInfo{0, false, false});
    // KestE starts unlocked so that a new player has a chapter to play; finishing its levels opens
    // the other two through unlockChapter.
    levelHomeInfo_KE_ =
        std::make_unique<SaveObject<HomeLevelInfo>>(LevelHomeInfoId_KE, HomeLevelInfo{0, false, true});
    levelHomeInfo_KU_ =
        std::make_unique<SaveObject<HomeLevelInfo>>(LevelHomeInfoId_KU, HomeLevelInfo{0, false, false});

    // Has to come before the first refresh: with the full time still unknown, RefreshEnerge would
    // start the recovery from now and write over the stored time.
    ReloadEnergeTimes();
    engine::StateReport::Current().SetSection("player", [this] { return StateJson(); });
}

void PlayerDataMgr::ReloadEnergeTimes() {
    auto& prefs = engine::Preferences::Current();
    const std::int64_t full = ReadSeconds(prefs, ResumeEnergeSecTimeKey);
    // StoreTimes writes 0 for an unknown full time, so 0 is read back as unknown here.
    fullSec_ = full > 0 ? std::optional(full) : std::nullopt;
    // Setting both to the same value says that no newer clock second is waiting to be stored.
    seenSec_ = storedSeenSec_ = std::max<std::int64_t>(0, ReadSeconds(prefs, EnergeClockSeenSecKey));
}

// energecount_ stands for all six saved objects, since Init creates them together.
void PlayerDataMgr::Require() const {
    if (!energecount_) throw std::logic_error("PlayerDataMgr.Init has not run");
}

// Gives the energy as last worked out, without looking at the clock. canChangeEnerge, isFullEnerge
// and getRemainSec bring it up to date.
std::int32_t PlayerDataMgr::EnergeCount() const {
    Require();
    return energecount_->Value();
}
std::int32_t PlayerDataMgr::TipCount() const {
    Require();
    return tipcount_->Value();
}
std::int32_t PlayerDataMgr::PuzzleCount() const {
    Require();
    return puzzlecount_->Value();
}
const HomeLevelInfo& PlayerDataMgr::HomeLevelInfo_KT() const {
    Require();
    return levelHomeInfo_KT_->Value();
}
const HomeLevelInfo& PlayerDataMgr::HomeLevelInfo_KE() const {
    Require();
    return levelHomeInfo_KE_->Value();
}
const HomeLevelInfo& PlayerDataMgr::HomeLevelInfo_KU() const {
    Require();
    return levelHomeInfo_KU_->Value();
}
const HomeLevelInfo& PlayerDataMgr::HomeLevelInfoOf(GameEnum::KestType kestType) const {
    Require();
    auto* record = RecordOf(kestType);
    // RecordOf gives null only for a value that is none of the three chapters. This getter throws
    // then, while LikeChapter and unlockNextLevel go on without a record.
    if (!record) throw std::out_of_range("no chapter " + game::Name(kestType));
    return record->Value();
}
engine::rx::Observable<std::int32_t> PlayerDataMgr::OnEnergeCountChange() const {
    Require();
    return energecount_->OnValueChange();
}
engine::rx::Observable<std::int32_t> PlayerDataMgr::OnTipCountChange() const {
    Require();
    return tipcount_->OnValueChange();
}
engine::rx::Observable<std::int32_t> PlayerDataMgr::OnPuzzleCountChange() const {
    Require();
    return puzzlecount_->OnValueChange();
}

SaveObject<HomeLevelInfo>* PlayerDataMgr::RecordOf(GameEnum::KestType kestType) const {
    switch (kestType) {
        case GameEnum::KestType::KestT:
            return levelHomeInfo_KT_.get();
        case GameEnum::KestType::KestU:
            return levelHomeInfo_KU_.get();
        case GameEnum::KestType::KestE:
            return levelHomeInfo_KE_.get();
    }
    return nullptr;
}

// With 4 energy left, -4 is allowed and -5 is not. It is not const because the refresh may add
// recovered points and save them; the sum is taken in 64 bits so that it cannot overflow.
bool PlayerDataMgr::canChangeEnerge(std::int32_t count) {
    Require();
    RefreshEnerge();
    return static_cast<std::int64_t>(count) + energecount_->Value() >= 0;
}

bool PlayerDataMgr::canChangeTishi(std::int32_t count) const {
    Require();
    return static_cast<std::int64_t>(count) + tipcount_->Value() >= 0;
}

bool PlayerDataMgr::canChangePingtu(std::int32_t count) const {
    Require();
    return static_cast<std::int64_t>(count) + puzzlecount_->Value() >= 0;
}

std::int64_t PlayerDataMgr::getCurrentTotalSec() const {
    const auto* clock = CurrentHostClockSource();
    return clock ? clock->getCurrentTotalSec() : 0;
}

// Returns 0 while the host's clock is unknown, even if a second was seen before, and the callers
// then leave recovery alone. With 1000 seen and 900 reported it answers 1000 until the host passes
// that. The seen second moves in memory only; StoreTimes is what keeps it.
std::int64_t PlayerDataMgr::EnergeClock() {
    const std::int64_t now = getCurrentTotalSec();
    if (now <= 0) return 0;
    if (now < seenSec_) return seenSec_;  // the host's clock went back: wait for it
    seenSec_ = now;
    return now;
}

void PlayerDataMgr::SetFullSec(std::optional<std::int64_t> sec) {
    fullSec_ = sec;
    StoreTimes();
}

void PlayerDataMgr::StoreTimes() {
    auto& prefs = engine::Preferences::Current();
    // Both times go out with one Save, so the full time is stored together with the clock second
    // it was worked out against.
    WriteSeconds(prefs, ResumeEnergeSecTimeKey, fullSec_.value_or(0));
    WriteSeconds(prefs, EnergeClockSeenSecKey, seenSec_);
    storedSeenSec_ = seenSec_;
    prefs.Save();
}

// Derives the energy from the full time instead of adding points to it, so repeated calls within
// the same second give the same result.
void PlayerDataMgr::RefreshEnerge() {
    const std::int32_t energe = energecount_->Value();
    const std::int64_t now = EnergeClock();
    // The clock is read before this test, so the seen second moves on even while energy is full.
    if (energe >= MAXEnerge || now <= 0) return;
    if (!fullSec_) {
        // Spent while the clock was unknown: the recovery starts with the first report.
        SetFullSec(now + static_cast<std::int64_t>(MAXEnerge - energe) * kResumeSecPerPoint);
        return;
    }
    // At 40 energy the full time is 60 * 90 = 5400 seconds away. 200 seconds later 5200 remain, 58
    // points are missing and the target is 42. When the target equals the energy neither branch
    // runs, so frequent calls write nothing between two points.
    const std::int64_t target = MAXEnerge - PointsMissing(*fullSec_ - now);
    if (target > energe) {
        // Written at once: a restart without the host's clock must still see these points.
        energecount_->SetValue(ClampEnerge(target), true);
        // The second that earned the points is stored with them. Otherwise a restart with an
        // earlier host clock would work out fewer points than the save holds and restart the
        // recovery below.
        if (seenSec_ != storedSeenSec_) StoreTimes();
    } else if (target < energe) {
        // The stored full time is later than this energy allows (the save and the
        // preferences come from different moments): keep the energy, recover from now.
        engine::Log::Warning("energy full time " + std::to_string(*fullSec_) + " does not match energy " +
                             std::to_string(energe) + "; recovery restarts");
        // With 70 energy saved and a full time 5400 seconds away the target is 40; the full time
        // moves to 30 * 90 = 2700 seconds from now.
        SetFullSec(now + static_cast<std::int64_t>(MAXEnerge - energe) * kResumeSecPerPoint);
    }
}

bool PlayerDataMgr::isFullEnerge() {
    Require();
    RefreshEnerge();
    return energecount_->Value() >= MAXEnerge;
}

std::int64_t PlayerDataMgr::getRemainSec() {
    Require();
    RefreshEnerge();
    const std::int64_t now = EnergeClock();
    // A known clock with no full time is possible when energy is full, as RefreshEnerge returns
    // before setting one; the result is then 0. At 98 energy without a clock it is 180.
    if (now <= 0 || !fullSec_)
        return static_cast<std::int64_t>(MAXEnerge - energecount_->Value()) * kResumeSecPerPoint;
    return *fullSec_ - now;
}

// A negative Count spends. Spending more than there is leaves 0 and still returns true, so callers
// ask canChangeEnerge first. The refresh comes first so that points earned up to now are counted
// before the full time is replaced.
bool PlayerDataMgr::AddEnerge(std::int32_t Count) {
    Require();
    RefreshEnerge();
    const std::int32_t energe = ClampEnerge(static_cast<std::int64_t>(energecount_->Value()) + Count);
    energecount_->SetValue(energe, true);
    const std::int64_t now = EnergeClock();
    // Without a clock an old full time would no longer fit the new energy, so it is cleared;
    // RefreshEnerge sets a new one at the first clock report.
    SetFullSec(now > 0
                   ? std::optional(now + static_cast<std::int64_t>(MAXEnerge - energe) * kResumeSecPerPoint)
                   : std::nullopt);
    return true;
}

// Unlike energy this is not clamped, so a negative Count has to pass canChangeTishi first. The
// same holds for AddPuzzle and canChangingtu's counterpart for pieces.
void PlayerDataMgr::AddTip(std::int32_t Count) {
    Require();
    tipcount_->SetValue(tipcount_->Value() + Count, true);
}

void PlayerDataMgr::AddPuzzle(std::int32_t Count) {
    Require();
    puzzlecount_->SetValue(puzzlecount_->Value() + Count, true);
}

void PlayerDataMgr::UsePuzzle(std::int32_t count, const std::function<void()>& enought,
                              const std::function<void()>& notEnought) {
    Require();
    if (puzzlecount_->Value() >= count) {
        // The pieces are taken before the callback runs, so the callback already sees the reduced
        // count. Either callback may be empty.
        puzzlecount_->SetValue(puzzlecount_->Value() - count, true);
        if (enought) enought();
    } else if (notEnought) {
        notEnought();
    }
}

void PlayerDataMgr::LikeChapter(GameEnum::KestType kestType) {
    Require();
    auto* record = RecordOf(kestType);
    if (!record) return;
    // The record is saved as one object, so a copy is changed and put back whole, which keeps the
    // progress and the unlock.
    HomeLevelInfo liked = record->Value();
    liked.isLike = true;
    record->SetValue(liked, true);
}

void PlayerDataMgr::unlockChapter(const PlayerLevelLink& info) {
    Require();
    if (info.kestType() != GameEnum::KestType::KestE) return;
    auto unlock = [](SaveObject<HomeLevelInfo>& record) {
        HomeLevelInfo open = record.Value();
        open.isUnLock = true;
        record.SetValue(open, true);
    };
    // The index counts from 0: index 1 gives number 2 and opens KestT, index 2 gives number 3 and
    // opens KestU as well.
    const std::int64_t number = static_cast<std::int64_t>(info.LevelIndex()) + 1;
    if (number >= 3) {
        unlock(*levelHomeInfo_KU_);
        StatsManager::unlockGamePanel().SetValue(true, true);
        // Opened here again so that KestT is open even if no call came for number 2.
        unlock(*levelHomeInfo_KT_);
    } else if (number == 2) {
        unlock(*levelHomeInfo_KT_);
    }
}

void PlayerDataMgr::unlockNextLevel(PlayerLevelLink& info) {
    Require();
    PlayerLevelLink* next = info.NextLevel();
    if (!next) return;
    // Progress counts up to the level about to open: a next index of 4 in a chapter of 20 gives 5
    // * 100 / 20 = 25. It only rises, so finishing an earlier level again does not lower it.
    const std::int64_t total = info.LevelTotalCount();
    const std::int64_t percent =
        total > 0 ? std::clamp<std::int64_t>(
                        (static_cast<std::int64_t>(next->LevelIndex()) + 1) * 100 / total, 0, 100)
                  : 0;
    if (auto* record = RecordOf(info.kestType()); record && record->Value().Progress < percent) {
        HomeLevelInfo moved = record->Value();
        moved.Progress = static_cast<std::int32_t>(percent);
        record->SetValue(moved, true);
    }
    // The test looks at the finished level, not the next one: in KestT, finishing index 24 opens
    // index 25, but finishing index 25 leaves index 26 closed here.
    if (!isNeedTeshuUnlock(info)) next->LevelUnlock();
}

bool PlayerDataMgr::isNeedTeshuUnlock(const PlayerLevelLink& info) const {
    switch (info.kestType()) {
        case GameEnum::KestType::KestT:
        case GameEnum::KestType::KestE:
            return info.LevelIndex() >= 25;
        case GameEnum::KestType::KestU:
            return info.LevelIndex() >= 4;
    }
    return false;
}

nlohmann::json PlayerDataMgr::StateJson() {
    Require();
    // The energy and the full time are read here before getRemainSec would refresh them, hence the
    // refresh above. Asking for the report can therefore save recovered points.
    RefreshEnerge();
    nlohmann::json fullAt = fullSec_ ? nlohmann::json(*fullSec_) : nlohmann::json(nullptr);
    return {{"energy", energecount_->Value()},
            {"energy_full_at", fullAt},
            {"energy_remain_sec", getRemainSec()},
            {"host_clock", getCurrentTotalSec()},
            {"tips", tipcount_->Value()},
            {"pieces", puzzlecount_->Value()},
            {"chapters",
             {{"KestT", RecordJson(levelHomeInfo_KT_->Value())},
              {"KestU", RecordJson(levelHomeInfo_KU_->Value())},
              {"KestE", RecordJson(levelHomeInfo_KE_->Value())}}}};
}

void ReadPlayerDataMgr(PlayerDataMgr& asset, engine::resources::FieldReader& reader) {
    reader.Required("TipsCountId", asset.TipsCountId)
        .Required("EnergeId", asset.EnergeId)
        .Required("PuzzleId", asset.PuzzleId)
        .Required("LevelHomeInfoId_KT", asset.LevelHomeInfoId_KT)
        .Required("LevelHomeInfoId_KE", asset.LevelHomeInfoId_KE)
        .Required("LevelHomeInfoId_KU", asset.LevelHomeInfoId_KU)
        .Required("DefaultTipCount", asset.DefaultTipCount);
    // Two values on one key would overwrite each other in the save.
    const NamedSaveKey keys[] = {{"TipsCountId", &asset.TipsCountId},
                                 {"EnergeId", &asset.EnergeId},
                                 {"PuzzleId", &asset.PuzzleId},
                                 {"LevelHomeInfoId_KT", &asset.LevelHomeInfoId_KT},
                                 {"LevelHomeInfoId_KE", &asset.LevelHomeInfoId_KE},
                                 {"LevelHomeInfoId_KU", &asset.LevelHomeInfoId_KU}};
    // Runs after the fields are read, because the array points at the asset's own strings.
    RequireDistinctSaveKeys(reader, keys);
    if (asset.DefaultTipCount < 0)
        reader.Fail("DefaultTipCount", "a new player cannot start with fewer than 0 tips");
}

}  // namespace game
