// Renders a level's whole map (or a part of it) from its design file, through SDL2_image
// like the game: the background, then every placed sprite in sorting order with its
// position, scale, rotation and flip. Used for previews and for the level-card
// thumbnails.
//
//   compose_map DESIGN.json OUT.png WIDTH [options]
//     --content DIR        folder the design's file names are relative to
//                          (default: the "content" folder above the design file)
//     --crop X0 Y0 X1 Y1   render only this world rectangle (default: the whole map)
//     --overlay            draw the clue colliders (one colour per stage), puzzle
//                          pieces and talk anchors over the picture
//     --stage N            with --overlay: only the colliders of stage N
//
//   compose_map --sheet OUT.png COLUMNS CELL [--free X0 Y0 X1 Y1] DESIGN.json...
//     a contact sheet: every level's whole map in a grid of CELL-pixel squares, each
//     clue ringed in its stage's colour (pieces in orange), the level's number in the
//     corner and, with --free, the outline of the part of the map the interface leaves
//     free at the start view (world units)
//
// World units: the map is centred on the origin, x to the right, y up, as in the game.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/art_levels/svg_raster.h"

namespace {

using nlohmann::json;

// Maps world coordinates to canvas pixels. Canvas y grows downward while world y grows upward, so
// Py measures from the top edge y1. With x0 = -16, y1 = 9 and ppu = 32, the world origin lands at
// pixel (512, 288). The offsets stay 0 for a single map; the contact sheet sets them to move a
// whole level into its grid cell.
struct View {
    double x0, y0, x1, y1;  // world rectangle shown
    double ppu;             // pixels per world unit
    double ox = 0, oy = 0;  // where the rectangle's top-left corner lands on the canvas
    double Px(double x) const { return ox + (x - x0) * ppu; }
    double Py(double y) const { return oy + (y1 - y) * ppu; }
};

// One sprite entry copied out of the design, so that DrawLevel can sort the entries while the JSON
// stays const. Positions are in world units and the rotation is in degrees, counter-clockwise.
struct Placed {
    std::string id;
    std::string file;
    double x = 0, y = 0, sx = 1, sy = 1, rotation = 0;
    bool flipX = false;
    int order = 0;
    size_t sequence = 0;
};

struct Options {
    std::string design, out, content;
    int width = 1024;
    bool crop = false, overlay = false;
    double cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
    // -1 means every stage. Any value from 0 up is a filter, so stage 0 can be selected too.
    int onlyStage = -1;
};

// Reads three positional arguments, then the options in any order. An unknown option, or one with
// too few values after it, returns false, and main answers with the usage text and exit code 2.
// The bounds tests in the conditions ensure that each ++i still points at a real argument.
bool ParseArgs(int argc, char** argv, Options* o) {
    if (argc < 4) return false;
    o->design = argv[1];
    o->out = argv[2];
    o->width = std::atoi(argv[3]);
    for (int i = 4; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--content" && i + 1 < argc) {
            o->content = argv[++i];
        } else if (a == "--crop" && i + 4 < argc) {
            o->crop = true;
            o->cx0 = std::atof(argv[++i]);
            o->cy0 = std::atof(argv[++i]);
            o->cx1 = std::atof(argv[++i]);
            o->cy1 = std::atof(argv[++i]);
        } else if (a == "--overlay") {
            o->overlay = true;
        } else if (a == "--stage" && i + 1 < argc) {
            o->onlyStage = std::atoi(argv[++i]);
        } else {
            return false;
        }
    }
    if (o->content.empty()) {
        // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the folder is empty
        // and the result is "..", relative to the working directory. For "content/levels/a.json"
        // the result is "content/levels/..".
        std::string dir = o->design.substr(0, o->design.find_last_of('/') + 1);
        o->content = dir + "..";
    }
    // atoi gives 0 for text that is not a number, so such a width is refused here. A crop must
    // have a positive width and height, because main divides by its width to get the scale.
    return o->width > 0 && (!o->crop || (o->cx1 > o->cx0 && o->cy1 > o->cy0));
}

