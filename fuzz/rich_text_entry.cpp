// Text layout with rich-text tags under fuzzing, with the game's font.
#include "fuzz/fuzz_entries.h"

#include <algorithm>
#include <string>

#include "engine/ui/text_layout.h"
#include "fuzz/fuzz_support.h"

namespace fuzz {

int FeedRichText(const std::uint8_t* data, std::size_t size) {
    // Two bytes are needed for the style and box; the text after them may be empty.
    if (size < 2) return 0;
    EnsureRuntime();
    engine::ui::TextStyle style;
    const std::uint8_t a = data[0], b = data[1];
    style.richText = (a & 1) != 0;
    style.wrap = (a & 2) != 0;
    style.truncate = (a & 4) != 0;
    style.bestFit = (a & 8) != 0;
    style.bold = (a & 16) != 0;
    // Sizes run from 8 to 55. The same byte also sets the box: b = 50 gives size 10 and a box 120
    // wide and 60 high.
    style.fontSize = 8 + (b % 48);
    style.alignment = static_cast<engine::ui::TextAnchor>((a >> 5) % 9);
    const engine::Vec2 box{static_cast<float>((b >> 4) * 40), static_cast<float>((b & 15) * 30)};
    // The cap of 4096 bytes bounds the layout work for one input.
    const std::string text(AsText(data + 2, std::min<std::size_t>(size - 2, 4096)));
    int raw = 0;
    (void)engine::ui::ParseRichText(text, style.richText, &raw);
    const auto layout = engine::ui::LayoutText(text, style, box);
    (void)engine::ui::FirstCodePoints(text, layout.visibleRawCount);
    return 0;
}

}  // namespace fuzz
