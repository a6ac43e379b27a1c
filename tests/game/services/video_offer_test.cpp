// What the videos say they pay, for every kind of reward the game offers by video.
#include <gtest/gtest.h>

#include "game/services/video_offer.h"

namespace {

using namespace game::video_offer;

TEST(VideoOffer, NamesEveryKindOfRewardInOneSentence) {
    const struct {
        std::string said, expected;
    } rows[] = {
        {Energy(20), "看完影片可獲得 20 體力"},
        {Tips(2), "看完影片可獲得 2 個提示"},
        {Pieces(3), "看完影片可獲得 3 個碎片"},
        {Of({.tips = 8, .energy = 30}), "看完影片可獲得 8 個提示和 30 體力"},
        {Of({.pieces = 8, .tips = 16, .energy = 40}), "看完影片可獲得 8 個碎片、16 個提示和 40 體力"},
        {Of({}), ""},
        {UnlockLevel(), "看完影片可解鎖這一關"},
        {EnterLevel(), "看完影片可免費進入這一關"},
        {NextLevel(), "看完影片可直接進入下一關"},
    };
    for (const auto& r : rows) EXPECT_EQ(r.said, r.expected);
}

}  // namespace