// Draws one SVG centred on the world point (x, y). The rotation is negated because Blit turns
// clockwise on screen while world angles run counter-clockwise. A negative sx is a mirroring, so
// together with flipX the two cancel out. Returns false only when the size cannot be read or the
// file cannot be rasterised.
bool DrawSvg(art::Canvas& canvas, const View& view, const std::string& path, double ppuFile, double x,
             double y, double sx, double sy, double rotation, bool flipX) {
    double w = 0, h = 0;
    if (!art::ReadSvgSize(path, &w, &h)) {
        std::fprintf(stderr, "%s: no width/height on the root element\n", path.c_str());
        return false;
    }
    // File pixels become world units, then canvas pixels. A 400-pixel-wide file at 200 pixels per
    // unit is 2 units; with sx = 1.5 and 50 canvas pixels per unit it is drawn 150 pixels wide.
    double pw = w / ppuFile * std::fabs(sx) * view.ppu;
    double ph = h / ppuFile * std::fabs(sy) * view.ppu;
    // A sprite smaller than one pixel is left out and counts as success, since a small preview can
    // shrink details this far.
    if (pw < 1 || ph < 1) return true;
    SDL_Surface* s = art::LoadSvg(path, static_cast<int>(std::lround(pw)), static_cast<int>(std::lround(ph)));
    if (s == nullptr) return false;
    // The loader keeps the aspect ratio; a non-uniform scale is stretched here.
    canvas.Blit(s, view.Px(x), view.Py(y), pw, ph, -rotation, flipX != (sx < 0));
    SDL_FreeSurface(s);
    return true;
}

struct Transform {
    double x, y, sx, sy, rotation;
    // Scales first, then rotates, then moves; the order matters. With sx = 2, a rotation of 90 and
    // the position (5, 5), the local point (1, 0) becomes (2, 0), then (0, 2), and ends at (5, 7).
    void Apply(double lx, double ly, double* wx, double* wy) const {
        double a = rotation * M_PI / 180.0;
        double px = lx * sx, py = ly * sy;
        *wx = x + px * std::cos(a) - py * std::sin(a);
        *wy = y + px * std::sin(a) + py * std::cos(a);
    }
};

// Joins world points in the given order into a closed outline. It uses whatever draw colour the
// renderer has at that moment, so callers set the colour first.
void DrawWorldLoop(art::Canvas& canvas, const View& view,
                   const std::vector<std::pair<double, double>>& world) {
    std::vector<SDL_FPoint> p;
    for (auto& [x, y] : world) p.push_back({static_cast<float>(view.Px(x)), static_cast<float>(view.Py(y))});
    // The line call joins neighbouring points only, so the first point is repeated to draw the
    // closing edge.
    if (!p.empty()) p.push_back(p.front());
    // Thicken the outline so it reads at any preview size.
    for (int dx = -1; dx <= 1; ++dx) {
        // The outline is drawn three times, shifted by -1, 0 and 1 pixels horizontally. The shift
        // is in pixels, after the view's scaling, so it does not depend on ppu.
        std::vector<SDL_FPoint> q = p;
        for (auto& pt : q) pt.x += static_cast<float>(dx);
        SDL_RenderDrawLinesF(canvas.renderer, q.data(), static_cast<int>(q.size()));
    }
}

