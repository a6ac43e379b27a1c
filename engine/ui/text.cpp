/*
 * Lays out a styled string, renders it into a texture and draws that texture in the text's box.
 * Setters change the text or style and mark both layout and picture as outdated when something
 * differs. Layouts are cached in separate slots for the box, the preferred width and the preferred
 * height, and recomputed when their inputs change. DrawGraphic picks a pixel size from the
 * on-screen scale, builds a key from what the picture depends on and calls RenderPicture when the
 * key changes. For typing effects the full string can be laid out while just its first characters
 * are drawn.
 */
#include "engine/ui/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/comfort.h"
#include "engine/core/log.h"
#include "engine/render/draw_util.h"

namespace engine::ui {
namespace {

// Straight-alpha "over" of a glyph run onto the text's picture.
void Compose(SDL_Surface* dst, SDL_Surface* src, int ox, int oy) {
    // Both surfaces must be 32-bit ARGB8888: pixels are read as whole words, with the pitch
    // divided by 4 as the row stride. Parts outside `dst` are clipped.
    auto* d = static_cast<std::uint32_t*>(dst->pixels);
    const auto* s = static_cast<const std::uint32_t*>(src->pixels);
    const int dp = dst->pitch / 4, sp = src->pitch / 4;
    for (int y = 0; y < src->h; ++y) {
        const int dy = oy + y;
        if (dy < 0 || dy >= dst->h) continue;
        for (int x = 0; x < src->w; ++x) {
            const int dx = ox + x;
            if (dx < 0 || dx >= dst->w) continue;
            const std::uint32_t sv = s[y * sp + x];
            const std::uint32_t sa = sv >> 24;
            if (!sa) continue;
            std::uint32_t& dv = d[dy * dp + dx];
            const std::uint32_t da = dv >> 24;
            // An empty target pixel takes the source as it is, so the fill colour lying under zero
            // alpha does not bleed into glyph edges.
            if (!da || sa == 255) {
                dv = sv;
                continue;
            }
            // Source alpha 128 over an opaque pixel gives keep = 127 and oa = 255; channels 200
            // over 100 become 150. sa is not 0 here, so the division by oa is sound.
            const std::uint32_t keep = da * (255 - sa) / 255;
            const std::uint32_t oa = sa + keep;
            auto mix = [&](int shift) {
                const std::uint32_t sc = (sv >> shift) & 0xFF, dc = (dv >> shift) & 0xFF;
                return ((sc * sa + dc * keep) / oa) << shift;
            };
            dv = (oa << 24) | mix(16) | mix(8) | mix(0);
        }
    }
}

// Neighbouring characters of one weight and colour, rendered with a single font call.
struct Run {
    std::string utf8;
    bool bold = false;
    Color color;
};

}  // namespace

void Text::Changed() {
    RectTransform::Touch();  // preferred sizes may have changed
    Redraw();
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Changed();
}

// Sets the complete string that text_ is being typed towards. LayoutFor uses it while text_ is a
// prefix of it, so words do not jump to another line halfway through.
void Text::SetLayoutText(std::string full) {
    if (full == layoutText_) return;
    layoutText_ = std::move(full);
    Changed();
}

namespace {

// How many drawn characters `shown` has when they are the first ones of `full`; -1 when
// they are not.
int TypedPrefixLength(const std::string& shown, const std::string& full, bool richText) {
    // Compares parsed characters rather than raw strings, so tags do not count: "He" against
    // "Hello" gives 2, "Ho" gives -1, and an empty string gives 0. Differences in colour or weight
    // are ignored.
    const auto a = ParseRichText(shown, richText), b = ParseRichText(full, richText);
    if (a.size() > b.size()) return -1;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].cp != b[i].cp) return -1;
    return static_cast<int>(a.size());
}

}  // namespace

// The setters below copy the style, change their part and come through here, so setting a value it
// already has triggers no new layout or redraw.
void Text::SetStyle(const TextStyle& style) {
    if (style == style_) return;
    style_ = style;
    Changed();
}

