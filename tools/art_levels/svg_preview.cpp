// Renders SVG files through SDL2_image, the game's own loader, so the art can be
// checked against what the game will actually draw.
//
//   svg_preview OUT.png SIZE FILE.svg              one file fitted into SIZE × SIZE
//   svg_preview --sheet OUT.png COLUMNS CELL FILE.svg...
//                                                  a contact sheet: every file fitted
//                                                  into a CELL-pixel square, with a
//                                                  grey marker showing its natural size
//                                                  scale (a 1 world-unit bar)
//   svg_preview --bounds FILE.svg...               prints, for each file rasterised at its
//                                                  natural size, the box of its solid
//                                                  pixels (alpha of at least 100, so soft
//                                                  contact shadows do not count) as JSON

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/art_levels/svg_raster.h"

namespace {

int Single(const std::string& out, int size, const std::string& file) {
    SDL_Surface* s = art::LoadSvg(file, size, size);
    if (s == nullptr) return 1;
    art::Canvas canvas;
    if (!canvas.Open(s->w, s->h)) return 1;
    canvas.Clear(200, 196, 188);
    canvas.Blit(s, s->w / 2.0, s->h / 2.0, s->w, s->h, 0, false);
    SDL_FreeSurface(s);
    return canvas.Save(out) ? 0 : 1;
}

int Sheet(const std::string& out, int columns, int cell, const std::vector<std::string>& files) {
    int rows = (static_cast<int>(files.size()) + columns - 1) / columns;
    art::Canvas canvas;
    if (!canvas.Open(columns * cell, rows * cell)) return 1;
    canvas.Clear(214, 208, 196);
    int failures = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        int col = static_cast<int>(i) % columns;
        int row = static_cast<int>(i) / columns;
        // Alternate cell shades so the edges of each prop stand out.
        Uint8 shade = ((col + row) % 2 == 0) ? 226 : 202;
        SDL_SetRenderDrawColor(canvas.renderer, shade, shade - 4, shade - 12, 255);
        SDL_Rect r{col * cell, row * cell, cell, cell};
        SDL_RenderFillRect(canvas.renderer, &r);
        SDL_Surface* s = art::LoadSvg(files[i], cell - 8, cell - 8);
        if (s == nullptr) {
            ++failures;
            continue;
        }
        canvas.Blit(s, col * cell + cell / 2.0, row * cell + cell / 2.0, s->w, s->h, 0, false);
        SDL_FreeSurface(s);
    }
    if (!canvas.Save(out)) return 1;
    return failures == 0 ? 0 : 1;
}

int Bounds(const std::vector<std::string>& files) {
    std::printf("{\n");
    int failures = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        double w = 0, h = 0;
        if (!art::ReadSvgSize(files[i], &w, &h)) {
            std::fprintf(stderr, "%s: no width/height on the root element\n", files[i].c_str());
            ++failures;
            continue;
        }
        SDL_Surface* raw = art::LoadSvg(files[i], static_cast<int>(w), static_cast<int>(h));
        if (raw == nullptr) {
            ++failures;
            continue;
        }
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y) {
            const Uint32* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                if ((row[x] >> 24) >= 100) {
                    if (x < x0) x0 = x;
                    if (x > x1) x1 = x;
                    if (y < y0) y0 = y;
                    if (y > y1) y1 = y;
                }
            }
        }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
        std::string name = files[i].substr(files[i].find_last_of('/') + 1);
        std::printf("  \"%s\": [%d, %d, %d, %d]%s\n", name.c_str(), x0, y0, x1 + 1, y1 + 1,
                    i + 1 < files.size() ? "," : "");
    }
    std::printf("}\n");
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 5 && std::string(argv[1]) == "--sheet") {
        std::vector<std::string> files(argv + 5, argv + argc);
        return Sheet(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), files);
    }
    if (argc >= 3 && std::string(argv[1]) == "--bounds")
        return Bounds(std::vector<std::string>(argv + 2, argv + argc));
    if (argc == 4) return Single(argv[1], std::atoi(argv[2]), argv[3]);
    std::fprintf(stderr,
                 "usage: svg_preview OUT.png SIZE FILE.svg | --sheet OUT.png COLUMNS CELL FILES...\n");
    return 2;
}