// Builds the collider's outline in the sprite's local units, then moves it into the world with the
// transform that DrawLevel recorded for that sprite. A type other than the three handled leaves
// the list empty, and nothing is drawn.
void DrawCollider(art::Canvas& canvas, const View& view, const json& c, const Transform& t) {
    std::vector<std::pair<double, double>> local;
    std::string type = c.value("type", "");
    if (type == "circle") {
        double cx = c["center"][0], cy = c["center"][1], r = c["radius"];
        // The circle is approximated by 40 points, 9 degrees apart. The last point stops short of
        // the first, because DrawWorldLoop adds the closing edge.
        for (int i = 0; i < 40; ++i) {
            double a = 2 * M_PI * i / 40;
            local.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        }
    } else if (type == "box") {
        double cx = c["center"][0], cy = c["center"][1], w = c["size"][0], h = c["size"][1];
        local = {{cx - w / 2, cy - h / 2},
                 {cx + w / 2, cy - h / 2},
                 {cx + w / 2, cy + h / 2},
                 {cx - w / 2, cy + h / 2}};
    } else if (type == "polygon") {
        for (auto& p : c["points"]) local.push_back({p[0], p[1]});
    }
    std::vector<std::pair<double, double>> world;
    for (auto& [lx, ly] : local) {
        double wx, wy;
        Transform u = t;
        if (type == "circle") {
            // A circle stays round: it takes the larger of the two scales.
            u.sx = u.sy = std::max(std::fabs(t.sx), std::fabs(t.sy));
        }
        u.Apply(lx, ly, &wx, &wy);
        world.push_back({wx, wy});
    }
    DrawWorldLoop(canvas, view, world);
}

// Clue colours per stage; puzzle pieces are orange.
const SDL_Color kStageColours[] = {
    {255, 64, 64, 255}, {64, 220, 255, 255}, {255, 220, 40, 255}, {120, 255, 90, 255}, {255, 90, 255, 255}};

struct Placement {
    // Sprite id to its place in the world. DrawLevel fills the map and the overlay and ring
    // functions read it, so the level has to be drawn before either of them runs.
    std::map<std::string, Transform> transforms;
};

// A ring around a collider: a circle through the corners of its world box, drawn thick.
void DrawRing(art::Canvas& canvas, const View& view, const json& c, const Transform& t, SDL_Color colour) {
    double cx = 0, cy = 0, r = 0;
    std::string type = c.value("type", "");
    // A ring has a single radius, so the larger of the two scales is used and the ring does not
    // come out too small on a stretched sprite.
    double k = std::max(std::fabs(t.sx), std::fabs(t.sy));
    if (type == "circle") {
        cx = c["center"][0];
        cy = c["center"][1];
        r = c["radius"].get<double>() * k;
    } else if (type == "box") {
        cx = c["center"][0];
        cy = c["center"][1];
        // Half the diagonal reaches the corners from the centre: a 3 x 4 box has a diagonal of 5
        // and so a radius of 2.5 before scaling.
        r = 0.5 * std::hypot(c["size"][0].get<double>(), c["size"][1].get<double>()) * k;
    } else {
        return;
    }
    double wx, wy;
    t.Apply(cx, cy, &wx, &wy);
    // The extra 3 is in pixels, which keeps the ring a little outside the collider however small
    // the map is drawn.
    double px = view.Px(wx), py = view.Py(wy), pr = r * view.ppu + 3;
    // A dark ring 5 pixels wide goes down first and the coloured one, 3 pixels wide, over it. This
    // leaves about a pixel of dark edge on both sides, so the colour stands out from the picture.
    for (int pass = 0; pass < 2; ++pass) {
        SDL_Color col = pass == 0 ? SDL_Color{0, 0, 0, 200} : colour;
        SDL_SetRenderDrawColor(canvas.renderer, col.r, col.g, col.b, col.a);
        double width = pass == 0 ? 5.0 : 3.0;
        for (double d = -width / 2; d <= width / 2; d += 0.5) {
            std::vector<SDL_FPoint> p;
            // Running to 64 inclusive repeats the starting point and closes the circle.
            for (int i = 0; i <= 64; ++i) {
                double a = 2 * M_PI * i / 64;
                p.push_back({static_cast<float>(px + (pr + d) * std::cos(a)),
                             static_cast<float>(py + (pr + d) * std::sin(a))});
            }
            SDL_RenderDrawLinesF(canvas.renderer, p.data(), static_cast<int>(p.size()));
        }
    }
}

