// Looks at the interface art the way the game will: every SVG is rasterised by SDL2_image
// itself, so anything its loader does not understand shows up here as a gap or a failure.
//
//   svg_preview check  MANIFEST...            load every listed file; exit 1 on a failure
//   svg_preview sheet  MANIFEST OUT.png [COLS [GROUP]]  contact sheet with stretched
//                                             nine-slice samples, optionally one group only
//   svg_preview mock   LAYOUT.json OUT.png     a 720 x 1280 screen put together from sprites
//
// Build: tools/art_ui/build_preview.sh
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kBoldFontPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
// Index of the face to open. A .ttc file is a collection of several faces, so the path alone does
// not settle which one is used; the same index serves both the regular and the bold file.
constexpr int kTraditionalChineseFace = 3;

// Lets unique_ptr release surfaces through SDL, so the early returns and continue statements below
// do not leak them.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Widths of the fixed edges of a nine-slice sprite, in SVG units. All zeros means a plain sprite,
// which is how Sheet decides whether to draw a stretched sample.
struct Border {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Any() const { return left + top + right + bottom > 0; }
};

// One manifest entry. The size is the authored one, which Check compares with what the loader
// really produces, and the file name is relative to the manifest's folder.
struct Sprite {
    std::string file;
    int width = 0, height = 0;
    Border border;
    std::string use;
    std::string group;
};

// Takes ownership of the surface and frees it once converted, so callers must not use the pointer
// again. Null passes through, which lets a loader's result be handed in directly. The fixed pixel
// format is what allows Coverage to read alpha from the top byte.
SurfacePtr ToArgb(SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return SurfacePtr(c);
}

// Rasterises at an exact pixel size, as the game does for sprites drawn bigger or smaller
// than their authored size.
SurfacePtr LoadSvgSized(const fs::path& path, int w, int h) {
    // The stream is closed here, after the load, whether or not it worked. Null comes back for
    // both a missing file and one that cannot be rasterised, and reporting it is left to the
    // caller.
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return ToArgb(s);
}

// Fraction of pixels with any coverage; an SVG that uses something the loader ignores
// often comes out empty.
double Coverage(SDL_Surface* s) {
    SDL_LockSurface(s);
    long covered = 0;
    for (int y = 0; y < s->h; ++y) {
        // Rows are found through pitch, in bytes, because a row may be padded beyond its visible
        // pixels. Alpha must be in the top byte, so the surface has to come from ToArgb. Values up
        // to 8 of 255 count as empty, which ignores nearly invisible pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) > 8) ++covered;
    }
    SDL_UnlockSurface(s);
    return static_cast<double>(covered) / (static_cast<double>(s->w) * s->h);
}

// Throws for a file that cannot be opened as well as for malformed JSON; main catches both and
// exits with 1.
json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    return json::parse(in);
}

std::vector<Sprite> ReadManifest(const fs::path& path) {
    json j = ReadJson(path);
    std::vector<Sprite> out;
    // File and size are required, and at() throws without them, which ends the whole run. The
    // border, use and group may be absent, but a border that is present needs all four sides.
    for (const auto& e : j.at("sprites")) {
        Sprite s;
        s.file = e.at("file").get<std::string>();
        s.width = e.at("size").at(0).get<int>();
        s.height = e.at("size").at(1).get<int>();
        if (e.contains("border")) {
            const auto& b = e.at("border");
            s.border = {b.at("left").get<int>(), b.at("top").get<int>(), b.at("right").get<int>(),
                        b.at("bottom").get<int>()};
        }
        s.use = e.value("use", "");
        s.group = e.value("group", "");
        out.push_back(s);
    }
    return out;
}

// Paints a checkerboard behind a sprite so that its transparent parts can be told from dark or
// light art. Squares at the right and bottom edges are cut to stay inside the rectangle: a
// 244-pixel area with 10-pixel squares ends in a strip of 4.
void FillChecker(SDL_Surface* dst, SDL_Rect r, int cell) {
    for (int y = 0; y < r.h; y += cell)
        for (int x = 0; x < r.w; x += cell) {
            bool dark = ((x / cell) + (y / cell)) % 2 == 0;
            SDL_Rect c{r.x + x, r.y + y, std::min(cell, r.w - x), std::min(cell, r.h - y)};
            SDL_FillRect(dst, &c,
                         dark ? SDL_MapRGB(dst->format, 58, 62, 72) : SDL_MapRGB(dst->format, 78, 82, 94));
        }
}

