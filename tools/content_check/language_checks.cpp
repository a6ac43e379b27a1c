/*
 * Checks the language content of a pack: the texts in its tables and collections, the hubs that
 * lead to them, the ids that refer to them, the glyphs they need and the objects that show them.
 * Registration adds the kinds, a preparation that starts the global text-id ledger, and one check
 * for each concern. The text-id check stops the ledger and takes its references, to which it adds
 * the ids of the level design files, read here as plain JSON. The checks report through the
 * context they are given and pass no results to each other.
 */
#include "tools/content_check/language_checks.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/platform/file_layer.h"
#include "engine/resources/template_asset.h"
#include "engine/ui/text.h"
#include "game/localization/language_enum_traits.h"
#include "game/localization/localization_content.h"
#include "game/localization/mls_collection.h"
#include "game/localization/new_language_hub_manager.h"
#include "game/localization/new_language_table.h"
#include "game/localization/new_language_table_hub.h"
#include "game/localization/object_tag_collection.h"
#include "game/localization/text_fallbacks.h"
#include "game/localization/text_id_ledger.h"
#include "game/localization/text_mls_provider.h"
#include "game/localization/ui_text_from_language_table.h"
#include "game/localization/utf8.h"

namespace engine::tools {
namespace {

using game::GameEnum;
using game::MLSCollection;
using game::NewLanguageHubManager;
using game::NewLanguageTable;
using game::NewLanguageTableHub;
using game::TextIdReference;
using game::TextStore;
using resources::JsonPath;

// The hub types each hub manager must hold. CheckHubs looks for these alone, so the absence of a
// type that is not in this list goes unreported.
constexpr GameEnum::LanguageHubType kHubTypes[] = {
    GameEnum::LanguageHubType::KestT,        GameEnum::LanguageHubType::KestU,
    GameEnum::LanguageHubType::KestE,        GameEnum::LanguageHubType::TalkName,
    GameEnum::LanguageHubType::TutorialText, GameEnum::LanguageHubType::UI,
};

std::string HubName(GameEnum::LanguageHubType t) {
    return game::Name(t);
}

// --- tables -------------------------------------------------------------------------

template <class Entry, class IdOf>
void CheckUniqueIds(CheckContext& c, const JsonPath& list, const std::vector<Entry>& entries, IdOf idOf,
                    std::string_view idField, std::string_view where) {
    // Maps each id to the index where it first appears. emplace leaves an existing entry alone, so
    // with the id 7 at indices 0, 2 and 5 the errors fall on 2 and 5, and both name 0 as the
    // first.
    std::map<std::int64_t, size_t> first;
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::int64_t id = idOf(entries[i]);
        auto [it, fresh] = first.emplace(id, i);
        if (!fresh)
            c.Error(list / i / idField, "the id " + std::to_string(id) + " is used twice in " +
                                            std::string(where) + " (first at " +
                                            (list / it->second).Pointer() + ")");
    }
}

// Ids are compared within one asset at a time, so the same id in two different tables is no error
// here. The tag collection has no text of its own to test for blanks, only ids.
void CheckTables(CheckContext& c) {
    c.ForEach<NewLanguageTable>([&](const std::string& address, const NewLanguageTable& t) {
        const JsonPath pairs = JsonPath(c.FileOf(address)) / "languagePairs";
        CheckUniqueIds(
            c, pairs, t.languagePairs, [](const auto& p) { return p.Key; }, "Key", "this table");
        for (size_t i = 0; i < t.languagePairs.size(); ++i)
            if (game::IsBlankText(t.languagePairs[i].Value.ChineseTraditional))
                c.Error(pairs / i / "Value" / "ChineseTraditional",
                        "no traditional text: the player would see an empty text");
    });
    c.ForEach<MLSCollection>([&](const std::string& address, const MLSCollection& m) {
        const JsonPath list = JsonPath(c.FileOf(address)) / "dataList";
        CheckUniqueIds(
            c, list, m.dataList, [](const auto& d) { return d.id; }, "id", "the collection");
        for (size_t i = 0; i < m.dataList.size(); ++i)
            if (game::IsBlankText(m.dataList[i].MLS.ChineseTraditional))
                c.Error(list / i / "MLS" / "ChineseTraditional",
                        "no traditional text: the game would show " + game::MissingMlsText(m.dataList[i].id));
    });
    c.ForEach<game::ObjectTagCollection>([&](const std::string& address, const game::ObjectTagCollection& t) {
        const JsonPath list = JsonPath(c.FileOf(address)) / "dataList";
        CheckUniqueIds(
            c, list, t.dataList, [](const auto& d) { return d.id; }, "id", "the tag collection");
    });
}

// --- hubs ---------------------------------------------------------------------------

void CheckHubs(CheckContext& c) {
    // The three passes below depend on their order: managers fill listedHubs before the hubs are
    // tested against it, and hubs fill listedTables before the tables are.
    std::set<std::string> listedHubs, listedTables;
    c.ForEach<NewLanguageHubManager>([&](const std::string& address, const NewLanguageHubManager& m) {
        const JsonPath hubs = JsonPath(c.FileOf(address)) / "languageHubs";
        std::map<GameEnum::LanguageHubType, size_t> first;
        for (size_t i = 0; i < m.languageHubs.size(); ++i) {
            const auto& hub = m.languageHubs[i];
            // The key is noted before the null test, so a reference that gives no hub still counts
            // as a listing, but not as a hub of any type.
            listedHubs.insert(hub.Key());
            if (!hub) continue;
            // Keeps the index of the first hub of each type. A later one does not replace it, so
            // the message can name the hub that is in use.
            auto [it, fresh] = first.emplace(hub->hubType, i);
            if (!fresh)
                c.Error(hubs / i, "a second hub of type " + HubName(hub->hubType) + ": only the first ('" +
                                      m.languageHubs[it->second].Key() + "' at " +
                                      (hubs / it->second).Pointer() + ") is ever read");
        }
        for (auto type : kHubTypes)
            if (!first.count(type))
                c.Error(hubs,
                        "no hub of type " + HubName(type) + ": the game looks texts up in every hub type");
        // The common hub counts as listed but never enters the map of types, so it neither fills a
        // missing type nor clashes with a hub of its own type.
        if (m.commonHub.IsSet()) listedHubs.insert(m.commonHub.Key());
    });
    c.ForEach<NewLanguageTableHub>([&](const std::string& address, const NewLanguageTableHub& h) {
        if (!listedHubs.count(address))
            c.Error(JsonPath(c.FileOf(address)),
                    "no hub manager lists this hub, so its texts are never read");
        // Runs for unlisted hubs too: their tables still count as listed, and the one error about
        // the hub stands for them all.
        for (const auto& t : h.languageTables) listedTables.insert(t.Key());
    });
    c.ForEach<NewLanguageTable>([&](const std::string& address, const NewLanguageTable&) {
        if (!listedTables.count(address))
            c.Error(JsonPath(c.FileOf(address)), "no hub lists this table, so its texts are never read");
    });
}

// --- level designs ------------------------------------------------------------------

class DesignReader {
  public:
    // Keeps references to the context and the output list, so both must outlive the reader.
    DesignReader(CheckContext& c, std::vector<TextIdReference>& out) : c_(c), out_(out) {}

