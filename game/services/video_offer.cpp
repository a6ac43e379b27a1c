/*
 * Builds the sentences that tell what a rewarded video pays; the counted rewards all go through
 * Of, which joins the amounts above zero.
 */
#include "game/services/video_offer.h"

#include <vector>

namespace game::video_offer {
namespace {

constexpr const char* kLead = "看完影片可獲得 ";

std::string Count(std::int32_t amount, const char* unit) {
    return std::to_string(amount) + unit;
}

}  // namespace

std::string Energy(std::int32_t amount) {
    return Of({.energy = amount});
}

std::string Tips(std::int32_t amount) {
    return Of({.tips = amount});
}

std::string Pieces(std::int32_t amount) {
    return Of({.pieces = amount});
}

std::string Of(const Amounts& amounts) {
    std::vector<std::string> parts;
    if (amounts.pieces > 0) parts.push_back(Count(amounts.pieces, " 個碎片"));
    if (amounts.tips > 0) parts.push_back(Count(amounts.tips, " 個提示"));
    if (amounts.energy > 0) parts.push_back(Count(amounts.energy, " 體力"));
    // No amount above zero gives an empty text, for which SimulatedAdScreen::VideoHeadline shows
    // its general headline.
    if (parts.empty()) return {};
    std::string out = kLead;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The last part takes "和 ", earlier ones "、": 8, 16 and 40 give "8 個碎片、16 個提示和 40 體力", and
        // two parts get only "和 ".
        if (i > 0) out += i + 1 == parts.size() ? "和 " : "、";
        out += parts[i];
    }
    return out;
}

std::string UnlockLevel() {
    return "看完影片可解鎖這一關";
}

std::string EnterLevel() {
    return "看完影片可免費進入這一關";
}

std::string NextLevel() {
    return "看完影片可直接進入下一關";
}

}  // namespace game::video_offer
