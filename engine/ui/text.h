#pragma once
// An interface text: Noto Sans CJK (Traditional Chinese face), a size in layout units,
// colour, 9-way alignment, wrapping, line spacing, best fit and the colour and bold tags.
// Every text follows the player's reading size (engine/core/comfort.h): it grows up to
// that many times its own size while it still fits its box (LayoutTextScaled).
// Glyphs are rendered at the size the text has on screen, so it is sharp in any window;
// the rendered picture is kept until the text, its style, its box or its on-screen size
// changes, so an unchanged text costs one copy per frame.

#include <cstdint>
#include <string>

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine::ui {

class Text : public Graphic, public LayoutSource {
  public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    // While a text is being typed: its lines are laid out as they will be once `full` has
    // been typed (same size, same breaks, same places), and a shown text that is the start
    // of `full` draws only its characters. Another text lays itself out as usual.
    void SetLayoutText(std::string full);
    const TextStyle& Style() const { return style_; }
    void SetStyle(const TextStyle& style);
    void SetFont(std::string name);
    void SetFontSize(int size);
    void SetBold(bool bold);
    void SetLineSpacing(float spacing);
    void SetAlignment(TextAnchor alignment);
    void SetWrap(bool wrap);
    void SetTruncate(bool truncate);
    void SetRichText(bool rich);
    void SetBestFit(bool on, int minSize, int maxSize);
    // Shrink to fit one line down to `minSize`, then wrap to balanced lines (0: off).
    void SetFitMinSize(int minSize);
    void SetBalancedWrap(bool balanced);

    // The layout in the text's current box.
    const TextLayoutResult& Layout();
    // The width the text needs on one line, and the height it needs at its box's width.
    float PreferredWidth();
    float PreferredHeight();
    // The widest drawn line in its box, in layout units.
    float RenderedWidth() { return Layout().width; }
    // How many raw code points (tags included) show in the box.
    int VisibleCharacterCount() { return Layout().visibleRawCount; }
    // The same for any text laid out like this one in a box of `size`.
    int CharactersThatFit(const std::string& text, Vec2 size) const;
    // The font size used (best fit may differ from the style's).
    int ResolvedFontSize() { return Layout().fontSize; }

    // How many times the text's picture was rendered (tests and benchmarks).
    std::uint64_t RenderCount() const { return renders_; }
    // Renders on every draw instead of keeping the picture (benchmarks only).
    void SetCacheEnabled(bool enabled) { cacheEnabled_ = enabled; }

    void DrawGraphic(DrawContext& ctx) override;
    LayoutSizes GetLayoutSizes(int axis) override;

  private:
    struct CachedLayout {
        bool valid = false;
        std::string text;
        std::string layoutText;
        TextStyle style;
        Vec2 size;
        float scale = 1.f;  // the reading size it was laid out at
        TextLayoutResult result;
    };
    const TextLayoutResult& LayoutFor(CachedLayout& slot, Vec2 size);
    void Changed();
    void RenderPicture(const TextLayoutResult& layout, int pixelSize, Color baseRgb);

    std::string text_;
    std::string layoutText_;
    TextStyle style_;
    CachedLayout boxLayout_, lineLayout_, heightLayout_;
    // The rendered picture and what it was rendered for.
    TexturePtr texture_;
    std::uint64_t pictureKey_ = 0;
    int pixelSize_ = 0;
    Rect pictureLocal_;  // where the picture goes, relative to the box's top-left, layout units
    std::uint64_t renders_ = 0;
    bool cacheEnabled_ = true;
};

}  // namespace engine::ui
