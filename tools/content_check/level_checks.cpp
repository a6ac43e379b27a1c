/*
 * Checks the game's levels against the art and data they are built from, and the portraits of
 * those who talk in them. The level check first walks the templates, where it tests colliders,
 * clue tags and piece keys and stores each level map by address. It then walks the level data,
 * finds each level's map in that store and compares stages and piece counts, so the template walk
 * has to come first. The portrait check stands apart and gathers its own table of speakers before
 * it looks at any talk.
 */
#include "tools/content_check/level_checks.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/input/collider_2d.h"
#include "engine/platform/file_layer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/template_asset.h"
#include "game/boot/game_manager.h"
#include "game/level_ui/level_ui_root_script.h"
#include "game/levels/level_prefab_asset.h"
#include "game/levels/level_scene_manager.h"
#include "game/levels/level_step.h"
#include "game/levels/puzzle_controller.h"
#include "game/localization/mls_collection.h"
#include "tools/content_check/art_raster.h"
#include "tools/content_check/content_checker.h"

namespace app {

using engine::GameObject;
using engine::Vec2;
using engine::resources::JsonPath;
using engine::tools::CheckContext;

namespace {

// Makes a file comparable with the names in the props' manifest: both paths are resolved first, so
// "." and ".." parts do not matter, and the result uses forward slashes. If no relative path can
// be formed, the file comes back unchanged.
std::string Relative(const std::string& file, const std::string& root) {
    std::error_code ec;
    const auto rel = std::filesystem::relative(std::filesystem::weakly_canonical(file, ec),
                                               std::filesystem::weakly_canonical(root, ec), ec);
    return ec ? file : rel.generic_string();
}

// The props' tags by file, from the props' manifest (empty when the pack has none).
std::map<std::string, std::set<std::string>> PropTags(const std::string& root) {
    std::map<std::string, std::set<std::string>> out;
    std::string text;
    if (engine::files::ReadWhole(root + "/art/props/manifest.json", engine::files::kContentLimit, text,
                                 nullptr) != engine::files::ReadStatus::Ok)
        return out;
    try {
        const auto manifest = nlohmann::json::parse(text);
        for (auto& p : manifest.at("props")) {
            // Creates the entry even when the prop has no tags, so its picture is still known as a
            // prop. Two entries for one file pool their tags.
            auto& tags = out[p.at("file").get<std::string>()];
            for (auto& t : p.at("tags")) tags.insert(t.at("name").get<std::string>());
        }
    } catch (const std::exception&) {
        // Drops what was read before the error, because a half-filled map would make good pictures
        // look like unknown props. The empty map turns the prop comparison off.
        out.clear();
    }
    return out;
}

// Tests a collider in three stages: that it exists, that enough of it lies over visible art, and
// that it does not reach too far past that art. Each failure ends the function, so an object gets
// at most one error from it.
void CheckCollider(CheckContext& c, Rasters& rasters, const JsonPath& at, GameObject& object,
                   const char* what) {
    auto* collider = object.GetComponent<engine::Collider2D>();
    if (!collider) {
        c.Error(at / "components", std::string(what) + " has no collider");
        return;
    }
    auto* renderer = object.GetComponent<engine::SpriteRenderer>();
    if (!renderer || !renderer->GetSprite()) return;  // a tag point without a picture of its own
    const Raster& raster = rasters.Of(renderer->GetSprite()->File());
    if (!raster.ok) {
        c.Error(at, std::string(what) + ": its picture does not draw");
        return;
    }
    // Adds the collider's offset to its bounds, so that the box, the sample points and the
    // picture's visible bounds share one space.
    engine::Rect l = collider->LocalBounds();
    l.x += collider->Offset().x;
    l.y += collider->Offset().y;
    int inside = 0, visible = 0;
    // 40 steps give 41 by 41 points, 1681 in all, with the edges of the box included.
    const int steps = 40;
    for (int i = 0; i <= steps; ++i)
        for (int j = 0; j <= steps; ++j) {
            const Vec2 p{l.x + l.width * static_cast<float>(i) / steps,
                         l.y + l.height * static_cast<float>(j) / steps};
            // Takes the offset off again, since the shape is tested without it. Points in the box
            // but outside the shape, such as the corners around a circle, count in neither total.
            if (!collider->ContainsLocal(p - collider->Offset())) continue;
            ++inside;
            visible += VisibleAt(*renderer, raster, p);
        }
    // The share is of the collider's own area, not of its box: 600 visible points of 800 inside
    // give 0.75. A collider that holds none of the points counts as 0, which also avoids a
    // division by zero.
    const float share = inside ? static_cast<float>(visible) / static_cast<float>(inside) : 0.f;
    if (share < kMinVisibleShare) {
        // The casts cut off the fraction, so a share of 0.599 is shown as 59%.
        c.Error(at, std::string(what) + "'s collider lies over visible art for " +
                        std::to_string(static_cast<int>(share * 100)) + "% of its area (at least " +
                        std::to_string(static_cast<int>(kMinVisibleShare * 100)) + "%)");
        return;
    }
    const engine::Rect art = VisibleBounds(*renderer, raster);
    // Finds the largest overhang of the four sides. With a box from x 0 to 10 and art from 1 to 8,
    // the left side gives 1 and the right gives 2. A side where the art reaches further than the
    // box gives a negative number, so it cannot hide an overhang elsewhere.
    const float beyond = std::max({art.x - l.x, l.x + l.width - (art.x + art.width), art.y - l.y,
                                   l.y + l.height - (art.y + art.height)});
    if (beyond > kColliderMargin) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", beyond);
        c.Error(at, std::string(what) + "'s collider reaches " + text + " beyond its picture's visible art");
    }
}

// A level's map as the walk over the templates leaves it for the walk over the level data. The
// pointers lead into the loaded template and are good only while that asset stays loaded.
struct LevelTree {
    std::string address;
    const GameObject* root = nullptr;
    std::vector<game::LevelStep*> steps;
    std::vector<game::PuzzleController*> pieces;
};

}  // namespace

