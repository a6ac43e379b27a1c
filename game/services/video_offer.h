#pragma once
// What a rewarded video pays, said in the player's words before the video plays: the
// screen offering it passes one of these texts to AdvertismentManager::ShowRV, and the
// video (the simulated one on a desktop) shows it from its first frame, beside the
// countdown that says closing early forfeits it.
//
//   AdvertismentManager::ShowRV(onReward, "体力商店", "获得体力", video_offer::Energy(20));

#include <cstdint>
#include <string>

namespace game::video_offer {

// A reward of counted things, several joined in one sentence ("8 個碎片、16 個提示和
// 40 體力"); amounts of 0 are left out.
struct Amounts {
    std::int32_t pieces = 0;
    std::int32_t tips = 0;
    std::int32_t energy = 0;
};

std::string Energy(std::int32_t amount);  // 看完影片可獲得 20 體力
std::string Tips(std::int32_t amount);    // 看完影片可獲得 2 個提示
std::string Pieces(std::int32_t amount);  // 看完影片可獲得 3 個碎片
std::string Of(const Amounts& amounts);   // any mix of the three
std::string UnlockLevel();                // 看完影片可解鎖這一關
std::string EnterLevel();                 // 看完影片可免費進入這一關
std::string NextLevel();                  // 看完影片可直接進入下一關

}  // namespace game::video_offer
