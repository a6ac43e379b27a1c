/*
 * Decodes and encodes UTF-8 and classifies white space. The cursor steps through the bytes one
 * code point at a time; where a sequence is broken or cut short it yields the replacement
 * character and moves on one byte, so a walk over damaged text still reaches the end.
 */
#include "game/localization/utf8.h"

#include <string>

namespace game {

char32_t Utf8Cursor::Next() {
    // A NUL byte in the text also reads as 0, so loops test AtEnd rather than the result.
    if (AtEnd()) return 0;
    const auto lead = static_cast<unsigned char>(text_[offset_]);
    size_t length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++offset_;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        // A continuation byte without a lead, or a byte from 0xF8 up, cannot start a sequence.
        ++offset_;
        return kReplacementCharacter;
    }
    if (offset_ + length > text_.size()) {
        ++offset_;
        return kReplacementCharacter;
    }
    for (size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text_[offset_ + i]);
        if ((b & 0xC0) != 0x80) {
            // Only the lead is skipped, so the byte that broke the sequence is read again as a
            // possible lead.
            ++offset_;
            return kReplacementCharacter;
        }
        // Each continuation byte adds six bits: E3 80 80 starts as 3, then becomes 0xC0 and
        // 0x3000.
        cp = (cp << 6) | (b & 0x3F);
    }
    offset_ += length;
    return cp;
}

size_t Utf8Length(std::string_view text) {
    size_t n = 0;
    for (Utf8Cursor c(text); !c.AtEnd(); c.Next()) ++n;
    return n;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // For example, 0x6B66 becomes E6 AD A6: the top four bits, then two groups of six.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsWhiteSpace(char32_t cp) {
    if (cp >= 0x09 && cp <= 0x0D) return true;
    if (cp >= 0x2000 && cp <= 0x200A) return true;
    switch (cp) {
        case 0x20:
        case 0x85:
        case 0xA0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000:
            return true;
        default:
            return false;
    }
}

}  // namespace game