    // Appends one reference for each text id in a level design. The path opens the file, while the
    // shorter name labels the errors. Trouble with the file, its root, its texts or its hub ends
    // the read, because without a hub type the ids have no store to be looked up in; later on, a
    // bad field is reported and the rest is still read.
    void Read(const std::filesystem::path& path, const std::string& file) {
        std::string text, why;
        const JsonPath at(file);
        if (engine::files::ReadWhole(path.string(), engine::files::kContentLimit, text, &why) !=
            engine::files::ReadStatus::Ok)
            return c_.Error(at, "cannot be read: " + why);
        // With exceptions turned off, broken JSON gives a discarded value, which the next line
        // rejects together with a root that is no object.
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return c_.Error(at, "not a JSON object");
        const auto* texts = Member(j, at, "texts", &nlohmann::json::is_object, "an object");
        if (!texts) return;
        const auto* hubName =
            Member(*texts, at / "texts", "hub", &nlohmann::json::is_string, "a hub type name");
        if (!hubName) return;
        const auto hub = game::ParseLanguageHubType(hubName->get<std::string>());
        if (!hub)
            return c_.Error(at / "texts" / "hub", "unknown hub type '" + hubName->get<std::string>() + "'");
        // Level texts belong to the hub the file names, but speakers are looked up in the TalkName
        // hub whichever hub that is.
        const TextStore level = TextStore::InHub(*hub);
        const TextStore speakers = TextStore::InHub(GameEnum::LanguageHubType::TalkName);
        Id(*texts, at / "texts", "name", level);
        Id(*texts, at / "texts", "startText", level);
        for (const char* talk : {"openingTalk", "closingTalk"})
            Each(*texts, at / "texts", talk, [&](const nlohmann::json& line, const JsonPath& lineAt) {
                Id(line, lineAt, "speaker", speakers);
                Id(line, lineAt, "line", level);
            });
        Each(j, at, "stages", [&](const nlohmann::json& stage, const JsonPath& stageAt) {
            Id(stage, stageAt, "question", level);
            Each(stage, stageAt, "points", [&](const nlohmann::json& point, const JsonPath& pointAt) {
                Id(point, pointAt, "tip", level);
            });
        });
    }

