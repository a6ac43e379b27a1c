#pragma once
// The game's usage reporting. Each call names an event; the wrapper decides which of the
// three services (analytics_services.h) receive it. Fire and forget: nothing here
// affects play, and before initTongji() the services do not exist and calls are dropped.
//
// | call                  | usage statistics     | analytics                    | attribution |
// |-----------------------|----------------------|------------------------------|-------------|
// | startTongjiEvent      | event                | event                        | —           |
// | startTongjiEventLabel | event with the label | event without the label      | —           |
// | startTongjiWithParams | event with the table | one event per table entry    | —           |
// | startTongjiAttribution, startTongji | —      | —                            | the code    |

#include <cstdint>
#include <memory>
#include <string>

#include "game/services/analytics_services.h"
#include "game/startup/game_enum.h"

namespace game {

class Tongji {
  public:
    // Starts the services: the usage statistics with the application key and channel of
    // the settings, the analytics collection with its visit timeout. Unless services were
    // given with SetServices, the desktop's event files in the data folder are used.
    static void initTongji();
    static bool IsStarted();

    static void startTongjiEvent(const std::string& eventname);
    static void startTongjiEventLabel(const std::string& eventname, const std::string& label);
    static void startTongjiWithParams(const std::string& eventname, const EventParams& dic);
    static void startTongjiAttribution(const std::string& eventname);
    static void startTongji(const std::string& eventname);

    // Other services (tests, another platform); call before initTongji.
    static void SetServices(std::shared_ptr<UsageStatsService> usage,
                            std::shared_ptr<AnalyticsService> analytics,
                            std::shared_ptr<AttributionService> attribution);
    // Waits until the desktop event files hold every event sent so far.
    static void Flush();
};

// The names, labels and parameters of the events the game sends.
namespace tongji_events {

constexpr const char* kAdButtonClick = "gt_ad_button_click";
constexpr const char* kRewardVideoShowStart = "Rv_show_start";
constexpr const char* kBannerShow = "Banner_show";
constexpr const char* kInterstitialShow = "It_show";
constexpr const char* kRewardVideoShow = "Rv_show";
constexpr const char* kTutorialOver = "start_over";
constexpr const char* kRewardVideoType = "激励视频";

// The words that end a level event.
constexpr const char* kLevelStart = "start";
constexpr const char* kLevelExit = "exit";
constexpr const char* kLevelComplete = "comlete";

// "_tarn", "_ub", "_ek", or "none" for a value outside the three chapters.
std::string ChapterSuffix(GameEnum::KestType kestType);
// The player picks a chapter on the start panel: "level_tarn", "level_ub", "level_ek".
std::string ChapterPicked(GameEnum::KestType kestType);
// The player likes a chapter: "love_tarn", "love_ub", "love_ek".
std::string ChapterLiked(GameEnum::KestType kestType);
// "level" + suffix + "_" + end word ("level_ek_start", "levelnone_exit").
std::string LevelEvent(GameEnum::KestType kestType, const std::string& endWord);
// "level" + the level index in decimal.
std::string LevelLabel(std::int32_t levelIndex);
// A tutorial step ended: "start_" + the guide index.
std::string TutorialStep(std::int32_t guideIndex);
// The table of the two rewarded-video events.
EventParams RewardVideoParams(const std::string& adPositionType, const std::string& adPosition);

}  // namespace tongji_events

}  // namespace game
