/*
 * Reads vectors, colours, rectangles and content file paths out of JSON for FieldReader. The array
 * forms go through ReadFloats, which checks length, element type and range. Each ReadValue here
 * fills locals first, so a failure reports to the context, returns false and leaves `out` as it
 * was.
 */
#include "engine/resources/field_reader.h"

#include <cctype>
#include <cmath>

#include "engine/resources/content_path.h"

namespace engine::resources {
namespace {

// Elements the JSON does not supply keep what the caller put in `out`, which is how optional
// trailing parts get their defaults. A failure midway leaves earlier elements written, so callers
// pass a scratch array.
bool ReadFloats(const Json& j, const JsonPath& at, ReadContext& ctx, size_t minCount, size_t maxCount,
                float* out, const char* what) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        ctx.Error(at, std::string("expected ") + what);
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            ctx.Error(at / i, std::string("expected a number, found ") + JsonTypeName(j[i]));
            return false;
        }
        const double v = j[i].get<double>();
        // Tested as a double, before the narrowing cast: 1e7 itself passes, while 1e308 would not
        // fit a float.
        if (!std::isfinite(v) || std::fabs(v) > kMaxContentNumber) {
            ctx.Error(at / i, "number out of range: content numbers go from -" +
                                  std::string(kMaxContentNumberText) + " to " + kMaxContentNumberText);
            return false;
        }
        out[i] = static_cast<float>(v);
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // The cast to unsigned char matters because std::tolower is undefined for negative values,
    // which bytes of non-ASCII text can be.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, Vec2& out) {
    float v[2] = {0, 0};
    if (!ReadFloats(j, at, ctx, 2, 2, v, "[x, y]")) return false;
    out = {v[0], v[1]};
    return true;
}

bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, Vec3& out) {
    float v[3] = {0, 0, 0};
    // Two numbers are enough: [3, 4] becomes (3, 4, 0).
    if (!ReadFloats(j, at, ctx, 2, 3, v, "[x, y] or [x, y, z]")) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, Color& out) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            int parts[4] = {0, 0, 0, 255};
            bool ok = true;
            // "#FF8000" has (7 - 1) / 2 = 3 pairs, giving 255, 128 and 0, and alpha stays at 255.
            // A bad digit yields a meaningless part, but `ok` then stays false and the parts are
            // dropped.
            for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
                const int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
                ok = ok && hi >= 0 && lo >= 0;
                parts[i] = hi * 16 + lo;
            }
            if (ok) {
                out = {parts[0] / 255.f, parts[1] / 255.f, parts[2] / 255.f, parts[3] / 255.f};
                return true;
            }
        }
        ctx.Error(at, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + s + "\"");
        return false;
    }
    float v[4] = {1, 1, 1, 1};
    if (!ReadFloats(j, at, ctx, 3, 4, v, "a colour \"#RRGGBB\" or [r, g, b, a] from 0 to 1")) return false;
    // ReadFloats lets through anything up to kMaxContentNumber, so the narrower range is checked
    // here, over the supplied parts only; a missing alpha stays 1.
    for (size_t i = 0; i < j.size(); ++i)
        if (v[i] < 0.f || v[i] > 1.f) {
            ctx.Error(at / i, "colour parts go from 0 to 1");
            return false;
        }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, Rect& out) {
    float v[4] = {0, 0, 0, 0};
    if (!ReadFloats(j, at, ctx, 4, 4, v, "[x, y, width, height]")) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, ContentFile& out) {
    if (!j.is_string()) {
        ctx.Error(at, std::string("expected a content file path, found ") + JsonTypeName(j));
        return false;
    }
    const std::string rel = j.get<std::string>();
    std::string why;
    const std::string full = ResolveContentPath(ctx.ContentRoot(), rel, &why);
    if (full.empty()) {
        ctx.Error(at, why);
        return false;
    }
    std::error_code ec;
    // With the error code this overload does not throw: a missing file, a folder and a failed
    // query all end in the same message.
    if (!std::filesystem::is_regular_file(full, ec)) {
        ctx.Error(at, "no such content file '" + rel + "'");
        return false;
    }
    // ContentFile compares by `relative`, so storing one spelling makes "art/./a.png" equal
    // "art/a.png".
    out.relative = NormaliseContentPath(rel);
    out.absolute = full;
    return true;
}

}  // namespace engine::resources
