/*
 * Builds the "menus" section of the state report as JSON. Collect reads the sign-in record and
 * shop counters from the preferences, then asks a callback for the level selection's part. The
 * callback sits in a runtime service, which lets the panel supply it without the collector knowing
 * the panel.
 */
#include "game/menus/internal/menu_state.h"

#include <chrono>
#include <cstdio>

#include "engine/core/runtime.h"
#include "engine/platform/state_report.h"
#include "engine/storage/preferences.h"
#include "game/menus/duihuan_counters.h"
#include "game/menus/qiandao_ladder.h"
#include "game/menus/sgin_panal_script.h"

namespace game {
namespace {

struct MenuStateSlot {
    std::function<nlohmann::json()> selection;
};

MenuStateSlot& Slot() {
    return engine::Runtime::Current().Service<MenuStateSlot>();
}

nlohmann::json DateText(std::int64_t day) {
    // Read as a day count, an old day of the month such as 31 would print as 1970-02-01, so small
    // values give null.
    if (day < 32) return nullptr;  // none, or an old day of the month
    using namespace std::chrono;
    const year_month_day ymd{sys_days{days{day}}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return text;
}

nlohmann::json Collect() {
    auto& prefs = engine::Preferences::Current();
    const QiandaoRecord record = QiandaoRecord::Load(prefs);
    const QiandaoLadder ladder(record, SginPanalScript::GetTimeStamp());
    nlohmann::json out;
    out["signIn"] = {{"claims", record.times},
                     {"lastClaimDate", DateText(record.lastDay)},
                     {"canClaim", ladder.canLingqu()},
                     {"currentDay", ladder.currentDay()}};
    // Refresh is not called, so a report never resets the counters; they may still belong to the
    // earlier day in counterDate.
    DuihuanCounters counters(prefs);
    out["shop"] = {{"counterDate", prefs.HasKey(DuihuanCounters::kDayKey)
                                       ? DateText(prefs.GetInt(DuihuanCounters::kDayKey, 0))
                                       : nlohmann::json(nullptr)},
                   {"offer1Left", counters.Left(1)},
                   {"offer2Left", counters.Left(2)}};
    auto& slot = Slot();
    // Calling an empty std::function throws, so null stands in until a source has been set.
    out["selection"] = slot.selection ? slot.selection() : nlohmann::json(nullptr);
    return out;
}

}  // namespace

void EnsureMenuStateSection() {
    engine::StateReport::Current().SetSection("menus", Collect);
}

void SetSelectionStateSource(std::function<nlohmann::json()> source) {
    Slot().selection = std::move(source);
}

}  // namespace game
