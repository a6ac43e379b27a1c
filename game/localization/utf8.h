#pragma once
// Walking UTF-8 text one code point at a time. Texts are cut, counted and checked by
// characters, never by bytes: a Chinese character is three bytes, and a cut between
// them would leave broken text on screen. A malformed byte counts as one character
// (U+FFFD), so a walk always moves on. Code points are read exactly as the interface's
// text layout reads them, so a count of code points means the same to both.

#include <cstddef>
#include <string_view>

namespace game {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

class Utf8Cursor {
  public:
    explicit Utf8Cursor(std::string_view text, size_t offset = 0) : text_(text), offset_(offset) {}

    bool AtEnd() const { return offset_ >= text_.size(); }
    // Byte offset of the next code point.
    size_t Offset() const { return offset_; }
    // The next code point; moves past it.
    char32_t Next();
    // The next code point without moving.
    char32_t Peek() const { return Utf8Cursor(*this).Next(); }

  private:
    std::string_view text_;
    size_t offset_;
};

// Number of code points.
size_t Utf8Length(std::string_view text);
// Appends `cp` encoded as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

// Unicode white space (the ASCII spaces and line breaks, no-break space, the spaces of
// U+2000 to U+200A, line and paragraph separators, the ideographic space U+3000...).
bool IsWhiteSpace(char32_t cp);

}  // namespace game