void RegisterLevelChecks(engine::tools::ContentChecker& checker) {
    checker.AddCheck("levels", [](CheckContext& c) {
        Rasters rasters;
        const auto props = PropTags(c.Pack().Root());
        // Both stay null when the pack has no game manager. Without tags the name test of the clue
        // points is skipped; with tags but no names, every tag tested counts as nameless.
        const game::ObjectTagCollection* tags = nullptr;
        const game::MLSCollection* names = nullptr;
        c.ForEach<game::GameManager>([&](const std::string&, const game::GameManager& g) {
            tags = g._objectTagCollection.Get();
            names = g._mlsCollection.Get();
        });
        std::map<std::string, LevelTree> trees;
        std::map<std::string, std::string> pieceKeys;  // key -> where
        c.ForEach<engine::resources::TemplateAsset>(
            [&](const std::string& address, const engine::resources::TemplateAsset& t) {
                GameObject* root = &t.Root();
                // A template is a level's map only if its root has this component; the others are
                // passed over without an error.
                if (!root->GetComponent<game::LevelPrefabAsset>()) return;
                LevelTree tree{address, root, root->GetComponentsInChildren<game::LevelStep>(true),
                               root->GetComponentsInChildren<game::PuzzleController>(true)};
                const std::string file = c.FileOf(address);
                if (!root->GetComponent<engine::SpriteRenderer>() ||
                    !root->GetComponent<engine::SpriteRenderer>()->GetSprite())
                    c.Error(JsonPath(file, "/components"), "a level's root carries the map's picture");
                for (auto* step : tree.steps) {
                    const JsonPath at(file, PathIn(step->gameObject(), *root));
                    CheckCollider(c, rasters, at, step->gameObject(), "the clue point");
                    const std::string tagName(engine::EnumName(step->objectTag));
                    // Only an image point may go without a tag. Either way the point is done here,
                    // because the name and prop tests below need a tag to work with.
                    if (step->objectTag == game::ObjectTag::UNKNOWN) {
                        if (!step->isImagePoint) c.Error(at, "a tag point needs a clue tag");
                        continue;
                    }
                    if (tags) {
                        // The name is found in two steps, from the tag's number to a text id and
                        // from there to a string. An id of 0, no collection and no string all
                        // count as having no name.
                        const auto mlsId = tags->GetMlsId(static_cast<std::int64_t>(step->objectTag));
                        if (mlsId == 0 || !names || !names->GetString(mlsId))
                            c.Error(at, "the clue tag '" + tagName +
                                            "' has no name (ObjectTagCollection, MLSCollection)");
                    }
                    auto* renderer = step->GetComponent<engine::SpriteRenderer>();
                    // Needs both a manifest with props and a picture on the clue point. The
                    // picture must then be one of the manifest's files, and one of that file's
                    // tags must match the enum name letter for letter.
                    if (!props.empty() && renderer && renderer->GetSprite()) {
                        const std::string picture = Relative(renderer->GetSprite()->File(), c.Pack().Root());
                        auto prop = props.find(picture);
                        if (prop == props.end())
                            c.Error(at, "the clue point's picture '" + picture +
                                            "' is no prop of art/props/manifest.json");
                        else if (!prop->second.count(tagName))
                            c.Error(at, "the prop '" + picture + "' does not stand for the clue tag '" +
                                            tagName + "'");
                    }
                }
                for (auto* piece : tree.pieces) {
                    const JsonPath at(file, PathIn(piece->gameObject(), *root));
                    CheckCollider(c, rasters, at, piece->gameObject(), "the puzzle piece");
                    // pieceKeys lives outside the template walk, so a key must be unique across
                    // all level maps and not just within its own.
                    auto [it, fresh] = pieceKeys.emplace(piece->key, at.ToString());
                    if (!fresh)
                        c.Error(at, "the piece key '" + piece->key + "' is also used at " + it->second);
                }
                // Comes last because the move empties the tree that the loops above read. The
                // address is the key by which a level's childAssetsKey finds the map later.
                trees[address] = std::move(tree);
            });

        std::map<std::int64_t, std::string> ids;
        std::map<std::string, std::string> stateKeys;
        // Counts how often the three lists of the level managers name each level, so that both a
        // forgotten level and one listed twice can be told from the single listing required.
        std::map<std::string, int> listed;
        c.ForEach<game::LevelSceneManager>([&](const std::string&, const game::LevelSceneManager& m) {
            for (auto* list : {&m.refs_KT, &m.refs_KU, &m.refs_KE})
                for (auto& ref : *list) ++listed[ref.Key()];
        });
        c.ForEach<game::LevelSceneInfo>([&](const std::string& address, const game::LevelSceneInfo& level) {
            const std::string file = c.FileOf(address);
            auto [idIt, freshId] = ids.emplace(level.id, address);
            if (!freshId)
                c.Error(JsonPath(file, "/id"),
                        "the level id " + std::to_string(level.id) + " is also " + idIt->second + "'s");
            // Both kinds of key go into one map, so a progress key that equals a state key is
            // reported, even within the same level. Comparing the pointers tells which field the
            // error belongs to.
            for (const std::string* key : {&level.levelStateKey, &level.levelProgressKey}) {
                auto [keyIt, freshKey] = stateKeys.emplace(*key, address);
                if (!freshKey)
                    c.Error(
                        JsonPath(file, key == &level.levelStateKey ? "/levelStateKey" : "/levelProgressKey"),
                        "the save key '" + *key + "' is also used by " + keyIt->second);
            }
            // The lookup adds a count of 0 for a level that no list names, so such a level is
            // reported as listed 0 times.
            if (listed[address] != 1)
                c.Error(JsonPath(file, "/"),
                        "the catalogue lists this level " + std::to_string(listed[address]) + " times");
            const LevelTree* tree = nullptr;
            // Children that are not in the map of trees are ordinary templates and are ignored. If
            // several are level maps, the last one is used.
            for (auto& key : level.childAssetsKey)
                if (auto it = trees.find(key); it != trees.end()) tree = &it->second;
            if (!tree) {
                c.Error(JsonPath(file, "/childAssetsKey"),
                        "no child template of the level has a LevelPrefabAsset root");
                // Leaves only this level; the stage and piece comparisons below cannot be made
                // without a map.
                return;
            }
            // The questions decide how many stages there are, counted from 0. With three questions
            // a clue point at step 3 is reported, since the last stage is 2.
            const int stages = static_cast<int>(level.MlsIdList_Question.size());
            std::vector<int> points(static_cast<size_t>(stages), 0);
            for (auto* step : tree->steps) {
                if (step->step >= stages)
                    c.Error(JsonPath(c.FileOf(tree->address), PathIn(step->gameObject(), *tree->root)),
                            "the clue point's stage " + std::to_string(step->step) + " has no question in " +
                                address);
                else
                    ++points[static_cast<size_t>(step->step)];
            }
            // Catches the opposite case, a question that no clue point belongs to. If only stage 1
            // has a count of 0, the error is placed at /MlsIdList_Question/1.
            for (int s = 0; s < stages; ++s)
                if (points[static_cast<size_t>(s)] == 0)
                    c.Error(JsonPath(file, "/MlsIdList_Question/" + std::to_string(s)),
                            "the stage has no clue point");
            if (level.PulzzCount != static_cast<int>(tree->pieces.size()))
                c.Error(JsonPath(file, "/PulzzCount"),
                        "the level's map has " + std::to_string(tree->pieces.size()) + " pieces");
        });
    });
    // Every speaker of every level's talks has a portrait in the level interface's list
    // (and the interface has the image that shows it).
    checker.AddCheck("talk portraits", [](CheckContext& c) {
        std::map<std::int64_t, bool> portraits;  // speaker -> has a picture
        std::string interfaceFile;
        bool hasImage = false;
        c.ForEach<engine::resources::TemplateAsset>(
            [&](const std::string& address, const engine::resources::TemplateAsset& t) {
                auto* ui = t.Root().GetComponent<game::LevelUiRootScript>();
                if (!ui) return;
                interfaceFile = c.FileOf(address);
                hasImage = ui->talkPortrait.Get() != nullptr;
                for (size_t i = 0; i < ui->talkPortraits.size(); ++i) {
                    const auto& p = ui->talkPortraits[i];
                    if (!p.sprite)
                        c.Error(JsonPath(interfaceFile, "/components/talkPortraits/" + std::to_string(i)),
                                "the portrait of speaker " + std::to_string(p.character) + " has no picture");
                    // A speaker may be listed more than once, and one entry with a picture is
                    // enough: the "or" keeps an earlier true. A speaker seen for the first time
                    // starts as false.
                    portraits[p.character] = portraits[p.character] || p.sprite != nullptr;
                }
            });
        if (interfaceFile.empty()) return;  // no level interface: the level checks say so
        if (!hasImage)
            c.Error(JsonPath(interfaceFile, "/talkPortrait"), "the talk box has no portrait image");
        c.ForEach<game::LevelSceneInfo>([&](const std::string& address, const game::LevelSceneInfo& level) {
            const std::string file = c.FileOf(address);
            auto check = [&](const std::vector<game::LevelSceneInfo::TalkInfo>& talks, const char* field) {
                for (size_t i = 0; i < talks.size(); ++i)
                    if (!portraits[talks[i].character])
                        c.Error(
                            JsonPath(file, std::string("/") + field + "/" + std::to_string(i) + "/character"),
                            "speaker " + std::to_string(talks[i].character) + " has no talk portrait in " +
                                interfaceFile + " (talkPortraits)");
            };
            check(level.gameStartTalks, "gameStartTalks");
            check(level.gameFinishTalks, "gameFinishTalks");
        });
    });
}

}  // namespace app
