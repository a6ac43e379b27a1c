/*
 * Finds levels of one chapter that look too much alike. Each template with a LevelPrefabAsset on
 * its root is reduced to a LevelLook: its chapter, the bytes of its background and the pictures
 * and places of its props. The looks are grouped by chapter, and each pair in a group is compared,
 * first by background and then by props. Levels of different chapters are not held against each
 * other.
 */
#include "tools/content_check/variety_checks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/file_layer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/template_asset.h"
#include "game/levels/level_prefab_asset.h"
#include "tools/content_check/content_checker.h"

namespace app {
namespace {

using engine::GameObject;
using engine::tools::CheckContext;

// Props this close (world units) with the same picture count as standing at the same place.
constexpr float kSamePlace = 0.5f;
// More than this share of the smaller level's props at the same places is a repeat.
constexpr float kMaxSharedProps = 0.5f;
// Background pictures are compared whole; a larger one is not a level's background.
constexpr size_t kMaxBackgroundBytes = 16u << 20;

struct PlacedProp {
    std::string picture;
    float x = 0.f, y = 0.f;
};

// Holds copies of all it needs, so comparing two levels does not go back to their templates.
struct LevelLook {
    std::string address;
    std::string chapter;
    std::string background;  // the background picture's bytes
    std::vector<PlacedProp> props;
};

// An empty result stands for no renderer or no sprite; callers take it as "draws nothing".
std::string PictureOf(const GameObject& object) {
    auto* renderer = object.GetComponent<engine::SpriteRenderer>();
    return renderer && renderer->GetSprite() ? renderer->GetSprite()->File() : std::string();
}

// "templates/levels/LevelMap_KestU_03" -> "KestU"
std::string ChapterOf(const std::string& address) {
    // For the address above, the name is "LevelMap_KestU_03" with underscores at 8 and 14, so five
    // characters from 9 are taken. An address without a slash is used whole, as npos + 1 is 0.
    // Names with fewer than two underscores give an empty chapter and so end up in one group
    // together.
    const auto name = address.substr(address.find_last_of('/') + 1);
    const auto first = name.find('_');
    const auto second = name.find('_', first + 1);
    if (first == std::string::npos || second == std::string::npos) return {};
    return name.substr(first + 1, second - first - 1);
}

LevelLook LookOf(const std::string& address, const GameObject& root) {
    LevelLook look{address, ChapterOf(address), {}, {}};
    const std::string background = PictureOf(root);
    // The bytes are kept rather than the file name, so the same picture saved under two names is
    // still recognised.
    if (!background.empty())
        engine::files::ReadWhole(background, kMaxBackgroundBytes, look.background, nullptr);
    // Only direct children of the root count as props, which keeps their local positions
    // comparable between levels. Children without a picture are left out.
    for (const auto& child : root.Children()) {
        const std::string picture = PictureOf(*child);
        if (picture.empty()) continue;
        const auto at = child->LocalPosition();
        look.props.push_back({picture, at.x, at.y});
    }
    return look;
}

// How many props of `a` stand in `b` with the same picture at the same place (each prop
// of `b` matched once).
size_t SharedProps(const LevelLook& a, const LevelLook& b) {
    // Each prop of `a` takes the first free match in `b`. Without `taken`, two equal props
    // standing close together in `a` could both be counted against a single one in `b`. A distance
    // of exactly kSamePlace still matches.
    std::vector<bool> taken(b.props.size(), false);
    size_t shared = 0;
    for (const auto& p : a.props) {
        for (size_t i = 0; i < b.props.size(); ++i) {
            const auto& q = b.props[i];
            if (taken[i] || q.picture != p.picture || std::hypot(q.x - p.x, q.y - p.y) > kSamePlace) continue;
            taken[i] = true;
            ++shared;
            break;
        }
    }
    return shared;
}

void CompareLevels(CheckContext& c, const LevelLook& a, const LevelLook& b) {
    const engine::resources::JsonPath at(c.FileOf(b.address), "");
    // Two levels without background bytes are not called equal; they go on to the comparison of
    // props.
    if (!a.background.empty() && a.background == b.background) {
        c.Error(at, "the level draws the same background as " + c.FileOf(a.address) +
                        " (the same scene and look twice in chapter " + b.chapter + ")");
        // One report a pair is enough, so the props are not compared as well.
        return;
    }
    const size_t fewer = std::min(a.props.size(), b.props.size());
    if (fewer == 0) return;
    // The level with fewer props is passed first, so the count is a share of the smaller level,
    // and a small level contained in a larger one is found.
    const size_t shared =
        SharedProps(a.props.size() <= b.props.size() ? a : b, a.props.size() <= b.props.size() ? b : a);
    // Exactly half is still allowed: with 8 props in the smaller level, 4 shared ones pass and 5
    // are reported.
    if (static_cast<float>(shared) > kMaxSharedProps * static_cast<float>(fewer))
        c.Error(at, std::to_string(shared) + " of " + std::to_string(fewer) +
                        " props stand at the same places as in " + c.FileOf(a.address) +
                        " (a near copy of that level in chapter " + b.chapter + ")");
}

}  // namespace

void RegisterVarietyChecks(engine::tools::ContentChecker& checker) {
    checker.AddCheck("level variety", [](CheckContext& c) {
        std::map<std::string, std::vector<LevelLook>> byChapter;
        c.ForEach<engine::resources::TemplateAsset>(
            [&](const std::string& address, const engine::resources::TemplateAsset& t) {
                if (!t.Root().GetComponent<game::LevelPrefabAsset>()) return;
                LevelLook look = LookOf(address, t.Root());
                // The key is copied into the map before push_back moves the look, so the chapter
                // is still intact when it is read.
                byChapter[look.chapter].push_back(std::move(look));
            });
        // Starting at i + 1 takes each pair once and never a level with itself: three levels give
        // 0-1, 0-2 and 1-2. The report falls on the later level of the pair.
        for (const auto& [chapter, levels] : byChapter)
            for (size_t i = 0; i < levels.size(); ++i)
                for (size_t j = i + 1; j < levels.size(); ++j) CompareLevels(c, levels[i], levels[j]);
    });
}

}  // namespace app
