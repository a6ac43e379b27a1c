// Compares two PNG pictures pixel by pixel: exit 0 when they have the same size and every
// channel of every pixel differs by at most --tolerance (default 0), 1 otherwise, 2 on bad
// use. Prints the count of differing pixels and the largest channel difference.
#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "engine/platform/file_layer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Lets the smart pointer release surfaces through SDL, so the early returns in this program need
// no cleanup.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Returns null on failure. Opening and decoding errors are printed here, with the file's path.
SurfacePtr LoadArgb(const char* path) {
    std::string why;
    engine::files::RwPtr in = engine::files::OpenRead(path, engine::files::kContentLimit, &why);
    // The 0 tells SDL_image not to close the stream, which stays owned by in.
    SurfacePtr loaded(in ? IMG_Load_RW(in.get(), 0) : nullptr);
    if (!loaded) {
        std::fprintf(stderr, "png_compare: %s: %s\n", path, in ? IMG_GetError() : why.c_str());
        return nullptr;
    }
    // Brings both pictures to four bytes per pixel, whatever their stored format, which the byte
    // loop in main relies on.
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

}  // namespace

int main(int argc, char** argv) {
    int tolerance = 0;
    const char* files[2] = {nullptr, nullptr};
    int fileCount = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--tolerance") == 0 && i + 1 < argc) {
            tolerance = std::atoi(argv[++i]);
        } else if (fileCount < 2) {
            files[fileCount++] = argv[i];
        } else {
            // Any value other than 2 leads to the usage message, so a third file is refused rather
            // than ignored.
            fileCount = 3;
        }
    }
    if (fileCount != 2 || tolerance < 0) {
        std::fprintf(stderr, "usage: png_compare [--tolerance N] A.png B.png\n");
        return 2;
    }
    SurfacePtr a = LoadArgb(files[0]), b = LoadArgb(files[1]);
    if (!a || !b) return 1;
    if (a->w != b->w || a->h != b->h) {
        std::printf("%s: sizes differ (%dx%d and %dx%d)\n", files[1], a->w, a->h, b->w, b->h);
        return 1;
    }
    long differing = 0;
    int largest = 0;
    for (int y = 0; y < a->h; ++y) {
        // Rows are found by pitch, since a surface may pad its rows beyond 4 bytes times the
        // width.
        const auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w; ++x) {
            int worst = 0;
            for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(ra[x * 4 + c] - rb[x * 4 + c]));
            // Counts any difference, even one within the tolerance. With channel differences 0, 3,
            // 1, 0 the pixel counts once and worst is 3; at tolerance 3 the exit code is still 0.
            if (worst > 0) ++differing;
            largest = std::max(largest, worst);
        }
    }
    std::printf("%s: %ld of %d pixels differ, largest channel difference %d (tolerance %d)\n", files[1],
                differing, a->w * a->h, largest, tolerance);
    return largest <= tolerance ? 0 : 1;
}
