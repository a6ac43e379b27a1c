/*
 * Teaches the content loader to read the localisation's data assets and text components.
 * Registration binds each type name to a reader function, which fills the object through a
 * FieldReader and reports mistakes at the path of the field concerned. The ReadValue overloads
 * read the entries of the lists, while ids that refer to texts go through the text-id helpers, so
 * that the content checker can follow them. Readers do not look texts up; that happens later, when
 * a component shows itself.
 */
#include "game/localization/localization_content.h"

#include <string>

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/localization/composite_format.h"
#include "game/localization/language_enum_traits.h"
#include "game/localization/mls_collection.h"
#include "game/localization/new_language_hub_manager.h"
#include "game/localization/new_language_table.h"
#include "game/localization/new_language_table_hub.h"
#include "game/localization/object_tag_collection.h"
#include "game/localization/text_id_ledger.h"
#include "game/localization/text_lookup.h"
#include "game/localization/text_mls_provider.h"
#include "game/localization/ui_text_from_language_table.h"
#include "game/persistence/stats_manager.h"

namespace game {

using engine::resources::FieldReader;
using engine::resources::Json;
using engine::resources::JsonPath;
using engine::resources::ReadContext;

// Key is read as a plain number, not through RequiredTextId: it defines a text id instead of
// referring to one, so there is no reference to record.
bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, NewLanguageTable::LanguagePair& out) {
    FieldReader r(j, at, ctx);
    r.Required("Key", out.Key).Required("Value", out.Value);
    r.Finish();
    return ctx.Ok();
}

bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, MLSCollection::Data& out) {
    FieldReader r(j, at, ctx);
    r.Required("id", out.id).Required("MLS", out.MLS);
    r.Finish();
    return ctx.Ok();
}

// Only mlsId is recorded as a text reference; id is the clue tag's own value.
bool ReadValue(const Json& j, const JsonPath& at, ReadContext& ctx, ObjectTagCollection::Data& out) {
    FieldReader r(j, at, ctx);
    r.Required("id", out.id);
    RequiredTextId(r, "mlsId", out.mlsId, TextStore::Collection());
    r.Finish();
    return ctx.Ok();
}

