#pragma once
// Interface labels read by code: the labels of hub UI (ids 5CCNNN) and of the string
// collection (ids 1CCNNN, the in-level interface), and the ones that carry a number
// ("第{0}關", "第{0}天").

#include <cstdint>
#include <string>

namespace game {

std::string UiText(std::int64_t id);
// The label's format with `number` in place of {0}; the bare number when the label has no
// usable format.
std::string UiFormat(std::int64_t id, std::int64_t number);

}  // namespace game