// A number in seven-segment strokes, so the sheet needs no font.
void DrawNumber(art::Canvas& canvas, int n, float x, float y, float h) {
    // Lit segments for the digits 0 to 9: a is the top, b and c the right side from top to bottom,
    // d the bottom, e and f the left side from bottom to top, g the middle. Each character indexes
    // the table as ch - '0', so n must not be negative.
    static const char* kSegments[] = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                      "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};
    std::string digits = std::to_string(n);
    float w = h * 0.55f;
    // The badge is sized for all digits before x starts to move. With h = 20 a digit is 11 wide
    // and takes 19 with its gap, so a two-digit badge is 46 x 32.
    SDL_FRect badge{x - 6, y - 6, digits.size() * (w + 8) + 8, h + 12};
    SDL_SetRenderDrawColor(canvas.renderer, 20, 16, 14, 220);
    SDL_RenderFillRectF(canvas.renderer, &badge);
    SDL_SetRenderDrawColor(canvas.renderer, 255, 240, 200, 255);
    for (char ch : digits) {
        std::string seg = kSegments[ch - '0'];
        auto line = [&](float x0, float y0, float x1, float y1) {
            // Strokes are thickened across their direction: horizontal ones are repeated with a
            // shift in y, the others with a shift in x.
            for (float d = -1.5f; d <= 1.5f; d += 0.5f) {
                SDL_RenderDrawLineF(canvas.renderer, x + x0 + (y0 == y1 ? 0 : d), y + y0 + (y0 == y1 ? d : 0),
                                    x + x1 + (y0 == y1 ? 0 : d), y + y1 + (y0 == y1 ? d : 0));
            }
        };
        for (char sgm : seg) {
            switch (sgm) {
                case 'a':
                    line(0, 0, w, 0);
                    break;
                case 'b':
                    line(w, 0, w, h / 2);
                    break;
                case 'c':
                    line(w, h / 2, w, h);
                    break;
                case 'd':
                    line(0, h, w, h);
                    break;
                case 'e':
                    line(0, h / 2, 0, h);
                    break;
                case 'f':
                    line(0, 0, 0, h / 2);
                    break;
                case 'g':
                    line(0, h / 2, w, h / 2);
                    break;
            }
        }
        x += w + 8;
    }
}

// Draws one level's map (background, then the sprites in sorting order) into `view`.
bool DrawLevel(art::Canvas& canvas, const View& view, const json& design, const std::string& content,
               Placement* out) {
    double ppuFile = design.value("pixelsPerUnit", 200.0);
    bool ok = DrawSvg(canvas, view, content + "/" + design["background"]["file"].get<std::string>(), ppuFile,
                      0, 0, 1, 1, 0, false);
    std::vector<Placed> placed;
    for (auto& s : design["sprites"]) {
        Placed p;
        p.id = s["id"];
        p.file = s["file"];
        p.x = s["position"][0];
        p.y = s["position"][1];
        // The design may give the scale as an [x, y] pair or as one number for both axes.
        if (s["scale"].is_array()) {
            p.sx = s["scale"][0];
            p.sy = s["scale"][1];
        } else {
            p.sx = p.sy = s.value("scale", 1.0);
        }
        p.rotation = s.value("rotation", 0.0);
        p.flipX = s.value("flipX", false);
        p.order = s.value("order", 0);
        p.sequence = placed.size();
        // Recorded before drawing, so colliders can be placed even if the sprite's file fails to
        // load. If an id occurs twice, the later entry replaces the earlier one here, though both
        // sprites are drawn.
        out->transforms[p.id] = {p.x, p.y, p.sx, p.sy, p.rotation};
        placed.push_back(p);
    }
    // The sort is stable so that sprites with equal order keep the sequence of the design file;
    // the later one covers the earlier one.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.order < b.order; });
    for (auto& p : placed) {
        // DrawSvg stands before "&& ok" on purpose. The other way round, the first failure would
        // short-circuit and leave out all remaining sprites.
        ok = DrawSvg(canvas, view, content + "/" + p.file, ppuFile, p.x, p.y, p.sx, p.sy, p.rotation,
                     p.flipX) &&
             ok;
    }
    return ok;
}