  private:
    // Finds a required field and tests it with the JSON predicate passed in. It reports a missing
    // field or a wrong type itself and returns null, so callers only have to stop. The pointer
    // leads into the given object and is good only as long as that object lives.
    const nlohmann::json* Member(const nlohmann::json& object, const JsonPath& at, const char* name,
                                 bool (nlohmann::json::*is)() const noexcept, const char* expected) {
        auto it = object.find(name);
        if (it == object.end()) {
            c_.Error(at / name, "missing field");
            return nullptr;
        }
        if (!((*it).*is)()) {
            c_.Error(at / name, std::string("expected ") + expected);
            return nullptr;
        }
        return &*it;
    }

    void Id(const nlohmann::json& object, const JsonPath& at, const char* name, TextStore store) {
        // List elements arrive here with their type untested, so one that is no object is reported
        // at its own path and not as a missing field.
        if (!object.is_object()) return c_.Error(at, "expected an object");
        // A number written as 12.0 is a float to the JSON library and fails this test; it is
        // reported, not rounded.
        if (const auto* id = Member(object, at, name, &nlohmann::json::is_number_integer, "a text id"))
            out_.push_back({store, id->get<std::int64_t>(), at / name});
    }

    template <class Visit>
    void Each(const nlohmann::json& object, const JsonPath& at, const char* name, Visit visit) {
        // Member reports a list that is missing or of the wrong type, and then nothing is visited.
        // An empty list passes without an error.
        if (const auto* list = Member(object, at, name, &nlohmann::json::is_array, "a list"))
            for (size_t i = 0; i < list->size(); ++i) visit((*list)[i], at / name / i);
    }

