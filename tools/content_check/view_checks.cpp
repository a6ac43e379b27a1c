/*
 * Works out what a player would see of each level at its start view and reports what is hidden,
 * too small or not named. RunViewChecks first walks the templates for the camera's map window and
 * the level interface, then gathers the level prefabs by address and hands them one by one to a
 * single LevelViewCheck. That class fits the map into the window for each window shape, so hit
 * points and interface rectangles meet in the same layout units. Art covering other art is
 * compared in world space instead, since no screen shape changes it. The question texts are
 * checked last and need neither the map window nor the interface.
 */
#include "tools/content_check/view_checks.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

#include "engine/input/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/template_asset.h"
#include "engine/ui/text_layout.h"
#include "game/boot/game_manager.h"
#include "game/level_ui/level_ui_root_script.h"
#include "game/levels/camera_controller.h"
#include "game/levels/level_prefab_asset.h"
#include "game/levels/level_scene_info.h"
#include "game/levels/level_step.h"
#include "game/levels/puzzle_controller.h"
#include "game/localization/mls_collection.h"
#include "game/localization/new_language_table_hub.h"
#include "game/localization/object_tag_collection.h"
#include "tools/content_check/art_raster.h"
#include "tools/content_check/content_checker.h"
#include "tools/content_check/ui_geometry.h"