// Copies with alpha blending and scales only when the sizes differ, since a plain SDL blit ignores
// the target's width and height. A null `from` means the whole source. SDL may write the clipped
// rectangle back into `to`, which is harmless because it is passed by value.
void Blit(SDL_Surface* src, const SDL_Rect* from, SDL_Surface* dst, SDL_Rect to) {
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    if (from && (from->w != to.w || from->h != to.h)) {
        SDL_BlitScaled(src, from, dst, &to);
    } else if (!from && (src->w != to.w || src->h != to.h)) {
        SDL_BlitScaled(src, nullptr, dst, &to);
    } else {
        SDL_BlitSurface(src, from, dst, &to);
    }
}

// Draws a nine-slice sprite: corners keep their size, edges stretch along one axis, the
// centre along both. `scale` is pixels per SVG unit of the rasterised source.
void BlitNineSlice(SDL_Surface* src, Border b, double scale, SDL_Surface* dst, SDL_Rect to) {
    // Borders are converted to source pixels and rounded to the nearest: 15 units at scale 0.5 are
    // 7.5 and become 8. The scale must be the one the source was rasterised at, or the cuts miss
    // the corners.
    int l = static_cast<int>(b.left * scale + 0.5), t = static_cast<int>(b.top * scale + 0.5);
    int r = static_cast<int>(b.right * scale + 0.5), bt = static_cast<int>(b.bottom * scale + 0.5);
    // The cut lines of the source and of the target. The same l, r, t and bt are used for both, so
    // corners are copied one to one. With borders of 10, a source 118 wide is cut at 0, 10, 108,
    // 118 and a target 200 wide at 0, 10, 190, 200: the middle stretches from 98 to 180.
    int sx[4] = {0, l, src->w - r, src->w};
    int sy[4] = {0, t, src->h - bt, src->h};
    int dx[4] = {to.x, to.x + l, to.x + to.w - r, to.x + to.w};
    int dy[4] = {to.y, to.y + t, to.y + to.h - bt, to.y + to.h};
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix) {
            SDL_Rect from{sx[ix], sy[iy], sx[ix + 1] - sx[ix], sy[iy + 1] - sy[iy]};
            SDL_Rect dest{dx[ix], dy[iy], dx[ix + 1] - dx[ix], dy[iy + 1] - dy[iy]};
            // A side without a border gives an empty slice, and a target no larger than its
            // borders leaves no middle; both are passed over.
            if (from.w <= 0 || from.h <= 0 || dest.w <= 0 || dest.h <= 0) continue;
            Blit(src, &from, dst, dest);
        }
}

// Owns the fonts and opens each size and weight once. Objects of this class must be gone before
// TTF_Quit, which holds because Sheet and Mock keep them as locals.
class Fonts {
  public:
    Fonts() {
        regular_ = TTF_OpenFontIndex(kFontPath, 16, kTraditionalChineseFace);
        if (!regular_) std::fprintf(stderr, "font: %s\n", TTF_GetError());
    }
    ~Fonts() {
        if (regular_) TTF_CloseFont(regular_);
        for (auto& [k, f] : sized_) TTF_CloseFont(f);
    }
    TTF_Font* Small() { return regular_; }
    TTF_Font* Get(int size, bool bold) {
        // Size and weight share one key: doubling the size leaves the lowest bit for bold, so 28
        // regular is 56 and 28 bold is 57. A failed open is stored as null as well and is not
        // tried again.
        int key = size * 2 + (bold ? 1 : 0);
        auto it = sized_.find(key);
        if (it != sized_.end()) return it->second;
        TTF_Font* f = TTF_OpenFontIndex(bold ? kBoldFontPath : kFontPath, size, kTraditionalChineseFace);
        sized_[key] = f;
        return f;
    }

  private:
    TTF_Font* regular_ = nullptr;
    std::map<int, TTF_Font*> sized_;
};