void DrawOverlay(art::Canvas& canvas, const View& view, const json& design, const Placement& at,
                 int onlyStage) {
    for (auto& stage : design["stages"]) {
        int index = stage["stage"];
        if (onlyStage >= 0 && index != onlyStage) continue;
        SDL_Color c = kStageColours[index % 5];
        SDL_SetRenderDrawColor(canvas.renderer, c.r, c.g, c.b, 255);
        for (auto& point : stage["points"]) {
            auto it = at.transforms.find(point["sprite"].get<std::string>());
            // A point whose sprite id was not among the placed sprites is passed over without a
            // message.
            if (it == at.transforms.end()) continue;
            DrawCollider(canvas, view, point["collider"], it->second);
        }
    }
    // A stage filter shows that stage's colliders alone, without puzzle pieces and talk anchors.
    if (onlyStage >= 0) return;
    SDL_SetRenderDrawColor(canvas.renderer, 255, 160, 0, 255);
    for (auto& piece : design["puzzlePieces"]) {
        auto it = at.transforms.find(piece["sprite"].get<std::string>());
        if (it != at.transforms.end()) DrawCollider(canvas, view, piece["collider"], it->second);
    }
    SDL_SetRenderDrawColor(canvas.renderer, 255, 255, 255, 255);
    for (auto& a : design["talkAnchors"]) {
        double x = view.Px(a["position"][0]), y = view.Py(a["position"][1]);
        // The slanted line shows which way the anchor points: left or right by isLeft, down or up
        // by isDown. Canvas y grows downward, so +24 means down. These sizes are pixels and do not
        // follow the map's scale.
        float dx = a.value("isLeft", false) ? -24.f : 24.f;
        float dy = a.value("isDown", false) ? 24.f : -24.f;
        SDL_RenderDrawLineF(canvas.renderer, float(x) - 8, float(y), float(x) + 8, float(y));
        SDL_RenderDrawLineF(canvas.renderer, float(x), float(y) - 8, float(x), float(y) + 8);
        SDL_RenderDrawLineF(canvas.renderer, float(x), float(y), float(x) + dx, float(y) + dy);
    }
}

void DrawRings(art::Canvas& canvas, const View& view, const json& design, const Placement& at) {
    for (auto& stage : design["stages"]) {
        SDL_Color c = kStageColours[stage["stage"].get<int>() % 5];
        for (auto& point : stage["points"]) {
            auto it = at.transforms.find(point["sprite"].get<std::string>());
            if (it != at.transforms.end()) DrawRing(canvas, view, point["collider"], it->second, c);
        }
    }
    for (auto& piece : design["puzzlePieces"]) {
        auto it = at.transforms.find(piece["sprite"].get<std::string>());
        if (it != at.transforms.end())
            DrawRing(canvas, view, piece["collider"], it->second, {255, 160, 0, 255});
    }
}

// A file that cannot be opened reads as empty input, which makes the parser throw, so it is
// reported here like malformed JSON. Missing or mistyped fields show up later, in the callers' own
// try blocks.
bool ReadDesign(const std::string& path, json* out) {
    try {
        std::ifstream in(path);
        *out = json::parse(in);
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), e.what());
        return false;
    }
}

// The sheet has no --content option, so each design finds its files from its own path.
std::string ContentOf(const std::string& design) {
    return design.substr(0, design.find_last_of('/') + 1) + "..";
}