void Text::SetFont(std::string name) {
    TextStyle s = style_;
    s.font = std::move(name);
    SetStyle(s);
}
void Text::SetFontSize(int size) {
    TextStyle s = style_;
    s.fontSize = std::max(1, size);
    SetStyle(s);
}
void Text::SetBold(bool bold) {
    TextStyle s = style_;
    s.bold = bold;
    SetStyle(s);
}
void Text::SetLineSpacing(float spacing) {
    TextStyle s = style_;
    s.lineSpacing = spacing;
    SetStyle(s);
}
void Text::SetAlignment(TextAnchor a) {
    TextStyle s = style_;
    s.alignment = a;
    SetStyle(s);
}
void Text::SetWrap(bool wrap) {
    TextStyle s = style_;
    s.wrap = wrap;
    SetStyle(s);
}
void Text::SetTruncate(bool truncate) {
    TextStyle s = style_;
    s.truncate = truncate;
    SetStyle(s);
}
void Text::SetRichText(bool rich) {
    TextStyle s = style_;
    s.richText = rich;
    SetStyle(s);
}
void Text::SetBestFit(bool on, int minSize, int maxSize) {
    TextStyle s = style_;
    s.bestFit = on;
    s.bestFitMin = minSize;
    s.bestFitMax = maxSize;
    SetStyle(s);
}

void Text::SetFitMinSize(int minSize) {
    TextStyle s = style_;
    s.fitMinSize = std::max(0, minSize);
    SetStyle(s);
}
void Text::SetBalancedWrap(bool balanced) {
    TextStyle s = style_;
    s.balancedWrap = balanced;
    SetStyle(s);
}

// The reference points into the slot and its contents are replaced when that slot is next
// recomputed. Separate slots keep a size query from throwing away the layout used for drawing.
const TextLayoutResult& Text::LayoutFor(CachedLayout& slot, Vec2 size) {
    if (!slot.valid || slot.text != text_ || slot.layoutText != layoutText_ || !(slot.style == style_) ||
        slot.size != size || slot.scale != TextScale()) {
        const float scale = TextScale();
        // -1 means lay out text_ itself: either no full text is set, or text_ is not the start of
        // it.
        const int typed = layoutText_.empty() ? -1 : TypedPrefixLength(text_, layoutText_, style_.richText);
        if (typed >= 0) {
            slot.result = LayoutTextScaled(layoutText_, style_, size, scale);
            slot.result.drawnLimit = typed;
        } else {
            slot.result = LayoutTextScaled(text_, style_, size, scale);
        }
        slot.scale = scale;
        slot.text = text_;
        slot.layoutText = layoutText_;
        slot.style = style_;
        slot.size = size;
        slot.valid = true;
    }
    return slot.result;
}

const TextLayoutResult& Text::Layout() {
    return LayoutFor(boxLayout_, GetRectTransform().GetRect().Size());
}

float Text::PreferredWidth() {
    // Measured with a fixed zero size, so the answer does not depend on how wide the box is now.
    return LayoutFor(lineLayout_, {0.f, 0.f}).width;
}

float Text::PreferredHeight() {
    // All lines at the box's width (a box of no height cuts nothing off).
    return LayoutFor(heightLayout_, {GetRectTransform().GetRect().width, 0.f}).height;
}

int Text::CharactersThatFit(const std::string& text, Vec2 size) const {
    // Pages cut by this count are cut for the full reading size, so that each shows at it.
    const int own = std::max(1, style_.fontSize);
    // A size of 20 at a text scale of 1.5 is measured at 30; a scale below 1 keeps 20.
    const int reading = std::max(own, static_cast<int>(std::lround(static_cast<float>(own) * TextScale())));
    return LayoutText(text, StyleAtSize(style_, reading), size).visibleRawCount;
}

LayoutSizes Text::GetLayoutSizes(int axis) {
    if (axis == 0) return {0.f, PreferredWidth(), -1.f};
    // Height is measured at the box's present width, so the width has to be settled before this is
    // asked for axis 1.
    return {0.f, PreferredHeight(), -1.f};
}