// With `centre` the point is the middle of the rendered text, otherwise its top-left corner. A
// wrap of 0 keeps the text free of a width limit. A null font draws nothing, so a machine without
// these fonts still gets its picture, without the text.
void DrawText(SDL_Surface* dst, TTF_Font* font, const std::string& text, int x, int y, SDL_Color color,
              bool centre = false, int wrap = 0) {
    if (!font || text.empty()) return;
    SDL_Surface* s = wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, wrap)
                              : TTF_RenderUTF8_Blended(font, text.c_str(), color);
    if (!s) return;
    SDL_Rect to{centre ? x - s->w / 2 : x, centre ? y - s->h / 2 : y, s->w, s->h};
    SDL_BlitSurface(s, nullptr, dst, &to);
    SDL_FreeSurface(s);
}

int Check(const std::vector<fs::path>& manifests) {
    int failures = 0, count = 0;
    for (const auto& m : manifests) {
        for (const Sprite& s : ReadManifest(m)) {
            fs::path p = m.parent_path() / s.file;
            ++count;
            // Loaded without a requested size, so the result shows the size the file itself
            // declares, which can then be compared with the manifest.
            SurfacePtr native = ToArgb(IMG_Load(p.c_str()));
            if (!native) {
                std::printf("FAIL %s: %s\n", p.c_str(), IMG_GetError());
                ++failures;
                continue;
            }
            double cov = Coverage(native.get());
            bool sizeOk = native->w == s.width && native->h == s.height;
            // The comparison is strict so that at least one unit of centre is left to stretch:
            // borders of 20 and 20 need a width of 41 or more.
            bool borderOk =
                s.border.left + s.border.right < s.width && s.border.top + s.border.bottom < s.height;
            // A coverage below 0.2 percent counts as an empty picture. For a 100 x 100 sprite that
            // means fewer than 20 visible pixels.
            if (!sizeOk || !borderOk || cov < 0.002) {
                std::printf("FAIL %s: loaded %dx%d (manifest %dx%d), coverage %.3f%s\n", p.c_str(), native->w,
                            native->h, s.width, s.height, cov, borderOk ? "" : ", border wider than sprite");
                ++failures;
            }
        }
    }
    std::printf("%d files checked, %d failed\n", count, failures);
    return failures == 0 ? 0 : 1;
}