    CheckContext& c_;
    std::vector<TextIdReference>& out_;
};

void ReadLevelDesigns(CheckContext& c, std::vector<TextIdReference>& out) {
    // A pack that cannot be listed is reported by the pack itself; nothing to add here.
    std::vector<std::string> listed;
    if (!engine::files::ListPack(c.Pack().Root(), engine::files::PackListing::Folder, listed, nullptr))
        return;
    const std::string_view folder = "level_designs/";
    DesignReader reader(c, out);
    for (const std::string& relative : listed) {
        // The search for a further slash starts after the 14 characters of the prefix, so
        // level_designs/a.json is read and level_designs/old/a.json is not.
        const bool directlyInFolder =
            relative.starts_with(folder) && relative.find('/', folder.size()) == std::string::npos;
        if (directlyInFolder && relative.ends_with(".json"))
            reader.Read(std::filesystem::path(c.Pack().Root()) / relative, relative);
    }
}

// --- text ids -----------------------------------------------------------------------

void CheckTextIds(CheckContext& c, std::vector<TextIdReference> refs) {
    ReadLevelDesigns(c, refs);
    // Merges the ledger's references with those of the level designs, so that errors come out
    // grouped by file and do not depend on the order of reading.
    std::sort(refs.begin(), refs.end(), [](const TextIdReference& a, const TextIdReference& b) {
        return std::tie(a.at.File(), a.at.Pointer()) < std::tie(b.at.File(), b.at.Pointer());
    });

    std::vector<std::pair<std::string, const NewLanguageHubManager*>> managers;
    c.ForEach<NewLanguageHubManager>([&](const std::string& address, const NewLanguageHubManager& m) {
        managers.emplace_back(address, &m);
    });
    std::vector<std::pair<std::string, const MLSCollection*>> collections;
    c.ForEach<MLSCollection>(
        [&](const std::string& address, const MLSCollection& m) { collections.emplace_back(address, &m); });

    const std::string idText = "the text id ";
    for (const auto& ref : refs) {
        const std::string id = std::to_string(ref.id);
        // A reference points either to the string collection or to a hub type. The id must be in
        // every collection of the pack, so one that is absent from two collections gives two
        // errors.
        if (ref.store.collection) {
            if (collections.empty())
                c.Error(ref.at,
                        idText + id + " is looked up in the string collection, but the pack has none");
            for (auto& [address, m] : collections)
                if (!m->Find(ref.id))
                    c.Error(ref.at, idText + id + " is not in the string collection '" + address + "'");
            continue;
        }
        // Without a manager the loop below has nothing to visit, so this is the one error for the
        // reference. Otherwise each manager must have the hub, and that hub a table with the id.
        if (managers.empty())
            c.Error(ref.at, idText + id + " is looked up in " + ref.store.Describe() +
                                ", but the pack has no hub manager");
        for (auto& [address, m] : managers) {
            // Only the first hub of the type is searched, in line with CheckHubs, which reports
            // any further one as never read. An id that is only in a second hub therefore counts
            // as missing.
            const NewLanguageTableHub* hub = m->FirstHub(ref.store.hub);
            if (!hub)
                c.Error(ref.at, idText + id + " is looked up in " + ref.store.Describe() + ", which '" +
                                    address + "' does not have");
            else if (!hub->TableOf(ref.id))
                c.Error(ref.at, idText + id + " is in no table of " + ref.store.Describe() + " ('" +
                                    hub->Name() + "')");
        }
    }
}

// --- glyphs -------------------------------------------------------------------------

class FontCoverage {
  public:
    // A failure does not throw: it leaves its reason in problem_ and font_ null, so callers must
    // look at Problem() before they call Has().
    FontCoverage(const LanguageCheckOptions& options, const std::string& contentRoot) {
        ui::FontLibrary& fonts = ui::FontLibrary::Current();
        // Must come before Resolve, or a font that exists only in the content's folder would not
        // be found.
        fonts.AddSearchFolder(contentRoot + "/fonts");
        if (fonts.Resolve(options.font).empty()) {
            problem_ = "no font named '" + options.font +
                       "' to check glyphs with, in the content's fonts folder or in " +
                       ui::FontLibrary::BuildFontFolder();
            return;
        }
        // The size has no bearing on the result, since Has() only asks whether the face provides a
        // glyph.
        font_ = fonts.Get(options.font, 16, false, options.faceIndex);
        if (!font_)
            problem_ = "the font '" + options.font + "' (face " + std::to_string(options.faceIndex) +
                       ") does not open";
    }

    const std::string& Problem() const { return problem_; }
    // Remembers each answer, so a character that occurs in many texts is looked up in the font
    // once. The false given to emplace stands only until the next line replaces it for a new
    // entry.
    bool Has(char32_t cp) {
        auto [it, fresh] = known_.emplace(cp, false);
        if (fresh) it->second = TTF_GlyphIsProvided32(font_, static_cast<Uint32>(cp)) != 0;
        return it->second;
    }

  private:
    // Empty when the font opened.
    std::string problem_;
    TTF_Font* font_ = nullptr;  // owned by the font library
    std::map<char32_t, bool> known_;
};

// Shows the character with its number in at least four hex digits: 0x41 becomes 'A' (U+0041),
// while 0x20000 keeps its five digits.
std::string CodePointName(char32_t cp) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
    std::string glyph;
    game::AppendUtf8(glyph, cp);
    return "'" + glyph + "' (" + hex + ")";
}