// Builds the texture at font size `px` and records where it sits in the box. On a missing font or
// failed surface texture_ stays empty, which makes DrawGraphic try again at the next draw.
void Text::RenderPicture(const TextLayoutResult& lay, int px, Color base) {
    ++renders_;
    texture_.reset();
    FontLibrary& fonts = FontLibrary::Current();
    TTF_Font* regular = fonts.Get(style_.font, px, style_.bold);
    TTF_Font* bold = fonts.Get(style_.font, px, true);
    if (!regular) return;
    // Picture pixels per layout unit: px 40 for a layout size of 20 gives 2.
    const float scale = static_cast<float>(px) / static_cast<float>(std::max(1, lay.fontSize));
    const float linePx = lay.lineHeight * scale;
    const SDL_Color baseColor{ToByte(base.r), ToByte(base.g), ToByte(base.b), 255};
    struct RenderedLine {
        std::vector<std::pair<SDL_Surface*, bool>> runs;  // surface, bold
        int width = 0;
        int fullWidth = 0;  // the width the line will have once typed (0: as drawn)
    };
    std::vector<RenderedLine> lines(static_cast<size_t>(lay.visibleLines));
    int blockW = 0;
    for (int k = 0; k < lay.visibleLines; ++k) {
        const TextLine& line = lay.lines[static_cast<size_t>(k)];
        // Trailing blanks are left out so they do not push centred or right-aligned lines
        // sideways.
        int last = line.last;
        while (last > line.first && (lay.chars[last - 1].cp == U' ' || lay.chars[last - 1].cp == U'\t'))
            --last;
        // With a limit of 7, a line covering characters 5 to 11 draws two of them, and a line
        // starting at 12 draws none. The inner max keeps `last` from falling before the line's
        // start.
        if (lay.drawnLimit >= 0) last = std::min(last, std::max(line.first, lay.drawnLimit));
        std::vector<Run> runs;
        for (int i = line.first; i < last; ++i) {
            const StyledChar& c = lay.chars[static_cast<size_t>(i)];
            const Color col = c.hasColor ? c.color : Color(base.r, base.g, base.b, 1.f);
            if (runs.empty() || runs.back().bold != c.bold || !(runs.back().color == col))
                runs.push_back({{}, c.bold, col});
            runs.back().utf8 += EncodeUtf8(std::u32string(1, c.cp == U'\t' ? U' ' : c.cp));
        }
        for (const Run& run : runs) {
            TTF_Font* f = run.bold && bold ? bold : regular;
            const SDL_Color col{ToByte(run.color.r), ToByte(run.color.g), ToByte(run.color.b),
                                ToByte(run.color.a)};
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, run.utf8.c_str(), col);
            if (!s) continue;
            SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                                    ? s
                                    : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            // Exactly one surface survives per run: the original is released when a converted copy
            // was made or the conversion failed. The lines hold the survivors until the end of
            // this method.
            if (argb != s) SDL_FreeSurface(s);
            if (!argb) continue;
            // The flag is true only if the bold font was really loaded, so taking its ascent later
            // is valid.
            lines[static_cast<size_t>(k)].runs.emplace_back(argb, run.bold && bold);
            lines[static_cast<size_t>(k)].width += argb->w;
        }
        // A line being typed takes the place it will have once typed.
        if (lay.drawnLimit >= 0)
            lines[static_cast<size_t>(k)].fullWidth = static_cast<int>(std::lround(line.width * scale));
        blockW =
            std::max({blockW, lines[static_cast<size_t>(k)].width, lines[static_cast<size_t>(k)].fullWidth});
    }
    const int blockH = static_cast<int>(std::ceil(linePx * static_cast<float>(lay.visibleLines)));
    SDL_Surface* picture = nullptr;
    if (blockW > 0 && blockH > 0)
        picture = SDL_CreateRGBSurfaceWithFormat(0, blockW, blockH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (picture) {
        // Transparent pixels carry the text's colour, so filtering never darkens edges.
        SDL_FillRect(picture, nullptr,
                     (static_cast<std::uint32_t>(baseColor.r) << 16) | (baseColor.g << 8) | baseColor.b);
        const float alignX = static_cast<float>(static_cast<int>(style_.alignment) % 3) * 0.5f;
        const int regularAscent = TTF_FontAscent(regular), regularHeight = TTF_FontHeight(regular);
        for (int k = 0; k < lay.visibleLines; ++k) {
            const RenderedLine& line = lines[static_cast<size_t>(k)];
            // Placed by the full width: a centred line that will be 200 wide but has 50 typed
            // starts at 0 in a block of 200, not at 75, and stays put as it grows.
            int x = static_cast<int>(std::lround((blockW - std::max(line.width, line.fullWidth)) * alignX));
            // Spare line height is split above and below the glyphs: a 48-pixel line with a
            // 40-pixel font starts 4 pixels down.
            const int top = static_cast<int>(std::lround(k * linePx + (linePx - regularHeight) * 0.5f));
            for (auto& [s, isBold] : line.runs) {
                const int ascent = isBold ? TTF_FontAscent(bold) : regularAscent;
                // Lines up baselines of both weights: with ascents of 30 regular and 32 bold, the
                // bold run is drawn 2 pixels higher.
                Compose(picture, s, x, top + regularAscent - ascent);
                x += s->w;
            }
        }
        std::string error;
        texture_ = Texture::FromSurface(picture, &error);
        if (!texture_) Log::Error("text picture: " + error);
        SDL_FreeSurface(picture);
    }
    for (auto& line : lines)
        for (auto& [s, b] : line.runs) SDL_FreeSurface(s);
    const engine::Rect box = GetRectTransform().GetRect();
    const float w = static_cast<float>(blockW) / scale, h = static_cast<float>(blockH) / scale;
    const float alignX = static_cast<float>(static_cast<int>(style_.alignment) % 3) * 0.5f;
    // Alignment values run in rows of three: 5 gives column 2 and row 1, so right-aligned and
    // vertically centred.
    const float alignY = static_cast<float>(static_cast<int>(style_.alignment) / 3) * 0.5f;
    // Back in layout units, with y counted from the top of the box. A picture wider than the box
    // gets a negative offset when centred, so it sticks out equally on both sides.
    pictureLocal_ = {(box.width - w) * alignX, (box.height - h) * alignY, w, h};
}

