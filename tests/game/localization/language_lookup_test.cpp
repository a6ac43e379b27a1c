// Text lookups through hubs, the hub manager and the string collection, on packs read
// from disk by the real loader.
#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/core/log.h"
#include "game/localization/mls_collection.h"
#include "game/localization/new_language_hub_manager.h"
#include "game/localization/object_tag_collection.h"
#include "tests/game/localization/language_fixture.h"

using namespace game;
using namespace localization_test;
using H = GameEnum::LanguageHubType;
using TableType = GameEnum::LanguageTableType;

namespace {

// Hub KestE: three tables; hub UI twice (only the first counts); no TalkName hub.
test_support::Files LookupPack() {
    // Each overlap here feeds a row of the tables below: key 30 is in T2 and T3 with different
    // texts, key 21 twice in T2, 500002 in the second UI hub alone, 100005 twice in the
    // collection. Reordering pairs, tables or hubs changes the expected texts. Assets refer to
    // each other by bare file name, so HubE means assets/HubE.json. Mls() puts a prefix on the
    // other two members, so a lookup that reads the wrong language shows up at once.
    return {
        {"assets/T1.json",
         Table("T1", "KestE_LevelName", {{10, "第一張表"}, {-3, "負數的鍵"}, {11, ""}, {12, "   "}})},
        {"assets/T2.json",
         Table("T2", "KestE_Question",
               {{20, "第二張表"}, {30, "兩張表都有：第二張"}, {21, "重複的第一個"}, {21, "重複的第二個"}})},
        {"assets/T3.json", Table("T3", "KestE_Question", {{30, "兩張表都有：第三張"}, {31, "只在第三張"}})},
        {"assets/U1.json", Table("U1", "Default", {{500001, "確定"}})},
        {"assets/U2.json",
         Table("U2", "Default", {{500001, "第二個介面表"}, {500002, "只在第二個介面中心"}})},
        {"assets/HubE.json", Hub("HubE", "KestE", {"T1", "T2", "T3"})},
        {"assets/HubUI.json", Hub("HubUI", "UI", {"U1"})},
        {"assets/HubUI2.json", Hub("HubUI2", "UI", {"U2"})},
        {"assets/Manager.json", Manager({"HubE", "HubUI", "HubUI2"})},
        {"assets/Strings.json", Collection({{100001, "武器"},
                                            {-7, "負數"},
                                            {100002, ""},
                                            {100003, " \t "},
                                            {100004, "\u3000"},
                                            {100005, "第一個"},
                                            {100005, "第二個"}})},
    };
}

// One lookup through the manager. 取值失败 is expected for both kinds of failure, a missing id and a
// missing hub.
struct HubCase {
    const char* name;
    H hub;
    std::int64_t id;
    const char* expected;
};

TEST(LanguageHubs, LookupsAndTheirFallbacks) {
    // Tables are tried in the order the hub lists them and the first pair with the key wins: 30
    // stops at T2, 31 goes on to T3. Hubs do not chain like that. The first hub of the type
    // answers alone, so 500002 fails although HubUI2 holds it. Empty and blank texts count as
    // found and must not turn into 取值失败.
    const HubCase cases[] = {
        {"found in the first table", H::KestE, 10, "第一張表"},
        {"found in a later table", H::KestE, 20, "第二張表"},
        {"id in the second and third table is read from the second", H::KestE, 30, "兩張表都有：第二張"},
        {"only in the third table", H::KestE, 31, "只在第三張"},
        {"a repeated key gives its first pair", H::KestE, 21, "重複的第一個"},
        {"negative id is an ordinary key", H::KestE, -3, "負數的鍵"},
        {"empty traditional text shows empty", H::KestE, 11, ""},
        {"blank traditional text shows as it is", H::KestE, 12, "   "},
        {"missing id", H::KestE, 99, "取值失败"},
        {"missing negative id", H::KestE, -99, "取值失败"},
        {"two hubs of a type: the first is read", H::UI, 500001, "確定"},
        {"two hubs of a type: the second is never consulted", H::UI, 500002, "取值失败"},
        {"no hub of the type", H::TalkName, 4000001, "取值失败"},
    };
    // Declared in this order, the loader releases its handles before the pack is destroyed.
    test_support::TempPack pack(LookupPack());
    LanguageLoader loader(pack.Root());
    std::string error;
    auto manager = loader.Load<NewLanguageHubManager>("Manager", &error);
    ASSERT_TRUE(manager) << error;
    for (const auto& c : cases) EXPECT_EQ(manager->GetString(c.hub, c.id), c.expected) << c.name;

    // The hub's own lookup is the one the level texts use.
    const NewLanguageTableHub* hubE = manager->FirstHub(H::KestE);
    // Has to stop the test, as the next lines dereference the hub.
    ASSERT_NE(hubE, nullptr);
    EXPECT_EQ(hubE->Name(), "HubE");
    EXPECT_EQ(hubE->GetString(30), "兩張表都有：第二張");
    EXPECT_EQ(manager->FirstHub(H::UI)->Name(), "HubUI");
    EXPECT_EQ(manager->FirstHub(H::TalkName), nullptr);
}

TEST(LanguageHubs, AMissingHubTypeIsLoggedAsAConfigurationError) {
    test_support::TempPack pack(LookupPack());
    LanguageLoader loader(pack.Root());
    auto manager = loader.Load<NewLanguageHubManager>("Manager");
    ASSERT_TRUE(manager);
    // The capture starts once the manager is loaded, so the count below covers the two lookups
    // alone.
    engine::LogCapture log;
    EXPECT_EQ(manager->GetString(H::TutorialText, 600001), "取值失败");
    EXPECT_TRUE(log.Contains("no language hub of type TutorialText")) << log.All();
    // KestE has a hub, so here just the id is missing. The shown text is the same as for the
    // missing hub, and the log is what tells the two apart.
    EXPECT_EQ(manager->GetString(H::KestE, 99), "取值失败");
    EXPECT_EQ(log.Count("no language hub"), 1) << "a missing id is no configuration error";
}

// Both failures show 取值失败; logged separates them, being true where no table carries the tag and
// false where the tagged table lacks the id.
struct TaggedCase {
    const char* name;
    TableType tag;
    std::int64_t id;
    const char* expected;
    bool logged;
};

TEST(LanguageHubs, LookupByTableTagUsesTheFirstTableWithTheTag) {
    // T2 and T3 both carry KestE_Question, and the tagged lookup stays with T2. Id 31 therefore
    // fails here, while the untagged lookup above finds it in T3.
    const TaggedCase cases[] = {
        {"id in the first tagged table", TableType::KestE_Question, 30, "兩張表都有：第二張", false},
        {"id only in a later table of that tag is not looked for", TableType::KestE_Question, 31, "取值失败",
         false},
        {"tag of one table", TableType::KestE_LevelName, 10, "第一張表", false},
        {"no table with the tag", TableType::KestE_Talk, 10, "取值失败", true},
    };
    test_support::TempPack pack(LookupPack());
    LanguageLoader loader(pack.Root());
    auto hub = loader.Load<NewLanguageTableHub>("HubE");
    ASSERT_TRUE(hub);
    for (const auto& c : cases) {
        // A new capture for each case, so that a message from one case cannot count for another.
        engine::LogCapture log;
        EXPECT_EQ(hub->GetString(c.tag, c.id), c.expected) << c.name;
        EXPECT_EQ(log.Contains("no table of type"), c.logged) << c.name;
    }
}

// Sets two readings of one id side by side. For the collection, nullopt means no entry and an
// empty or blank entry is still a text; the shown form replaces all of these by the id.
struct MlsCase {
    const char* name;
    std::int64_t id;
    std::optional<std::string> collectionText;  // MLSCollection::GetString
    const char* shown;                          // GetMls
};

TEST(StringCollection, LookupsAndTheIdFallback) {
    // The fallback is ID- followed by the number with its sign, hence the two hyphens for -42.
    // U+3000 takes three bytes in UTF-8, so a blank check that knows ASCII white space alone would
    // fail its row.
    const MlsCase cases[] = {
        {"found", 100001, "武器", "武器"},
        {"negative id is an ordinary key", -7, "負數", "負數"},
        {"missing id", 123, std::nullopt, "ID-123"},
        {"missing negative id keeps its sign", -42, std::nullopt, "ID--42"},
        {"empty text", 100002, "", "ID-100002"},
        {"spaces and tabs", 100003, " \t ", "ID-100003"},
        {"an ideographic space is blank too", 100004, "\u3000", "ID-100004"},
        {"a repeated id gives its first entry", 100005, "第一個", "第一個"},
    };
    test_support::TempPack pack(LookupPack());
    LanguageLoader loader(pack.Root());
    auto strings = loader.Load<MLSCollection>("Strings");
    ASSERT_TRUE(strings);
    MLSCollectionStaticMethod::UseCollection(strings);
    for (const auto& c : cases) {
        EXPECT_EQ(strings->GetString(c.id), c.collectionText) << c.name;
        // The lookup on a given collection and the static one below must show the same text for an
        // id.
        EXPECT_EQ(GetMlsText(strings.get(), c.id), c.shown) << c.name;
        EXPECT_EQ(MLSCollectionStaticMethod::GetMls(nullptr, c.id), c.shown) << c.name;
    }
    EXPECT_EQ(GetMlsText(nullptr, 100001), "ID-100001") << "no collection at all";
    // The static lookup is state shared between tests. The empty pointer leaves it without a
    // collection, which is how the next test expects to find it.
    MLSCollectionStaticMethod::UseCollection({});
}

TEST(StringCollection, TheStaticLookupNeverOutlivesTheCollection) {
    auto strings = std::make_shared<MLSCollection>();
    strings->dataList.push_back({5, MultiLanguageString("刀", "Knife", "刀")});
    EXPECT_EQ(MLSCollectionStaticMethod::GetMls(nullptr, 5), "ID-5") << "before the registry hands one over";
    MLSCollectionStaticMethod::UseCollection(strings);
    EXPECT_EQ(MLSCollectionStaticMethod::GetMls(nullptr, 5), "刀");
    // This is the one owner the test holds, so the reset frees the collection unless UseCollection
    // kept a share of it. With such a share the lookup below would still give 刀.
    strings.reset();
    EXPECT_EQ(MLSCollectionStaticMethod::GetMls(nullptr, 5), "ID-5");
}

// Puts the same string under id 77 into both stores. A hub returns what it finds, even an empty
// text, whereas GetMlsText treats an empty text as missing.
TEST(StringCollection, EmptyTraditionalTextReadsEmptyThroughAHubButAsTheIdThroughGetMls) {
    const MultiLanguageString onlySimplified("钥匙", "Key", "");
    auto table = std::make_shared<NewLanguageTable>();
    table->languagePairs.emplace_back(77, onlySimplified);
    NewLanguageTableHub hub;
    // No loader is involved: the table reference is bound by hand to the table in memory.
    hub.languageTables.emplace_back().Bind("T", table);
    MLSCollection strings;
    strings.dataList.push_back({77, onlySimplified});
    EXPECT_EQ(hub.GetString(77), "");
    EXPECT_EQ(GetMlsText(&strings, 77), "ID-77");
}

TEST(MultiLanguageString, ShowsTheTraditionalMemberAndComparesBySimplified) {
    // The arguments are simplified, English, traditional. ToString reads the last one and does not
    // fall back on the others.
    const MultiLanguageString full("线索", "Clue", "線索");
    EXPECT_EQ(full.ToString(), "線索");
    EXPECT_EQ(MultiLanguageString("线索", "Clue").ToString(), "")
        << "without a traditional member the text is empty";
    EXPECT_EQ(full.Member(SupportLanguageType::Chinese), "线索");
    EXPECT_EQ(full.Member(SupportLanguageType::English), "Clue");
    EXPECT_EQ(full.Member(SupportLanguageType::ChineseTraditional), "線索");
    EXPECT_EQ(full.Member(SupportLanguageType::UNKNOWN), "");

    // Shares just the simplified member with full, while otherText shares the other two. Equality
    // has to follow the simplified member alone.
    const MultiLanguageString otherTranslation("线索", "Lead", "線頭");
    const MultiLanguageString otherText("证据", "Clue", "線索");
    EXPECT_EQ(full, otherTranslation);
    EXPECT_FALSE(full == otherText) << "the same traditional text is not the same string";
    // The hash must agree with equality. If it took in the English or traditional member, full and
    // otherTranslation could both be kept and the set would hold three elements.
    std::unordered_set<MultiLanguageString> set{full, otherTranslation, otherText};
    EXPECT_EQ(set.size(), 2u);
}

TEST(NewLanguageHubManager, InitLogsAndPublishesTheManagerUntilItIsGone) {
    engine::LogCapture log;
    {
        // The block destroys both managers before the last check; second, the published one by
        // then, goes first.
        NewLanguageHubManager first, second;
        first.Init();
        EXPECT_TRUE(log.Contains("NewLanguageHubManager.init"));
        EXPECT_EQ(NewLanguageHubManager::Instance(), &first);
        // The latest Init wins, even while the earlier manager still exists.
        second.Init();
        EXPECT_EQ(NewLanguageHubManager::Instance(), &second);
    }
    EXPECT_EQ(NewLanguageHubManager::Instance(), nullptr)
        << "a freed manager is not left behind as the instance";
}

// The game's own pack: every hub type is there and the texts come out as shipped.
TEST(LanguageContent, TheShippedTextsLoadAndLookUp) {
    // A null expected text asks just that the lookup does not fail, so the wording of that entry
    // can change without touching the test.
    struct ShippedCase {
        H hub;
        std::int64_t id;
        const char* expected;
    };
    const ShippedCase hubCases[] = {
        {H::KestE, 2010000, "晨光咖啡館"},  // the name of the first level
        {H::KestE, 2014201, nullptr},       // a tip: present, whatever its words
        {H::KestU, 1010000, "霧溪鎮"},      {H::KestT, 3010000, "午夜列車"}, {H::TalkName, 4000001, "蘇晴"},
        {H::TutorialText, 600001, nullptr}, {H::UI, 502002, "開始"},         {H::UI, 513002, "確定"},
    };
    // Reads the content folder of the source tree, so a changed wording there fails the rows that
    // spell the text out.
    LanguageLoader loader(SourceRoot() + "/content");
    std::string error;
    auto manager = loader.Load<NewLanguageHubManager>("NewLanguageHubManager", &error);
    ASSERT_TRUE(manager) << error;
    manager->Init();
    ASSERT_EQ(NewLanguageHubManager::Instance(), manager.get());
    for (const auto& c : hubCases) {
        const std::string text = manager->GetString(c.hub, c.id);
        if (c.expected)
            EXPECT_EQ(text, c.expected) << Name(c.hub) << " " << c.id;
        else
            EXPECT_NE(text, "取值失败") << Name(c.hub) << " " << c.id;
    }
    EXPECT_NE(manager->GetString(H::TutorialText, 600001).find('*'), std::string::npos)
        << "a tutorial text has two parts";

    auto strings = loader.Load<MLSCollection>("MLSCollection", &error);
    ASSERT_TRUE(strings) << error;
    auto tags = loader.Load<ObjectTagCollection>("ObjectTagCollection", &error);
    ASSERT_TRUE(tags) << error;
    // Two steps: the tag collection turns tag 1 into a string id, and the string collection turns
    // that id into the text.
    EXPECT_EQ(GetMlsText(strings.get(), tags->GetMlsId(1)), "武器");
    EXPECT_EQ(tags->GetMlsId(0), 0) << "no entry for UNKNOWN";
    EXPECT_EQ(GetMlsText(strings.get(), 105001), "跳過");
}

}  // namespace