namespace app {

using engine::GameObject;
using engine::Rect;
using engine::Vec2;
using engine::resources::JsonPath;
using engine::resources::TemplateAsset;
using engine::tools::CheckContext;

namespace {

// The parts of the level interface that lie over the map while a stage is played.
struct InterfacePart {
    // Looked up from the root of the level interface template, so moving or renaming the object
    // there must be matched here; otherwise InterfaceRects reports the part as missing.
    const char* path;
    // Carries its article because the messages insert it as it is, as in "lies under the question
    // bar and the bottom bar".
    const char* name;
};
// The addresses of these elements serve as map keys in CheckUncovered, so the array's order is
// also the order in which a message names the parts.
constexpr InterfacePart kInterfaceParts[] = {
    {"QuestionRoot/QuestionBar", "the question bar"},
    {"Top/ProgressRoot", "the progress points"},
    {"QuestionRoot/Cells", "the tray of clue cells"},
    {"Bottom/ButtonRoot", "the bottom bar"},
};

// Rounds to a whole number for messages only; the comparisons use the unrounded values, so a share
// of 0.346 passed in as 34.6 is printed as 35.
std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", v);
    return text;
}

// Whether an object shows when its template is placed (a template's tree is not in a
// scene, so it is not active in any hierarchy yet).
bool ActiveInTemplate(const GameObject& object) {
    // One switched-off ancestor is enough to hide the object, so the walk goes up to the
    // template's root.
    for (const GameObject* o = &object; o; o = o->Parent())
        if (!o->ActiveSelf()) return false;
    return true;
}

// The edges count as inside. Width and height must not be negative, or no point would match.
bool Inside(const Rect& r, Vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

// The world points of a collider's hit area on a grid.
std::vector<Vec2> HitSamples(const engine::Collider2D& collider) {
    // Sampling lets round or irregular colliders be treated alike: whatever ContainsLocal accepts
    // counts as hit area. The result is empty when no grid point falls in the shape, and callers
    // must allow for that.
    std::vector<Vec2> out;
    Rect l = collider.LocalBounds();
    // Both loops include the end value, so the grid has 17 x 17 = 289 points and reaches all four
    // edges of the bounds.
    const int steps = 16;
    for (int i = 0; i <= steps; ++i)
        for (int j = 0; j <= steps; ++j) {
            const Vec2 local{l.x + l.width * static_cast<float>(i) / steps,
                             l.y + l.height * static_cast<float>(j) / steps};
            if (!collider.ContainsLocal(local)) continue;
            // The grid is laid and tested without the collider's offset; the offset is added just
            // before the change to world space, so that the object's own turn and scale apply to
            // it too.
            out.push_back(collider.gameObject().TransformPoint(local + collider.Offset()));
        }
    return out;
}

// The smallest upright rectangle around the points, so a turned collider is measured by its extent
// along the world axes. Points (1, 2) and (4, 0) give x 1, y 0, width 3, height 2.
Rect WorldBounds(const std::vector<Vec2>& points) {
    if (points.empty()) return {};
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (Vec2 p : points)
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

// What FindLayouts found. The pointers are borrowed from the loaded templates and stay null when
// nothing matched; levelUiFile belongs to levelUi and is used to place errors.
struct Layouts {
    const engine::ui::RectTransform* mapWindow = nullptr;
    const GameObject* levelUi = nullptr;
    std::string levelUiFile;
};

// Goes through all templates without stopping, so if several match, the last one visited is used.
// A camera controller without a map center is passed over and does not clear an earlier find.
Layouts FindLayouts(CheckContext& c) {
    Layouts out;
    c.ForEach<TemplateAsset>([&](const std::string& address, const TemplateAsset& t) {
        GameObject& root = t.Root();
        if (auto* camera = root.GetComponentInChildren<game::CameraController>(true);
            camera && camera->mapCenter)
            out.mapWindow = camera->mapCenter.Get();
        if (root.GetComponent<game::LevelUiRootScript>()) {
            out.levelUi = &root;
            out.levelUiFile = c.FileOf(address);
        }
    });
    return out;
}

// What hides the map: each interface part's rectangle on one window shape.
std::vector<std::pair<const InterfacePart*, Rect>> InterfaceRects(CheckContext& c, const Layouts& layouts,
                                                                  Vec2 canvas) {
    // The interface template must have been found before this is called; RunViewChecks makes sure
    // of it.
    const GameObject& levelUi = *layouts.levelUi;
    std::vector<std::pair<const InterfacePart*, Rect>> out;
    for (const auto& part : kInterfaceParts) {
        const GameObject* o = levelUi.Find(part.path);
        if (!o || !o->GetComponent<engine::ui::RectTransform>()) {
            // A missing part is reported and left out, and the remaining parts are still measured.
            c.Error(JsonPath(layouts.levelUiFile),
                    std::string("the level interface has no ") + part.name + " at '" + part.path + "'");
            continue;
        }
        // The address of the table's element is kept, not that of a copy, which is why the loop
        // binds part by reference.
        out.emplace_back(&part, PlacedRect(*o, canvas).Bounds());
    }
    return out;
}

// Holds the view checks for single levels. One instance goes through all levels, so they share its
// rasters; the context and the layouts are held by reference and must outlive it.
class LevelViewCheck {
  public:
    // Takes the layouts unchecked: both pointers in them must be set before Check is called.
    LevelViewCheck(CheckContext& c, const Layouts& layouts) : c_(c), layouts_(layouts) {}

    void Check(const std::string& address, GameObject& root) {
        auto* map = root.GetComponent<engine::SpriteRenderer>();
        if (!map || !map->GetSprite()) return;  // the level checks report it
        const std::string file = c_.FileOf(address);
        const auto steps = root.GetComponentsInChildren<game::LevelStep>(true);
        const auto pieces = root.GetComponentsInChildren<game::PuzzleController>(true);
        // Hiding is judged separately for each shape, as both the map's scale and the interface's
        // places depend on it. A point hidden on two shapes therefore gives two errors, each
        // naming its shape.
        for (const auto& shape : kWindowShapes) {
            const Vec2 canvas = CanvasSize(shape);
            // The view and the interface rectangles must come from the same canvas, otherwise the
            // comparison in CheckUncovered would mix two layouts.
            const StartView view = FitMapIntoWindow(*layouts_.mapWindow, canvas, map->WorldBounds());
            const auto parts = InterfaceRects(c_, layouts_, canvas);
            for (auto* step : steps) {
                const JsonPath at(file, PathIn(step->gameObject(), root));
                CheckUncovered(at, step->gameObject(), "clue point", view, parts, shape);
            }
            for (auto* piece : pieces)
                CheckUncovered(JsonPath(file, PathIn(piece->gameObject(), root)), piece->gameObject(),
                               "puzzle piece", view, parts, shape);
        }
        // These two stand outside the loop over shapes: CheckFingerSize goes through the shapes
        // itself to report once, and the covering of art does not depend on the screen.
        for (auto* step : steps) {
            const JsonPath at(file, PathIn(step->gameObject(), root));
            CheckFingerSize(at, step->gameObject(), *map);
            CheckPictureShows(at, *step, root);
        }
    }

  private:
    // Estimates the hidden share by counting hit samples that land in an interface rectangle. An
    // object without a collider has no hit area to measure and is passed over.
    void CheckUncovered(const JsonPath& at, GameObject& object, const char* what, const StartView& view,
                        const std::vector<std::pair<const InterfacePart*, Rect>>& parts,
                        const WindowShape& shape) {
        auto* collider = object.GetComponent<engine::Collider2D>();
        if (!collider) return;
        const auto samples = HitSamples(*collider);
        // Keeps the division by the number of samples below from dividing by zero.
        if (samples.empty()) return;
        // Samples per part, used to name the culprits. A sample under two overlapping parts counts
        // for both here but once in hiddenTotal, so the share cannot exceed 100%.
        std::map<const InterfacePart*, int> hidden;
        int hiddenTotal = 0;
        for (Vec2 world : samples) {
            const Vec2 p = view.ToLayout(world);
            bool under = false;
            for (auto& [part, rect] : parts)
                if (Inside(rect, p)) {
                    ++hidden[part];
                    under = true;
                }
            hiddenTotal += under;
        }
        // With all 289 samples in the shape, 72 hidden ones give 0.249 and pass, while 73 give
        // 0.253 and are reported.
        const float share = static_cast<float>(hiddenTotal) / static_cast<float>(samples.size());
        if (share <= kMaxHiddenShare) return;
        std::string names;
        // The map has entries just for parts that hid at least one sample, so parts that do not
        // touch the object are not named.
        for (auto& [part, n] : hidden) names += (names.empty() ? "" : " and ") + std::string(part->name);
        c_.Error(at, std::string("the ") + what + " '" + object.Name() + "' lies under " + names +
                         " at the start view on a " + shape.name + " screen (" + Number(share * 100) +
                         "% of its hit area hidden)");
    }

    // Reported once, on the shape where the point is smallest (the start view's scale
    // differs between shapes).
    void CheckFingerSize(const JsonPath& at, GameObject& object, const engine::SpriteRenderer& map) {
        auto* collider = object.GetComponent<engine::Collider2D>();
        if (!collider) return;
        // The world size is the same for all shapes, so it is measured once and then multiplied by
        // each shape's scale.
        const Rect world = WorldBounds(HitSamples(*collider));
        const WindowShape* smallest = nullptr;
        float longer = 0.f, shorter = 0.f;
        for (const auto& shape : kWindowShapes) {
            const float scale =
                FitMapIntoWindow(*layouts_.mapWindow, CanvasSize(shape), map.WorldBounds()).layoutPerWorld;
            // The first shape is always taken; a later one replaces it only when strictly smaller,
            // so on a tie the earlier shape is named. Comparing the longer side is enough, because
            // both sides grow by the same scale.
            if (smallest && scale * std::max(world.width, world.height) >= longer) continue;
            smallest = &shape;
            longer = std::max(world.width, world.height) * scale;
            shorter = std::min(world.width, world.height) * scale;
        }
        // Both limits must be met, and a value equal to its limit passes. A hit area of 2 x 0.5
        // world units is 80 x 20 at scale 40 and passes; at scale 30 it is 60 x 15 and is
        // reported.
        if (!smallest || (longer >= kMinTargetLayoutUnits && shorter >= kMinTargetWidthLayoutUnits)) return;
        c_.Error(at, "the clue point '" + object.Name() + "' is " + Number(longer) + " x " + Number(shorter) +
                         " layout units at the start view on a " + smallest->name +
                         " screen, too small for a finger (at least " + Number(kMinTargetLayoutUnits) +
                         " x " + Number(kMinTargetWidthLayoutUnits) + ")");
    }

    // The share of the point's visible art that art drawn above it covers.
    void CheckPictureShows(const JsonPath& at, game::LevelStep& step, GameObject& root) {
        // Lays a grid over the point's picture, keeps the places where it has visible art, and
        // asks at each whether a picture drawn above is visible there too.
        auto* renderer = step.GetComponent<engine::SpriteRenderer>();
        if (!renderer || !renderer->GetSprite()) {
            // A tag point may do without a picture; for an image point that is an error.
            if (step.isImagePoint)
                c_.Error(at, "the image point '" + step.gameObject().Name() +
                                 "' has no picture of its own: its cell's silhouette is drawn from it");
            return;
        }
        const Raster& raster = rasters_.Of(renderer->GetSprite()->File());
        if (!raster.ok) return;  // the level checks report a picture that does not draw
        // Art that can hide the point: shown in the template, in the same sorting layer, with a
        // strictly higher order and at least half opaque. Pictures of equal order or fainter ones
        // are not counted as covering it.
        std::vector<engine::SpriteRenderer*> above;
        for (auto* other : root.GetComponentsInChildren<engine::SpriteRenderer>(true))
            if (other != renderer && other->GetSprite() && ActiveInTemplate(other->gameObject()) &&
                other->SortingLayerIndex() == renderer->SortingLayerIndex() &&
                other->SortingOrder() > renderer->SortingOrder() && other->GetColor().a >= 0.5f)
                above.push_back(other);
        const Rect b = renderer->GetSprite()->LocalBounds();
        int visible = 0, covered = 0;
        std::map<std::string, int> by;
        // Gives 25 x 25 = 625 places, with both edges included.
        const int steps = 24;
        for (int i = 0; i <= steps; ++i)
            for (int j = 0; j <= steps; ++j) {
                const Vec2 local{b.x + b.width * static_cast<float>(i) / steps,
                                 b.y + b.height * static_cast<float>(j) / steps};
                // Transparent margins are left out of both counts, so a small drawing in a large
                // empty picture is judged by the drawing alone.
                if (!VisibleAt(*renderer, raster, local)) continue;
                ++visible;
                // World space is the common ground: the place goes from the point's local space to
                // the world, then into the local space of each picture above.
                const Vec2 world = step.gameObject().TransformPoint(local);
                for (auto* other : above) {
                    const Raster& r = rasters_.Of(other->GetSprite()->File());
                    if (r.ok && VisibleAt(*other, r, other->gameObject().InverseTransformPoint(world))) {
                        ++covered;
                        ++by[other->gameObject().Name()];
                        // One covering picture is enough. Without the stop, a place under two
                        // pictures would count twice and the share could pass 100%. The place is
                        // credited to the first match in the list.
                        break;
                    }
                }
            }
        // Reported as an error of its own, and also needed so that the share below does not divide
        // by zero.
        if (visible == 0) {
            c_.Error(at,
                     "the clue point '" + step.gameObject().Name() + "' has a picture with no visible art");
            return;
        }
        // For example, 300 covered places out of 500 visible ones give 0.6, which is reported as
        // 60%.
        const float share = static_cast<float>(covered) / static_cast<float>(visible);
        if (share <= kMaxCoveredShare) return;
        std::string names;
        for (auto& [name, n] : by) names += (names.empty() ? "'" : ", '") + name + "'";
        c_.Error(at, "the clue point '" + step.gameObject().Name() + "' is " + Number(share * 100) +
                         "% covered by art drawn above it (" + names + "; at most " +
                         Number(kMaxCoveredShare * 100) + "%)");
    }

    CheckContext& c_;
    const Layouts& layouts_;
    // Kept for the life of the check rather than per level, so different levels ask the same store
    // for their pictures.
    Rasters rasters_;
};

// Pairs a level's type with the type of the hub that holds its texts. A value outside the three
// cases gives nullopt, and the caller then skips the level.
std::optional<game::GameEnum::LanguageHubType> HubOf(game::GameEnum::KestType kest) {
    switch (kest) {
        case game::GameEnum::KestType::KestT:
            return game::GameEnum::LanguageHubType::KestT;
        case game::GameEnum::KestType::KestU:
            return game::GameEnum::LanguageHubType::KestU;
        case game::GameEnum::KestType::KestE:
            return game::GameEnum::LanguageHubType::KestE;
    }
    return std::nullopt;
}

// Whether a question names a tag: the tag's characters stand in it in order, at most one
// character apart (「變了形的」 names 「變形」; 「手機」 does not name 「通訊設備」).
bool Names(const std::string& question, const std::string& tag) {
    // Compares whole characters, not bytes: a Chinese character usually takes three bytes in
    // UTF-8, so a gap of one character could not be measured on the raw strings.
    const std::u32string q = engine::ui::DecodeUtf8(question), t = engine::ui::DecodeUtf8(tag);
    // An empty tag counts as named; the return also protects the reading of t[0] below.
    if (t.empty()) return true;
    for (size_t start = 0; start < q.size(); ++start) {
        if (q[start] != t[0]) continue;
        size_t at = start, k = 1;
        // Here at is the place of the last matched character and k the number matched so far. For
        // 「變了形的」 and 「變形」, at starts on 0, the next character 了 does not match, the one after it
        // does, so at becomes 2, k becomes 2 and the tag is found.
        while (k < t.size()) {
            if (at + 1 < q.size() && q[at + 1] == t[k])
                at += 1;
            else if (at + 2 < q.size() && q[at + 2] == t[k])
                at += 2;
            else
                break;
            ++k;
        }
        if (k == t.size()) return true;
    }
    return false;
}

// A tag stage's question names every tag its cells show.
void CheckStageQuestions(CheckContext& c, const std::map<std::string, GameObject*>& maps) {
    // Both tables come from the game manager; should there be several, the last one visited
    // supplies them.
    const game::ObjectTagCollection* tags = nullptr;
    const game::MLSCollection* names = nullptr;
    c.ForEach<game::GameManager>([&](const std::string&, const game::GameManager& g) {
        tags = g._objectTagCollection.Get();
        names = g._mlsCollection.Get();
    });
    // One hub per type: emplace keeps the first hub met and ignores later ones of the same type.
    std::map<game::GameEnum::LanguageHubType, const game::NewLanguageTableHub*> hubs;
    c.ForEach<game::NewLanguageTableHub>(
        [&](const std::string&, const game::NewLanguageTableHub& h) { hubs.emplace(h.hubType, &h); });
    if (!tags || !names) return;
    c.ForEach<game::LevelSceneInfo>([&](const std::string& address, const game::LevelSceneInfo& level) {
        // The level's map is found by looking its child asset keys up among the prefab addresses;
        // a level with no match is skipped below.
        GameObject* root = nullptr;
        for (auto& key : level.childAssetsKey)
            if (auto it = maps.find(key); it != maps.end()) root = it->second;
        const auto hubType = HubOf(level.kestType);
        if (!root || !hubType || !hubs.count(*hubType)) return;
        const auto* hub = hubs[*hubType];
        const auto steps = root->GetComponentsInChildren<game::LevelStep>(true);
        // The index of a question is also its stage number: it is compared with the step value of
        // the level's points, counting from 0.
        for (size_t s = 0; s < level.MlsIdList_Question.size(); ++s) {
            const std::int64_t id = level.MlsIdList_Question[s];
            if (!hub->TableOf(id)) continue;  // the language checks report a missing text
            const std::string question = hub->GetString(id);
            // Holds each tag once, so a tag shown by three cells of a stage leads to one error,
            // not three.
            std::vector<game::ObjectTag> stageTags;
            // A single image point takes the whole stage out of this check, and a stage without
            // any points is skipped as well.
            bool allTags = true, any = false;
            for (auto* step : steps) {
                if (step->step != static_cast<int>(s)) continue;
                any = true;
                if (step->isImagePoint)
                    allTags = false;
                else if (std::find(stageTags.begin(), stageTags.end(), step->objectTag) == stageTags.end())
                    stageTags.push_back(step->objectTag);
            }
            if (!any || !allTags) continue;
            for (auto tag : stageTags) {
                // Two lookups: the tag gives the id of its text, and the id gives the name in the
                // collection.
                const auto name = names->GetString(tags->GetMlsId(static_cast<std::int64_t>(tag)));
                if (!name || name->empty()) continue;  // the level checks report a tag without a name
                if (!Names(question, *name))
                    c.Error(JsonPath(c.FileOf(address), "/MlsIdList_Question/" + std::to_string(s)),
                            "the question 「" + question + "」 does not name the clue tag 「" + *name +
                                "」 that its cells show");
            }
        }
    });
}

}  // namespace

namespace {
// Declared ahead so that the registration can refer to it; the later unnamed namespace is the same
// one, so this is the function defined there.
void RunViewChecks(CheckContext& c);
}  // namespace

void RegisterViewChecks(engine::tools::ContentChecker& checker) {
    checker.AddCheck("level views", [](CheckContext& c) { RunViewChecks(c); });
}

namespace {

void RunViewChecks(CheckContext& c) {
    const Layouts layouts = FindLayouts(c);
    std::map<std::string, GameObject*> maps;
    c.ForEach<TemplateAsset>([&](const std::string& address, const TemplateAsset& t) {
        // Keyed by address, which makes the levels run in address order and lets
        // CheckStageQuestions find them by key.
        if (t.Root().GetComponent<game::LevelPrefabAsset>()) maps[address] = &t.Root();
    });
    // Missing layouts are an error only if there are levels to view. With no levels the else
    // branch may run with null layouts, which is harmless because its loop has nothing to visit.
    if (!maps.empty() && (!layouts.mapWindow || !layouts.levelUi)) {
        c.Error(
            JsonPath(c.Pack().Root()),
            std::string("the start view of the levels cannot be worked out: no ") +
                (!layouts.mapWindow ? "camera controller with a map window" : "level interface template"));
    } else {
        LevelViewCheck check(c, layouts);
        for (auto& [address, root] : maps) check.Check(address, *root);
    }
    // Runs even after the error above, since it needs the level maps and the text tables but no
    // layout.
    CheckStageQuestions(c, maps);
}

}  // namespace

}  // namespace app
