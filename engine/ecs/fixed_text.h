#pragma once
// A text value of fixed size for names inside components: 128 bytes in all (one length
// byte and up to 127 bytes of UTF-8), so components holding names stay plain values
// that move bytewise. Two texts are equal when their bytes are equal; there is no
// normalisation and no case folding.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::ecs {

class FixedText {
  public:
    static constexpr size_t kCapacity = 127;

    FixedText() = default;
    // Throws std::length_error when `text` does not fit: a name is never cut short,
    // which could make two different names equal.
    explicit FixedText(std::string_view text);
    // Empty when `text` does not fit.
    static std::optional<FixedText> TryMake(std::string_view text);
    static bool Fits(std::string_view text) { return text.size() <= kCapacity; }

    std::string_view View() const { return {bytes_, length_}; }
    std::string ToString() const { return std::string(View()); }
    size_t Length() const { return length_; }
    bool Empty() const { return length_ == 0; }

    bool operator==(const FixedText& o) const {
        return length_ == o.length_ && std::memcmp(bytes_, o.bytes_, length_) == 0;
    }
    bool operator==(std::string_view o) const { return View() == o; }

  private:
    std::uint8_t length_ = 0;
    char bytes_[kCapacity] = {};
};

static_assert(sizeof(FixedText) == 128);

}  // namespace engine::ecs

template <>
struct std::hash<engine::ecs::FixedText> {
    size_t operator()(const engine::ecs::FixedText& t) const noexcept {
        return std::hash<std::string_view>{}(t.View());
    }
};
