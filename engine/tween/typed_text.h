#pragma once
// Character-by-character reveal of a rich text. Tags such as <color=yellow>…</color>,
// <b>, <size=30> are never cut and never count as visible characters, and every prefix
// closes the tags it opened, so a half-typed text is always valid rich text. Characters
// are UTF-8 code points (a Chinese character counts once).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::tween {

class TypedText {
  public:
    TypedText() = default;
    explicit TypedText(std::string text);

    const std::string& Full() const { return text_; }
    int VisibleCount() const { return visible_; }
    // The text with its first `visibleChars` characters shown (clamped to 0..count).
    std::string Prefix(int visibleChars) const;

  private:
    enum class Kind : std::uint8_t { Char, Open, Close, Standalone };
    struct Token {
        Kind kind;
        std::uint32_t begin, end;          // bytes of the token in text_
        std::uint32_t nameBegin, nameEnd;  // the tag's name (tags only)
    };
    std::string_view NameOf(const Token& t) const {
        return std::string_view(text_).substr(t.nameBegin, t.nameEnd - t.nameBegin);
    }

    std::string text_;
    std::vector<Token> tokens_;
    int visible_ = 0;
};

}  // namespace engine::tween
