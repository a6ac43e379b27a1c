/*
 * Filters interstitial requests by level, progress and a shared cool-down. The level-based entry
 * points decide whether the moment is suitable and then hand over to ShowIntervalAD, which tests
 * the counter, makes the request, runs the caller's continuation and raises the counter. The
 * counter is a runtime service and not a member, so the static calls need no instance, but it
 * counts down only while the timer started in Awake runs.
 */
#include "game/services/get_award_by_reward_video.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/state_report.h"
#include "engine/rx/scheduler.h"
#include "game/services/advertisment_manager.h"

namespace game {
namespace {

struct PacingState {
    std::int32_t intervalTime = 0;
};

PacingState& S() {
    return engine::Runtime::Current().Service<PacingState>();
}

// Raises add up: 10 seconds left plus 25 gives 35. The test subtracts from the maximum so that the
// sum cannot overflow, which requires `seconds` not to be negative.
void Raise(std::int32_t seconds) {
    auto& t = S().intervalTime;
    t = t > std::numeric_limits<std::int32_t>::max() - seconds ? std::numeric_limits<std::int32_t>::max()
                                                               : t + seconds;
}

// Swallows standard exceptions so that ShowIntervalAD still reaches its Raise after a failing
// continuation.
void RunFeedback(const std::function<void()>& feedback) {
    if (!feedback) return;
    try {
        feedback();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("continuation after the interstitial pacing failed: ") + e.what());
    }
}

}  // namespace

std::int32_t GetAwardByRewardVideo::intervalTime() {
    return S().intervalTime;
}

void GetAwardByRewardVideo::SetIntervalTime(std::int32_t seconds) {
    S().intervalTime = std::max(0, seconds);
}

void GetAwardByRewardVideo::Awake() {
    countdown_ = engine::rx::Interval(1.0).Subscribe([](std::int64_t) {
        auto& t = S().intervalTime;
        // Stopping at zero keeps the counter from going negative and the log quiet.
        if (t <= 0) return;
        --t;
        engine::Log::Warning("冷却倒计时:" + std::to_string(t) + "S");
    });
    engine::StateReport::Current().SetSection("pacing", [] {
        return nlohmann::json{{"intervalTime", S().intervalTime}};
    });
}

void GetAwardByRewardVideo::OnDestroy() {
    countdown_.Dispose();
    if (engine::Runtime::HasCurrent()) engine::StateReport::Current().RemoveSection("pacing");
}

void GetAwardByRewardVideo::ShowIntervalAD(const std::function<void()>& feedback) {
    if (S().intervalTime > 0) {
        // A refused request does not raise the counter, so repeated calls cannot prolong the wait.
        RunFeedback(feedback);
        engine::Log::Warning("QRTADController_插页冷却中");
        return;
    }
    try {
        AdvertismentManager::ShowFV([] {});
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("interstitial request failed: ") + e.what());
    }
    RunFeedback(feedback);
    // Reached also when the request threw, so a failing service is left alone for the cool-down
    // too.
    Raise(showIntervaluADTime);
}

void GetAwardByRewardVideo::ShowIntervalADAfterLevel(const PlayerLevelLink& currentLevelScene,
                                                     const std::function<void()>& feedback) {
    if (currentLevelScene.LevelIndex() <= 0) {
        RunFeedback(feedback);
        engine::Log::Warning("QRTADController_插页冷却中");
        return;
    }
    engine::Log::Warning("QRTADController_关卡结束后显示插页");
    ShowIntervalAD(feedback);
}

void GetAwardByRewardVideo::ShowIntervalADBackHome(const PlayerLevelLink& currentLevelScene,
                                                   const std::function<void()>& feedback) {
    if (currentLevelScene.LevelIndex() < 3) {
        RunFeedback(feedback);
        engine::Log::Warning("QRTADController_插页冷却中");
        return;
    }
    engine::Log::Warning("QRTADController_返回首页显示插页");
    ShowIntervalAD(feedback);
}

void GetAwardByRewardVideo::ShowIntervalADClickRight(const PlayerLevelLink& currentLevelInfo,
                                                     std::int32_t progress,
                                                     const std::function<void()>& feedback) {
    const std::int64_t index = currentLevelInfo.LevelIndex();
    const std::int64_t p = progress;
    // `progress` is the value before the find. In levels 21 to 40 every third find qualifies (p =
    // 2, 5, 8); from level 60 every second one does (p = 1, 3, 5). Levels 41 to 59 match neither
    // case.
    const bool early = index >= 21 && index <= 40 && (p + 1) % 3 == 0;
    const bool late = index >= 60 && p % 2 != 0;
    if (early || late) {
        ShowIntervalAD(feedback);
    } else {
        RunFeedback(feedback);
    }
}

void GetAwardByRewardVideo::ChangeIntervalTimeByRewardVide() {
    Raise(showRewardViedoADTime);
}

}  // namespace game