// Returns 2 for bad arguments, which makes main print the usage, 1 for a failure and 0 for
// success.
int ContactSheet(int argc, char** argv) {
    if (argc < 6) return 2;
    std::string out = argv[2];
    int columns = std::atoi(argv[3]), cell = std::atoi(argv[4]);
    int i = 5;
    bool free = false;
    double f[4] = {0, 0, 0, 0};
    if (std::string(argv[i]) == "--free" && i + 4 < argc) {
        free = true;
        for (int k = 0; k < 4; ++k) f[k] = std::atof(argv[i + 1 + k]);
        i += 5;
    }
    std::vector<std::string> designs(argv + i, argv + argc);
    if (columns <= 0 || cell <= 0 || designs.empty()) return 2;
    const int gap = 12;
    // Rounds up, so a partly filled last row gets its space: 7 designs in 4 columns give (7 + 3) /
    // 4 = 2 rows.
    int rows = static_cast<int>((designs.size() + columns - 1) / columns);
    art::Canvas canvas;
    if (!canvas.Open(columns * (cell + gap) + gap, rows * (cell + gap) + gap)) return 1;
    canvas.Clear(38, 32, 28);
    bool ok = true;
    for (size_t n = 0; n < designs.size(); ++n) {
        json d;
        // An unreadable design ends the run before anything is saved. A sprite that fails to draw
        // only clears ok: the sheet is still written and the exit code is 1.
        if (!ReadDesign(designs[n], &d)) return 1;
        try {
            double mapW = d["mapSize"][0], mapH = d["mapSize"][1];
            // The view always covers the whole map, and the scale makes the map's width fill the
            // cell. A map 20 units wide in a 400-pixel cell gets 20 pixels per unit.
            View view{-mapW / 2, -mapH / 2, mapW / 2, mapH / 2, cell / mapW};
            view.ox = gap + static_cast<double>(n % columns) * (cell + gap);
            view.oy = gap + static_cast<double>(n / columns) * (cell + gap);
            Placement at;
            ok = DrawLevel(canvas, view, d, ContentOf(designs[n]), &at) && ok;
            if (free) {
                SDL_SetRenderDrawColor(canvas.renderer, 255, 255, 255, 160);
                DrawWorldLoop(canvas, view, {{f[0], f[1]}, {f[2], f[1]}, {f[2], f[3]}, {f[0], f[3]}});
            }
            DrawRings(canvas, view, d, at);
            // A design without a number is labelled by its place on the command line, counted from
            // 1.
            DrawNumber(canvas, d.value("number", static_cast<int>(n) + 1), static_cast<float>(view.ox + 14),
                       static_cast<float>(view.oy + 14), cell / 14.f);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: bad design file: %s\n", designs[n].c_str(), e.what());
            return 1;
        }
    }
    if (!canvas.Save(out)) return 1;
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Tested before ParseArgs, which would otherwise take "--sheet" as the name of a design file.
    if (argc > 1 && std::string(argv[1]) == "--sheet") {
        int rc = ContactSheet(argc, argv);
        if (rc == 2) {
            std::fprintf(
                stderr,
                "usage: compose_map --sheet OUT.png COLUMNS CELL [--free X0 Y0 X1 Y1] DESIGN.json...\n");
        }
        return rc;
    }
    Options o;
    if (!ParseArgs(argc, argv, &o)) {
        std::fprintf(stderr,
                     "usage: compose_map DESIGN.json OUT.png WIDTH [--content DIR] [--crop X0 Y0 X1 Y1] "
                     "[--overlay] [--stage N]\n"
                     "       compose_map --sheet OUT.png COLUMNS CELL [--free X0 Y0 X1 Y1] DESIGN.json...\n");
        return 2;
    }
    json design;
    if (!ReadDesign(o.design, &design)) return 1;
    try {
        double mapW = design["mapSize"][0], mapH = design["mapSize"][1];
        View view{-mapW / 2, -mapH / 2, mapW / 2, mapH / 2, 0};
        if (o.crop) view = {o.cx0, o.cy0, o.cx1, o.cy1, 0};
        // The width argument fixes the scale and the height follows from the rectangle's shape. A
        // 32 x 18 map at width 1024 gets 32 pixels per unit and a height of 576.
        view.ppu = o.width / (view.x1 - view.x0);
        int height = static_cast<int>(std::lround((view.y1 - view.y0) * view.ppu));

        art::Canvas canvas;
        if (!canvas.Open(o.width, height)) {
            std::fprintf(stderr, "cannot make a %dx%d canvas: %s\n", o.width, height, SDL_GetError());
            return 1;
        }
        canvas.Clear(20, 18, 16);
        Placement at;
        bool ok = DrawLevel(canvas, view, design, o.content, &at);
        if (o.overlay) DrawOverlay(canvas, view, design, at, o.onlyStage);
        if (!canvas.Save(o.out)) return 1;
        // The picture is saved even when some sprites failed, so it can still be looked at, but
        // the exit code tells a script that it is incomplete.
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: bad design file: %s\n", o.design.c_str(), e.what());
        return 1;
    }
}