void CheckText(CheckContext& c, FontCoverage& font, const std::string& text, const JsonPath& at) {
    // Holds the characters already reported for this text, so one that is missing ten times gives
    // one error here and another in the next text that uses it.
    std::set<char32_t> reported;
    for (game::Utf8Cursor cursor(text); !cursor.AtEnd();) {
        const char32_t cp = cursor.Next();
        if (cp < 0x20 || cp == 0x7F) continue;  // line breaks and tabs are layout, not glyphs
        if (!font.Has(cp) && reported.insert(cp).second)
            c.Error(at, "the font has no glyph for " + CodePointName(cp));
    }
}

void CheckGlyphs(CheckContext& c, const LanguageCheckOptions& options) {
    // A pack without tables and collections has no text to draw, so it needs no font and must not
    // fail for the lack of one.
    bool anyText = false;
    c.ForEach<NewLanguageTable>([&](const std::string&, const NewLanguageTable&) { anyText = true; });
    c.ForEach<MLSCollection>([&](const std::string&, const MLSCollection&) { anyText = true; });
    if (!anyText) return;
    FontCoverage font(options, c.Pack().Root());
    // One error at the pack's root replaces an error for each character, and the return keeps
    // Has() from running with a null font.
    if (!font.Problem().empty()) return c.Error(JsonPath(c.Pack().Root()), font.Problem());
    c.ForEach<NewLanguageTable>([&](const std::string& address, const NewLanguageTable& t) {
        const JsonPath pairs = JsonPath(c.FileOf(address)) / "languagePairs";
        for (size_t i = 0; i < t.languagePairs.size(); ++i)
            CheckText(c, font, t.languagePairs[i].Value.ChineseTraditional,
                      pairs / i / "Value" / "ChineseTraditional");
    });
    c.ForEach<MLSCollection>([&](const std::string& address, const MLSCollection& m) {
        const JsonPath list = JsonPath(c.FileOf(address)) / "dataList";
        for (size_t i = 0; i < m.dataList.size(); ++i)
            CheckText(c, font, m.dataList[i].MLS.ChineseTraditional, list / i / "MLS" / "ChineseTraditional");
    });
}

// --- text providers -----------------------------------------------------------------

void CheckProviderFields(CheckContext& c, const std::string& file, const GameObject& object,
                         const std::string& path) {
    // Either provider is enough to require a Text, which must sit on the same object; one on a
    // parent or child does not count.
    const bool provides =
        object.GetComponent<game::TextMlsProvider>() || object.GetComponent<game::UITextFromLanguageTable>();
    if (provides && !object.GetComponent<ui::Text>())
        c.Error(JsonPath(file), "the object '" + path + "' has a text provider but no Text for it to fill");
    // Walks the whole tree below the object. The root's "." is left out of the paths beneath it,
    // which gives Panel/Title and not ./Panel/Title.
    for (const auto& child : object.Children())
        CheckProviderFields(c, file, *child, path == "." ? child->Name() : path + "/" + child->Name());
}

void CheckProviders(CheckContext& c) {
    c.ForEach<resources::TemplateAsset>([&](const std::string& address, const resources::TemplateAsset& t) {
        CheckProviderFields(c, c.FileOf(address), t.Root(), ".");
    });
}

}  // namespace

void RegisterLanguageChecks(ContentChecker& checker) {
    RegisterLanguageChecks(checker, LanguageCheckOptions{});
}

void RegisterLanguageChecks(ContentChecker& checker, LanguageCheckOptions options) {
    game::RegisterLocalizationContent(checker.Components(), checker.DataAssets());
    checker.AddPreparation([] { game::TextIdLedger::Global().Start(); });
    checker.AddCheck("language tables", &CheckTables);
    checker.AddCheck("language hubs", &CheckHubs);
    // Stop() is called when the check runs, not when it is registered, so it returns what the
    // ledger has gathered by then.
    checker.AddCheck("text ids",
                     [](CheckContext& c) { CheckTextIds(c, game::TextIdLedger::Global().Stop()); });
    // The options are copied into the check because it runs after this function, and its
    // parameter, are gone.
    checker.AddCheck("glyphs", [options](CheckContext& c) { CheckGlyphs(c, options); });
    checker.AddCheck("text providers", &CheckProviders);
}

}  // namespace engine::tools
