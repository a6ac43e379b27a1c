#include "engine/tween/typed_text.h"

#include <algorithm>

namespace engine::tween {
namespace {

bool IsNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// Bytes of the UTF-8 sequence that starts with `lead`; a stray byte counts as one.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

}  // namespace

TypedText::TypedText(std::string text) : text_(std::move(text)) {
    const size_t n = text_.size();
    size_t i = 0;
    while (i < n) {
        if (text_[i] == '<') {
            // A tag is <name…>, </name> or <name…/>; anything else is plain text.
            size_t j = i + 1;
            const bool closing = j < n && text_[j] == '/';
            if (closing) ++j;
            const size_t nameBegin = j;
            if (j < n && IsNameStart(text_[j])) {
                while (j < n && IsNameChar(text_[j])) ++j;
                const size_t nameEnd = j;
                while (j < n && text_[j] != '>' && text_[j] != '<') ++j;
                if (j < n && text_[j] == '>') {
                    Kind kind = closing ? Kind::Close : Kind::Open;
                    if (!closing && text_[j - 1] == '/') kind = Kind::Standalone;
                    tokens_.push_back({kind, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j + 1),
                                       static_cast<std::uint32_t>(nameBegin),
                                       static_cast<std::uint32_t>(nameEnd)});
                    i = j + 1;
                    continue;
                }
            }
        }
        const size_t len = std::min(SequenceLength(static_cast<unsigned char>(text_[i])), n - i);
        tokens_.push_back(
            {Kind::Char, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(i + len), 0, 0});
        ++visible_;
        i += len;
    }
}

std::string TypedText::Prefix(int visibleChars) const {
    if (visibleChars >= visible_) return text_;
    std::string out;
    out.reserve(text_.size());
    std::vector<const Token*> open;
    int shown = 0;
    for (const Token& t : tokens_) {
        // Past the last shown character only closers still belong to the prefix: a tag
        // opened there would wrap nothing.
        if (shown >= visibleChars && t.kind != Kind::Close) break;
        if (t.kind == Kind::Char) {
            ++shown;
        } else if (t.kind == Kind::Open) {
            open.push_back(&t);
        } else if (t.kind == Kind::Close) {
            // Close the innermost open tag of that name; a stray closer is kept as written.
            auto match = std::find_if(open.rbegin(), open.rend(),
                                      [&](const Token* o) { return NameOf(*o) == NameOf(t); });
            if (match != open.rend()) open.erase(std::next(match).base());
        }
        out.append(text_, t.begin, t.end - t.begin);
    }
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        out += "</";
        out += NameOf(**it);
        out += '>';
    }
    return out;
}

}  // namespace engine::tween