namespace {

// Language assets may repeat their address in "name" (the table writer does); a name
// that says something else is a renamed or copied file that was not finished.
void ReadName(FieldReader& r, const engine::Asset& asset) {
    if (!r.Has("name")) return;
    std::string name;
    // Comparing error counts shows whether this one read failed, whatever was reported before it;
    // an unreadable name then gets no second, misleading message.
    const size_t errorsBefore = r.Context().Errors().size();
    r.Required("name", name);
    if (r.Context().Errors().size() == errorsBefore && name != asset.Name())
        r.Fail("name", "the name '" + name + "' is not the file's address '" + asset.Name() + "'");
}

template <class T>
void RequireAll(FieldReader& r, std::string_view field,
                const std::vector<engine::resources::AssetRef<T>>& refs, std::string_view what) {
    // A list can be present and still hold unset references. Each is reported at its own index,
    // such as languageTables / 1, and the loop goes on so that one load shows them all.
    for (size_t i = 0; i < refs.size(); ++i)
        if (!refs[i].IsSet())
            r.Context().Error(r.At() / field / i, "expected the address of " + std::string(what));
}

void ReadTable(NewLanguageTable& t, FieldReader& r) {
    ReadName(r, t);
    r.Required("tableType", t.tableType).Required("languagePairs", t.languagePairs);
}

void ReadHub(NewLanguageTableHub& h, FieldReader& r) {
    ReadName(r, h);
    r.Required("hubType", h.hubType).Required("languageTables", h.languageTables);
    RequireAll(r, "languageTables", h.languageTables, "a language table");
}

void ReadManager(NewLanguageHubManager& m, FieldReader& r) {
    ReadName(r, m);
    r.Optional("commonHub", m.commonHub).Required("languageHubs", m.languageHubs);
    RequireAll(r, "languageHubs", m.languageHubs, "a language hub");
}

void ReadCollection(MLSCollection& c, FieldReader& r) {
    ReadName(r, c);
    r.Required("dataList", c.dataList);
}

void ReadTagCollection(ObjectTagCollection& c, FieldReader& r) {
    ReadName(r, c);
    r.Required("dataList", c.dataList);
}

void ReadStatsText(StatsText& counter, FieldReader& r) {
    // "type" names the component in a template, so the counter's type is "statsType".
    std::string statsType = "UNKNOWN";
    r.Required("statsType", statsType)
        .Optional("format", counter.format)
        .Optional("formatWithMls", counter.formatWithMls);
    if (statsType == "TipCount")
        counter.type = StatsType::TipCount;
    else if (statsType == "UNKNOWN")
        counter.type = StatsType::UNKNOWN;
    else
        r.Fail("statsType", "'" + statsType + "' is not a statistics counter (TipCount, UNKNOWN)");
    // formatWithMls must be read by now, since it decides whether mlsId may be missing: true means
    // the format comes from the string collection, which needs an id.
    if (counter.formatWithMls)
        RequiredTextId(r, "mlsId", counter.mlsId, TextStore::Collection());
    else
        OptionalTextId(r, "mlsId", counter.mlsId, TextStore::Collection());
    // The counter shows itself on the object's text, its format read from the string
    // collection.
    StatsText* self = &counter;
    // The Text is looked up at each call, so it need not exist while the content is being read.
    // The captured pointer is the counter's own address, so the function must not be used after
    // the counter is gone.
    counter.setText = [self](const std::string& shown) {
        if (auto* label = self->gameObject().GetComponent<engine::ui::Text>())
            label->SetText(shown);
        else
            engine::Log::Warning("StatsText on '" + self->gameObject().Name() + "' has no Text to show '" +
                                 shown + "' on");
    };
    // Asking at call time lets the collection arrive after this reader has run.
    counter.getMls = [](std::int64_t id) { return TextLookup::GetMls(id); };
}

}  // namespace

void RegisterLocalizationContent() {
    RegisterLocalizationContent(engine::resources::ComponentRegistry::Global(),
                                engine::resources::DataAssetRegistry::Global());
}

void RegisterLocalizationContent(engine::resources::ComponentRegistry& components,
                                 engine::resources::DataAssetRegistry& dataAssets) {
    components.Register<TextMlsProvider>("TextMlsProvider", [](TextMlsProvider& p, FieldReader& r) {
        OptionalTextId(r, "id", p.id, TextStore::Collection());
        r.Optional("format", p.format);
        // A trial run with one dummy argument finds a bad format at load time: "{0}×3" passes,
        // while "{1}" asks for an argument that is not given and "{0" is unclosed.
        const std::string probe = "x";
        if (!FormatComposite(p.format, std::span<const std::string>(&probe, 1)))
            r.Fail("format",
                   "'" + p.format + "' is not a format of one text (\"{0}\", braces doubled: \"{{\")");
    });
    components.Register<UITextFromLanguageTable>(
        "UITextFromLanguageTable", [](UITextFromLanguageTable& label, FieldReader& r) {
            // hubType must be read first, because InHub takes its value at once; in the other
            // order stringId would be recorded against the hub type the label held before.
            r.Required("hubType", label.hubType);
            RequiredTextId(r, "stringId", label.stringId, TextStore::InHub(label.hubType));
        });
    components.Register<StatsText>("StatsText", &ReadStatsText);
    dataAssets.Register<NewLanguageTable>("NewLanguageTable", &ReadTable);
    dataAssets.Register<NewLanguageTableHub>("NewLanguageTableHub", &ReadHub);
    dataAssets.Register<NewLanguageHubManager>("NewLanguageHubManager", &ReadManager);
    dataAssets.Register<MLSCollection>("MLSCollection", &ReadCollection);
    dataAssets.Register<ObjectTagCollection>("ObjectTagCollection", &ReadTagCollection);
}

}  // namespace game