// One cell per sprite: the sprite at its own size (shrunk to fit), and for nine-slice
// sprites a second sample stretched to a different shape, so seams show.
int Sheet(const fs::path& manifest, const fs::path& out, int cols, const std::string& group) {
    std::vector<Sprite> sprites = ReadManifest(manifest);
    // An empty group name keeps the whole manifest.
    if (!group.empty()) std::erase_if(sprites, [&](const Sprite& s) { return s.group != group; });
    if (sprites.empty()) {
        std::fprintf(stderr, "no sprites in group '%s'\n", group.c_str());
        return 1;
    }
    const int cell = 260, label = 34, pad = 8;
    // Rounds up so that a partly filled last row fits: 13 sprites in 6 columns give 18 / 6 = 3
    // rows.
    int rows = (static_cast<int>(sprites.size()) + cols - 1) / cols;
    SurfacePtr sheet(
        SDL_CreateRGBSurfaceWithFormat(0, cols * cell, rows * (cell + label), 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGB(sheet->format, 30, 32, 38));
    Fonts fonts;
    for (size_t i = 0; i < sprites.size(); ++i) {
        const Sprite& s = sprites[i];
        int cx = static_cast<int>(i % cols) * cell, cy = static_cast<int>(i / cols) * (cell + label);
        SDL_Rect area{cx + pad, cy + pad, cell - 2 * pad, cell - 2 * pad};
        FillChecker(sheet.get(), area, 10);
        fs::path p = manifest.parent_path() / s.file;
        bool stretch = s.border.Any();
        SDL_Rect box = area;
        // A nine-slice sprite gets only the left half of the cell, less 4 pixels, to leave room
        // for its stretched sample: 244 / 2 - 4 = 118 pixels.
        if (stretch) box.w = area.w / 2 - 4;
        // The cap of 1.0 means small sprites are never enlarged. A 236 x 100 sprite in a 118 x 244
        // box gets min(1, 0.5, 2.44) = 0.5 and is rasterised at 118 x 50.
        double scale = std::min(
            1.0, std::min(static_cast<double>(box.w) / s.width, static_cast<double>(box.h) / s.height));
        int w = std::max(1, static_cast<int>(s.width * scale)),
            h = std::max(1, static_cast<int>(s.height * scale));
        SurfacePtr img = LoadSvgSized(p, w, h);
        if (img) {
            Blit(img.get(), nullptr, sheet.get(),
                 {box.x + (box.w - img->w) / 2, box.y + (box.h - img->h) / 2, img->w, img->h});
            if (stretch) {
                // Stretch to a clearly different aspect inside the right half.
                SDL_Rect right{area.x + area.w / 2 + 4, area.y, area.w / 2 - 4, area.h};
                // The 4 extra pixels keep a strip of the centre visible between the scaled
                // borders.
                int minW = static_cast<int>((s.border.left + s.border.right) * scale) + 4;
                int minH = static_cast<int>((s.border.top + s.border.bottom) * scale) + 4;
                // Wide or square sprites are made wider and flatter, tall ones narrower and
                // taller. For a 118 x 50 image the aim is 159 x 37, and the width is then held to
                // the 118 pixels of the right half.
                int sw = std::clamp(static_cast<int>(w * 1.35), minW, right.w);
                int sh = std::clamp(static_cast<int>(h * 0.75), minH, right.h);
                if (s.width < s.height) {
                    sw = std::clamp(static_cast<int>(w * 0.8), minW, right.w);
                    sh = std::clamp(static_cast<int>(h * 1.3), minH, right.h);
                }
                BlitNineSlice(img.get(), s.border, scale, sheet.get(),
                              {right.x + (right.w - sw) / 2, right.y + (right.h - sh) / 2, sw, sh});
            }
        } else {
            // A failed sprite is marked in its own cell and the rest of the sheet goes on. The
            // exit code is not affected; the check mode is the one that reports failures that way.
            DrawText(sheet.get(), fonts.Small(), "LOAD FAILED", area.x + 10, area.y + 10, {255, 80, 80, 255});
        }
        std::string name = fs::path(s.file).stem().string();
        std::string info = std::to_string(s.width) + "x" + std::to_string(s.height);
        if (stretch)
            info += " [" + std::to_string(s.border.left) + "," + std::to_string(s.border.top) + "," +
                    std::to_string(s.border.right) + "," + std::to_string(s.border.bottom) + "]";
        DrawText(sheet.get(), fonts.Small(), name, cx + pad, cy + cell - 4, {230, 230, 235, 255});
        DrawText(sheet.get(), fonts.Small(), info, cx + pad, cy + cell + 14, {150, 160, 175, 255});
    }
    if (IMG_SavePNG(sheet.get(), out.c_str()) != 0) {
        std::fprintf(stderr, "save: %s\n", IMG_GetError());
        return 1;
    }
    return 0;
}

// Accepts exactly "#rrggbb", so "#ff8000" gives 255, 128, 0. A missing value, another type or
// another length gives the fallback.
SDL_Color ParseColor(const json& j, SDL_Color fallback) {
    if (!j.is_string()) return fallback;
    std::string s = j.get<std::string>();
    if (s.size() != 7 || s[0] != '#') return fallback;
    auto hex = [&](int i) { return static_cast<Uint8>(std::stoi(s.substr(i, 2), nullptr, 16)); };
    return {hex(1), hex(3), hex(5), 255};
}

// A layout is {"base": "content/art", "size": [720,1280], "items": [...]}; an item draws a
// sprite ({"file", "x", "y", "w", "h"}, nine-slice when the manifest entry has a border:
// pass "border" and "unit" in the item) or a text ({"text", "x", "y", "size", "color",
// "bold", "centre", "wrap"}). "cover": true fills the box and crops (needs "native").
// Coordinates are layout units.
int Mock(const fs::path& layoutPath, const fs::path& out) {
    json layout = ReadJson(layoutPath);
    fs::path base = layoutPath.parent_path() / layout.value("base", ".");
    int W = layout.at("size").at(0).get<int>(), H = layout.at("size").at(1).get<int>();
    // Output pixels per layout unit. Positions, sizes, fonts and borders are all multiplied by it,
    // so one layout can be rendered at several resolutions.
    double px = layout.value("scale", 1.0);
    SurfacePtr screen(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(W * px), static_cast<int>(H * px),
                                                     32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(screen.get(), nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    Fonts fonts;
    int failures = 0;
    // Items are drawn in list order, so later ones cover earlier ones. An item with "text" is
    // handled as text and its other kinds of keys are not looked at.
    for (const auto& it : layout.at("items")) {
        int x = static_cast<int>(it.value("x", 0.0) * px), y = static_cast<int>(it.value("y", 0.0) * px);
        if (it.contains("text")) {
            TTF_Font* f = fonts.Get(static_cast<int>(it.value("size", 28) * px), it.value("bold", false));
            DrawText(screen.get(), f, it.at("text").get<std::string>(), x, y,
                     ParseColor(it.value("color", json()), {255, 255, 255, 255}), it.value("centre", false),
                     static_cast<int>(it.value("wrap", 0) * px));
            continue;
        }
        fs::path p = base / it.at("file").get<std::string>();
        int w = static_cast<int>(it.value("w", 0.0) * px), h = static_cast<int>(it.value("h", 0.0) * px);
        if (it.value("cover", false)) {
            // Fill the box completely, cropping what sticks out (stand-in pictures).
            int nw = it.at("native").at(0).get<int>(), nh = it.at("native").at(1).get<int>();
            // The larger ratio makes both sides reach the box. A 400 x 400 picture in a 360 x 640
            // box has ratios 0.9 and 1.6, so it is rasterised at 640 x 640.
            double k = std::max(static_cast<double>(w) / nw, static_cast<double>(h) / nh);
            SurfacePtr img = LoadSvgSized(p, static_cast<int>(nw * k + 0.5), static_cast<int>(nh * k + 0.5));
            if (!img) {
                ++failures;
                continue;
            }
            // Takes the middle of the enlarged picture; in that example (640 - 360) / 2 = 140
            // pixels are cut off on both the left and the right.
            SDL_Rect from{(img->w - w) / 2, (img->h - h) / 2, w, h};
            Blit(img.get(), &from, screen.get(), {x, y, w, h});
        } else if (it.contains("border")) {
            const auto& b = it.at("border");
            Border border{b.at(0).get<int>(), b.at(1).get<int>(), b.at(2).get<int>(), b.at(3).get<int>()};
            int nw = it.at("native").at(0).get<int>(), nh = it.at("native").at(1).get<int>();
            // Rasterised at its native size times the layout scale, not at the item's size, so
            // that corners keep their proportions and only the edges and centre are stretched.
            SurfacePtr img = LoadSvgSized(p, static_cast<int>(nw * px), static_cast<int>(nh * px));
            if (!img) {
                ++failures;
                continue;
            }
            BlitNineSlice(img.get(), border, px, screen.get(), {x, y, w, h});
        } else {
            SurfacePtr img = LoadSvgSized(p, w, h);
            if (!img) {
                ++failures;
                std::fprintf(stderr, "load %s: %s\n", p.c_str(), IMG_GetError());
                continue;
            }
            // Opacity from 0 to 1 is clamped before it becomes a byte, so out-of-range values
            // cannot wrap around; 0.5 becomes 127.
            Uint8 alpha = static_cast<Uint8>(std::clamp(it.value("alpha", 1.0), 0.0, 1.0) * 255);
            SDL_SetSurfaceAlphaMod(img.get(), alpha);
            // The loader keeps the aspect ratio, so the image can be smaller than the item's box
            // in one direction; it is centred there.
            Blit(img.get(), nullptr, screen.get(),
                 {x + (w - img->w) / 2, y + (h - img->h) / 2, img->w, img->h});
        }
    }
    if (IMG_SavePNG(screen.get(), out.c_str()) != 0) return 1;
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: svg_preview check MANIFEST... | sheet MANIFEST OUT [COLS] | mock LAYOUT OUT\n");
        return 2;
    }
    // Must come before SDL_Init. The dummy driver lets the tool run on a machine without a
    // display, since everything is drawn into memory surfaces.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 2;
    IMG_Init(IMG_INIT_PNG);
    std::string mode = argv[1];
    // Stays 2 when the mode is unknown or has too few arguments, which keeps such calls apart from
    // a failed run, which gives 1.
    int rc = 2;
    try {
        if (mode == "check") {
            std::vector<fs::path> ms(argv + 2, argv + argc);
            rc = Check(ms);
        } else if (mode == "sheet" && argc >= 4) {
            rc = Sheet(argv[2], argv[3], argc >= 5 ? std::atoi(argv[4]) : 6, argc >= 6 ? argv[5] : "");
        } else if (mode == "mock" && argc >= 4) {
            rc = Mock(argv[2], argv[3]);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        rc = 1;
    }
    // The libraries are shut down only after the mode function has returned or thrown, when its
    // local surfaces and fonts have already been released.
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return rc;
}