void Text::DrawGraphic(DrawContext& ctx) {
    if (text_.empty()) return;
    const TextLayoutResult& lay = Layout();
    if (lay.visibleLines == 0) return;
    const Affine2D m = ctx.worldToPixel * gameObject().LocalToWorld();
    // The square root of the area scale, which rotation does not change: doubling both axes gives
    // a determinant of 4 and a scale of 2. A transform collapsed to no area draws nothing.
    const float pixelsPerUnit = std::sqrt(std::fabs(m.Determinant()));
    if (pixelsPerUnit <= 0.f) return;
    const int wanted =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(lay.fontSize) * pixelsPerUnit)));
    // Small changes of on-screen size (a scale animation) reuse the picture scaled.
    const bool close =
        texture_ && pixelSize_ > 0 &&
        std::abs(wanted - pixelSize_) <= std::max(1, static_cast<int>(std::lround(pixelSize_ * 0.08f)));
    // A picture made at 40 is kept for wanted sizes from 37 to 43. The comparison is with the size
    // last rendered, so slow growth cannot drift away from it unnoticed.
    const int px = close ? pixelSize_ : wanted;
    const Color draw = DrawColor();
    // Without colour tags the picture is white and tinted when drawn, so colour changes need no
    // new render. With tags the base colour is baked in beside the tagged ones.
    const Color base = lay.hasColorTags ? Color(draw.r, draw.g, draw.b, 1.f) : Color::White();
    const engine::Rect box = GetRectTransform().GetRect();
    // A new style option that alters the picture must be added to this key, or the old picture
    // stays. The box size belongs here because RenderPicture also computes the placement; best-fit
    // settings act through lay.fontSize.
    std::string keyText = text_;
    keyText += '\x1f' + style_.font + '\x1f' + std::to_string(lay.fontSize) + '\x1f' + std::to_string(px);
    keyText += '\x1f' + std::to_string(lay.drawnLimit) + '\x1f' + std::to_string(box.width) + 'x' +
               std::to_string(box.height);
    keyText += '\x1f' + std::to_string(static_cast<int>(style_.alignment)) + std::to_string(style_.bold) +
               std::to_string(style_.wrap) + std::to_string(style_.truncate) +
               std::to_string(style_.richText) + std::to_string(style_.lineSpacing) + '/' +
               std::to_string(style_.fitMinSize) + std::to_string(style_.balancedWrap);
    if (lay.hasColorTags)
        keyText += '\x1f' + std::to_string(ToByte(base.r)) + ',' + std::to_string(ToByte(base.g)) + ',' +
                   std::to_string(ToByte(base.b));
    const std::uint64_t key = std::hash<std::string>{}(keyText);
    if (!cacheEnabled_ || !texture_ || key != pictureKey_) {
        RenderPicture(lay, px, base);
        pictureKey_ = key;
        pixelSize_ = px;
    }
    if (!texture_) return;
    TexturedRect r;
    r.texture = texture_->Sdl();
    r.source = {0, 0, static_cast<float>(texture_->Width()), static_cast<float>(texture_->Height())};
    // Turns the offset from the top into a bottom edge, since y grows upwards here: in a box 100
    // high, a picture 40 high with offset 0 starts at 60.
    r.local = {box.x + pictureLocal_.x, box.y + box.height - pictureLocal_.y - pictureLocal_.height,
               pictureLocal_.width, pictureLocal_.height};
    // Tagged pictures already hold their colours, so they take just the alpha, and fading does not
    // need a new render.
    r.color = lay.hasColorTags ? Color(1.f, 1.f, 1.f, draw.a) : draw;
    DrawTexturedRect(ctx, m, r);
}

}  // namespace engine::ui
