/*
 * Builds fixed-size text values, checking the length before a byte is copied, with one path that
 * throws and one that returns an empty optional.
 */
#include "engine/ecs/fixed_text.h"

#include <stdexcept>

namespace engine::ecs {

FixedText::FixedText(std::string_view text) {
    if (!Fits(text))
        throw std::length_error("the name '" + std::string(text.substr(0, 40)) + "...' is " +
                                std::to_string(text.size()) + " bytes long; names hold at most " +
                                std::to_string(kCapacity));
    // At most 127 here, so the size fits the one-byte length.
    length_ = static_cast<std::uint8_t>(text.size());
    std::memcpy(bytes_, text.data(), text.size());
}

std::optional<FixedText> FixedText::TryMake(std::string_view text) {
    if (!Fits(text)) return std::nullopt;
    return FixedText(text);
}

}  // namespace engine::ecs
