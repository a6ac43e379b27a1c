#pragma once
// The pacing of interstitials: a cool-down in whole seconds that every interstitial
// request raises by 25 and every rewarded video that paid its reward raises by 40, and
// that falls by one each second while a pacing object lives in the scene. Interstitials
// are asked for only when the cool-down is over, and only at certain moments of play.
//
// Each call takes the caller's continuation (`feedback`: the next level, home, go on
// playing) and runs it exactly once, within the call, whatever happens; the game never
// waits for an interstitial to close.
//
// A component (the countdown) with static pacing state, kept per runtime and not saved.

#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/rx/disposable.h"
#include "game/persistence/player_data_mgr.h"

namespace game {

class GetAwardByRewardVideo : public engine::Component {
  public:
    static constexpr std::int32_t showIntervaluADTime = 25;
    static constexpr std::int32_t showRewardViedoADTime = 40;

    static std::int32_t intervalTime();
    static void SetIntervalTime(std::int32_t seconds);

    // Leaving the finish panel for the next level.
    static void ShowIntervalADAfterLevel(const PlayerLevelLink& currentLevelScene,
                                         const std::function<void()>& feedback);
    // Going home from a level or the finish panel.
    static void ShowIntervalADBackHome(const PlayerLevelLink& currentLevelScene,
                                       const std::function<void()>& feedback);
    // After a correct find; `progress` is the level's progress before the find.
    static void ShowIntervalADClickRight(const PlayerLevelLink& currentLevelInfo, std::int32_t progress,
                                         const std::function<void()>& feedback);
    static void ShowIntervalAD(const std::function<void()>& feedback);
    static void ChangeIntervalTimeByRewardVide();

  protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

  private:
    engine::rx::Disposable countdown_;
};

}  // namespace game
