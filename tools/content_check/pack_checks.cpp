/*
 * Looks for content mistakes that only show when a tutorial step or the gallery is used. The
 * tutorial check gathers the roots of the pack's templates and searches them for each object name
 * the steps hold. The gallery check reads its JSON from the pack's folder, builds the tree with
 * the engine's template builder, and feeds the builder further files as it asks for them. The
 * gallery's component kinds are registered before the checks are added, so the builder knows them
 * by the time a check runs. Both checks only report and leave the pack unchanged.
 */
#include "tools/content_check/pack_checks.h"

#include <filesystem>
#include <map>
#include <sstream>

#include "app/gallery.h"
#include "engine/platform/file_layer.h"
#include "engine/resources/content_json.h"
#include "engine/resources/template_asset.h"
#include "engine/resources/template_builder.h"
#include "game/tutorial/tutorial_manager.h"
#include "tools/content_check/art_raster.h"
#include "tools/content_check/content_checker.h"

namespace app {

using engine::GameObject;
using engine::resources::JsonPath;
using engine::resources::TemplateAsset;
using engine::tools::CheckContext;

namespace {

// A name also names the copy of a template ("Card" is "Card(Clone)").
bool NameIs(const std::string& objectName, std::string_view name) {
    static constexpr std::string_view kClone = "(Clone)";
    if (objectName == name) return true;
    // The exact length is compared first, so the name and the suffix cannot overlap and nothing
    // may stand between them: "Card(Clone)" has 4 + 7 = 11 characters and matches "Card", while
    // "Card(Clone)(Clone)" has 18 and does not.
    return objectName.size() == name.size() + kClone.size() && objectName.starts_with(name) &&
           objectName.ends_with(kClone);
}

// Whether `object` is named by `pattern`: its own name, or the names of its last parents
// and its own ("EnoughPower/ContinueButton"), as the tutorial finds its targets.
bool Names(const GameObject& object, std::string_view pattern) {
    // Pattern and object are walked upwards together. For "EnoughPower/ContinueButton" the object
    // must be a ContinueButton; the pattern then shrinks to "EnoughPower" and is held against the
    // parent. Parents above the pattern's first name are not looked at.
    const GameObject* o = &object;
    while (o) {
        const auto slash = pattern.rfind('/');
        const std::string_view last = slash == std::string_view::npos ? pattern : pattern.substr(slash + 1);
        if (!NameIs(o->Name(), last)) return false;
        if (slash == std::string_view::npos) return true;
        pattern = pattern.substr(0, slash);
        o = o->Parent();
    }
    // The parents ran out while the pattern still had names to match.
    return false;
}

// An empty string is blank too, since the search finds nothing in it.
bool IsBlank(const std::string& s) {
    return s.find_first_not_of(" \t\r\n") == std::string::npos;
}

void CheckTutorialTargets(CheckContext& c) {
    // The roots are gathered in a pass of their own because a step may name an object of a
    // different template than the one that holds its manager.
    std::vector<GameObject*> roots;
    c.ForEach<TemplateAsset>([&](const std::string&, const TemplateAsset& t) { roots.push_back(&t.Root()); });
    auto exists = [&](const std::string& pattern) {
        for (GameObject* root : roots) {
            bool found = false;
            root->Visit(
                [&](GameObject& o) {
                    // A hit is kept, so a further call of the visitor cannot undo it.
                    found = found || Names(o, pattern);
                    return !found;
                },
                true);
            if (found) return true;
        }
        return false;
    };
    c.ForEach<TemplateAsset>([&](const std::string& address, const TemplateAsset& t) {
        for (auto* manager : t.Root().GetComponentsInChildren<game::TutorialManager>(true)) {
            // The path starts at the manager's own place in its template, so an error leads to the
            // very entry, such as tutorialData/2/allowClickObjectsNameList/0, counted from zero.
            const JsonPath steps = JsonPath(c.FileOf(address), PathIn(*manager, t.Root())) / "tutorialData";
            for (size_t i = 0; i < manager->tutorialData.size(); ++i) {
                const auto& step = manager->tutorialData[i];
                auto check = [&](const std::string& name, const JsonPath& at) {
                    // A blank name means the step names no object there, which is allowed; only a
                    // name that is given must exist.
                    if (!IsBlank(name) && !exists(name))
                        c.Error(at, "the tutorial step '" + step.ID + "' names the object '" + name +
                                        "', which no template holds");
                };
                check(step.posGoName, steps / i / "posGoName");
                for (size_t k = 0; k < step.allowClickObjectsNameList.size(); ++k)
                    check(step.allowClickObjectsNameList[k], steps / i / "allowClickObjectsNameList" / k);
                for (size_t k = 0; k < step.allowDragObjectsNameList.size(); ++k)
                    check(step.allowDragObjectsNameList[k], steps / i / "allowDragObjectsNameList" / k);
            }
        }
    });
}

// Reads and parses one file of the pack. Failures go into `errors` instead of being thrown, and
// `relative` serves both to find the file and to name it in the messages, so these do not depend
// on where the pack lies.
std::optional<nlohmann::json> ReadStrict(const std::string& root, const std::string& relative,
                                         std::vector<std::string>& errors) {
    std::string text, why;
    if (engine::files::ReadWhole((std::filesystem::path(root) / relative).string(),
                                 engine::files::kContentLimit, text, &why) != engine::files::ReadStatus::Ok) {
        errors.push_back(JsonPath(relative).ToString() + ": cannot be read" +
                         (why.empty() ? "" : " (" + why + ")"));
        return std::nullopt;
    }
    return engine::resources::ParseContentJson(text, relative, errors);
}

void CheckGallery(CheckContext& c) {
    const std::string root = c.Pack().Root();
    const std::string file = "gallery/gallery.json";
    std::error_code ec;
    // The gallery is optional: without its file there is nothing to check. The overload with `ec`
    // returns false on a file system error instead of throwing.
    if (!std::filesystem::exists(std::filesystem::path(root) / file, ec)) return;
    std::vector<std::string> errors;
    const auto gallery = ReadStrict(root, file, errors);
    // Keeps every template read for the gallery, by address, so a template copied several times is
    // parsed once. The builder is handed pointers to these values; a std::map does not move its
    // elements when others are added, so a pointer stays good while further templates are read.
    // The map must outlive the build below.
    std::map<std::string, nlohmann::json> copies;
    if (gallery) {
        engine::resources::BuildOptions options;
        options.templates = [&](std::string_view address) -> engine::resources::TemplateSource {
            const std::string key(address);
            // The program refuses the same names: the gallery copies only from inside the pack.
            if (key.empty() || key.front() == '/' || key.find("..") != std::string::npos) return {};
            auto it = copies.find(key);
            if (it == copies.end()) {
                auto json = ReadStrict(root, key + ".json", errors);
                if (!json) return {};
                it = copies.emplace(key, std::move(*json)).first;
            }
            return {&it->second, key + ".json"};
        };
        engine::resources::ReadContext ctx(root);
        auto tree = engine::resources::BuildTemplate(*gallery, JsonPath(file), ctx, options);
        for (auto& e : ctx.Errors()) errors.push_back(e);
        // The needed objects are looked up only in a tree that built without errors, so a broken
        // file is not also blamed for objects it could not produce.
        if (tree && ctx.Ok())
            for (const char* needed : {"UiRoot/GalleryButton", "UiRoot/ClickCount"})
                if (!tree->Find(needed))
                    errors.push_back(JsonPath(file).ToString() + ": the gallery needs the object '" + needed +
                                     "'");
    }
    // The messages already begin with their file, so they are passed on as whole lines rather than
    // with a separate path.
    for (auto& e : errors) c.Report(e);
}

}  // namespace

void RegisterPackChecks(engine::tools::ContentChecker& checker) {
    // The gallery's own kinds, where the program registers them.
    RegisterGalleryComponents();
    checker.AddCheck("tutorial targets", CheckTutorialTargets);
    checker.AddCheck("gallery", CheckGallery);
}

}  // namespace app
