/*
 * Checks how JSON content becomes engine data: FieldReader fills plain structs, and BuildTemplate
 * and InstantiateTemplate make GameObject trees. Problems are gathered in a ReadContext, so a test
 * makes the call first and then looks at the context. Component fields in a template pass through
 * a FieldReader too, by way of the function registered in MakeRegistry. The template tests share
 * that registry and its Label component, whose two links show whether paths are resolved to the
 * right objects.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/runtime.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/template_builder.h"

using namespace engine;
using namespace engine::resources;
using nlohmann::json;

namespace {

enum class Mood { Calm, Angry };

}  // namespace

// This stands outside the unnamed namespace because a template can be specialised only from a
// namespace that encloses it. It must also come before ReadSample, the first code that reads a
// Mood.
template <>
struct engine::EnumTraits<Mood> {
    // These names are the spellings accepted in JSON, and the unknown-name error lists them in
    // this order. The second one is not ASCII, so UTF-8 text is checked both in reading and in
    // error messages.
    static constexpr std::pair<Mood, std::string_view> names[] = {{Mood::Calm, "Calm"},
                                                                  {Mood::Angry, "生气"}};
};

namespace {

// The initial values matter: they are what an absent optional field is expected to keep.
struct Sample {
    int count = 0;
    float speed = 1.f;
    std::string title;
    Vec2 offset;
    Color tint;
    Mood mood = Mood::Calm;
    std::vector<std::int64_t> ids;
    std::optional<int> maybe;
};

// Only count is required. Finish comes last because a field such as "sped" can be called unknown
// only after every known name has been asked for.
void ReadSample(FieldReader& r, Sample& s) {
    r.Required("count", s.count)
        .Optional("speed", s.speed)
        .Optional("title", s.title)
        .Optional("offset", s.offset);
    r.Optional("tint", s.tint).Optional("mood", s.mood).Optional("ids", s.ids).Optional("maybe", s.maybe);
    r.Finish();
}

struct ErrorCase {
    const char* name;
    const char* json;
    const char* expected;  // a part of the one expected error
};

TEST(FieldReader, EveryBadFieldIsReportedWithFileAndPath) {
    // Each row may cause one error only, so rows about another field also give a valid count. The
    // range row uses 99999999999, which is above the 32-bit limit of 2147483647. The array row
    // must stop at the wrong type and not also complain about a missing count.
    const ErrorCase cases[] = {
        {"missing required", R"({})", "levels/a.json: /count: missing field"},
        {"wrong type", R"({"count": "three"})", "/count: expected a whole number, found string"},
        {"fraction for an integer", R"({"count": 1.5})", "/count: expected a whole number"},
        {"out of range", R"({"count": 99999999999})", "/count: number out of range"},
        {"unknown field (typo)", R"({"count": 1, "sped": 2})", "/sped: unknown field"},
        {"unknown enum name", R"({"count": 1, "mood": "Happy"})", "unknown name 'Happy' (known: Calm, 生气)"},
        {"bad colour", R"({"count": 1, "tint": "#12345"})", "/tint: expected a colour"},
        {"colour part out of range", R"({"count": 1, "tint": [1, 2, 0]})",
         "/tint/1: colour parts go from 0 to 1"},
        {"bad list element", R"({"count": 1, "ids": [1, "x"]})", "/ids/1: expected a whole number"},
        {"short vector", R"({"count": 1, "offset": [1]})", "/offset: expected [x, y]"},
        {"not an object", R"([1, 2])", "levels/a.json: /: expected an object, found array"},
    };
    for (const auto& c : cases) {
        // Errors add up in a context, so each row needs a new one for the count below to hold.
        ReadContext ctx;
        Sample s;
        const json j = json::parse(c.json);
        FieldReader r(j, JsonPath("levels/a.json"), ctx);
        ReadSample(r, s);
        // This has to be an ASSERT: the next line reads element 0, which does not exist if nothing
        // was reported.
        ASSERT_EQ(ctx.Errors().size(), 1u) << c.name << "\n" << ctx.AllErrors();
        EXPECT_NE(ctx.Errors()[0].find(c.expected), std::string::npos) << c.name << ": " << ctx.Errors()[0];
    }
}

TEST(FieldReader, GoodValuesAreReadAndAbsentOptionalsKeepTheirDefaults) {
    ReadContext ctx;
    Sample s;
    const json j =
        json::parse(R"({"count": 3, "tint": "#FF000080", "mood": "生气", "ids": [100000, -2], "maybe": 4})");
    FieldReader r(j, JsonPath("a.json"), ctx);
    ReadSample(r, s);
    ASSERT_TRUE(ctx.Ok()) << ctx.AllErrors();
    EXPECT_EQ(s.count, 3);
    EXPECT_FLOAT_EQ(s.speed, 1.f);
    // In "#FF000080" the last pair is alpha: hex 80 is 128, so alpha is 128/255, about 0.502.
    EXPECT_NEAR(s.tint.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(s.mood, Mood::Angry);
    EXPECT_EQ(s.ids, (std::vector<std::int64_t>{100000, -2}));
    // An empty optional never equals 4, so this also proves that a value was stored.
    EXPECT_EQ(s.maybe, 4);
}

TEST(FieldReader, ContentFilesMustExistInsideTheRoot) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "sleuth-content-test";
    fs::create_directories(root / "art");
    // The unnamed stream is closed at the end of the statement, so the file is complete before a
    // case looks for it.
    std::ofstream(root / "art" / "knife.svg") << "<svg/>";
    // This file really exists beside the root, so the "../outside.txt" row has to fail for leaving
    // the root and not for a missing file.
    std::ofstream(root.parent_path() / "outside.txt") << "x";
    struct FileCase {
        const char* path;
        bool ok;
    } cases[] = {
        {"art/knife.svg", true}, {"art/fork.svg", false}, {"../outside.txt", false}, {"/etc/passwd", false}};
    for (auto& c : cases) {
        ReadContext ctx(root.string());
        ContentFile f;
        ReadValue(json(c.path), JsonPath("t.json", "/icon"), ctx, f);
        EXPECT_EQ(ctx.Ok(), c.ok) << c.path << ": " << ctx.AllErrors();
    }
    fs::remove_all(root);
}

// Covers both kinds of link: target leads to an object, buddy to a component on an object. In JSON
// both are written as an object path. The awoke flag shows whether the object has come alive.
class Label : public Component {
  public:
    std::string text;
    Ref<GameObject> target;
    Ref<Label> buddy;
    bool awoke = false;

  protected:
    void Awake() override { awoke = true; }
};

ComponentRegistry MakeRegistry() {
    ComponentRegistry reg;
    // Names only Label's own fields and does not call Finish. The "txt" case below still expects
    // an unknown field error, so that check is left to the builder.
    reg.Register<Label>("Label", [](Label& l, FieldReader& r) {
        r.Optional("text", l.text).Optional("target", l.target).Optional("buddy", l.buddy);
    });
    return reg;
}

TEST(TemplateBuilder, BuildsATreeAndResolvesLinksInsideIt) {
    Runtime rt;
    auto reg = MakeRegistry();
    // Paths start at the object that holds the component: "Body/Button" from Panel reaches the
    // grandchild, and "Body" as a buddy reaches the Label on Body. Both point down to children, so
    // they can be resolved only once those children have been built.
    const json t = json::parse(R"({
      "name": "Panel", "position": [1, 2],
      "components": [{"type": "Label", "text": "标题", "target": "Body/Button", "buddy": "Body"}],
      "children": [{"name": "Body", "components": [{"type": "Label"}],
                    "children": [{"name": "Button", "active": false, "scale": [2, 2]}]}]
    })");
    ReadContext ctx;
    BuildOptions opts;
    opts.registry = &reg;
    auto tree = BuildTemplate(t, JsonPath("ui/panel.json"), ctx, opts);
    ASSERT_TRUE(ctx.Ok()) << ctx.AllErrors();
    auto* label = tree->GetComponent<Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "标题");
    EXPECT_EQ(label->target.Get(), tree->Find("Body/Button"));
    EXPECT_EQ(label->buddy.Get(), tree->Find("Body")->GetComponent<Label>());
    EXPECT_FALSE(tree->Find("Body/Button")->ActiveSelf());
    EXPECT_FALSE(label->awoke) << "a built template lives outside the scene";

    // An instance is a fresh tree whose links point into itself, and it comes alive.
    ReadContext ctx2;
    auto& ui = rt.GetScene().CreateRoot("UiRoot");
    GameObject* copy = InstantiateTemplate(t, JsonPath("ui/panel.json"), ctx2, ui, opts);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Panel(Clone)");
    auto* copied = copy->GetComponent<Label>();
    EXPECT_TRUE(copied->awoke);
    EXPECT_EQ(copied->target.Get(), copy->Find("Body/Button"));
    // Both trees are still alive here, so different pointers prove that the copy does not link
    // back into the first tree.
    EXPECT_NE(copied->target.Get(), label->target.Get());
}

TEST(TemplateBuilder, BrokenTemplatesNameTheirProblems) {
    auto reg = MakeRegistry();
    // Templates a and b contain each other. The row that starts with a goes X, a, b and then a
    // again, where the builder must report the loop instead of descending for ever.
    std::map<std::string, json> templates{
        {"a", json::parse(R"({"name": "A", "children": [{"instance": "b"}]})")},
        {"b", json::parse(R"({"name": "B", "children": [{"instance": "a"}]})")},
    };
    BuildOptions opts;
    opts.registry = &reg;
    // An unknown address gives an empty TemplateSource, which the builder turns into the "no
    // template at address" error. A known one gives a pointer into the map above, so the map must
    // stay unchanged while templates are built.
    opts.templates = [&](std::string_view address) -> TemplateSource {
        auto it = templates.find(std::string(address));
        if (it == templates.end()) return {};
        return {&it->second, std::string(address) + ".json"};
    };
    struct BrokenCase {
        const char* name;
        const char* json;
        const char* expected;
    } cases[] = {
        {"unknown component", R"({"name": "X", "components": [{"type": "Lable"}]})",
         "t.json: /components/0/type: unknown component 'Lable'"},
        {"unknown component field", R"({"name": "X", "components": [{"type": "Label", "txt": "a"}]})",
         "t.json: /components/0/txt: unknown field"},
        {"link to nothing", R"({"name": "X", "components": [{"type": "Label", "target": "Nope"}]})",
         "t.json: /components/0/target: no object at 'Nope'"},
        {"link to an object without the component",
         R"({"name": "X", "components": [{"type": "Label", "buddy": "C"}], "children": [{"name": "C"}]})",
         "has no component of the expected kind"},
        {"copy of a missing template", R"({"name": "X", "children": [{"instance": "zzz"}]})",
         "no template at address 'zzz'"},
        {"templates containing each other", R"({"name": "X", "children": [{"instance": "a"}]})",
         "contains itself"},
        {"missing name", R"({"components": []})", "t.json: /name: missing field"},
    };
    for (auto& c : cases) {
        ReadContext ctx;
        BuildTemplate(json::parse(c.json), JsonPath("t.json"), ctx, opts);
        ASSERT_FALSE(ctx.Ok()) << c.name;
        // The text of all errors is searched, so a row here may cause more than one, unlike the
        // FieldReader table.
        EXPECT_NE(ctx.AllErrors().find(c.expected), std::string::npos) << c.name << ":\n" << ctx.AllErrors();
    }
}

TEST(TemplateBuilder, ACopyTakesOverridesForItsRoot) {
    auto reg = MakeRegistry();
    json button = json::parse(
        R"({"name": "Button", "active": false, "components": [{"type": "Label", "text": "OK", "target": "."}]})");
    BuildOptions opts;
    opts.registry = &reg;
    // Gives the same template for every address. It hands out a pointer to the local button, which
    // therefore has to outlive the build.
    opts.templates = [&](std::string_view) { return TemplateSource{&button, "button.json"}; };
    ReadContext ctx;
    auto tree = BuildTemplate(
        json::parse(
            R"({"name": "Root", "children": [{"instance": "button", "name": "Confirm", "position": [5, 0]}]})"),
        JsonPath("root.json"), ctx, opts);
    ASSERT_TRUE(ctx.Ok()) << ctx.AllErrors();
    GameObject* confirm = tree->Find("Confirm");
    ASSERT_NE(confirm, nullptr);
    // The instance node sets name and position but not active, so false comes from the button
    // template while the other two come from the node. The "." link means the holder itself and
    // must reach the renamed copy.
    EXPECT_FALSE(confirm->ActiveSelf()) << "the copy keeps its own flags unless overridden";
    EXPECT_EQ(confirm->LocalPosition().x, 5.f);
    EXPECT_EQ(confirm->GetComponent<Label>()->target.Get(), confirm)
        << "links of the copy are relative to the copy";
}

}  // namespace
