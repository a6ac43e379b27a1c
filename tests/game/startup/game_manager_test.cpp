/*
 * Checks how GameManager turns a text id into a text and a tag into a text id. Both lookups go
 * through a source function that the test installs with a static setter before it asks. Where the
 * source is absent or has no answer, the text lookup gives "ID-" and the number, and the tag
 * lookup gives 0.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "engine/core/runtime.h"
#include "game/startup/game_manager.h"

using namespace game;

namespace {

TEST(GameManager, GetMlsFallsBackToTheIdForMissingEmptyAndBlankTexts) {
    engine::Runtime runtime;
    struct Case {
        const char* name;
        bool withSource;
        std::int64_t id;
        // No value means the source does not know the id, which is different from knowing it with
        // a blank text; both end in the fallback.
        std::optional<std::string> text;
        std::string expected;
    };
    const Case cases[] = {
        {"no language tables yet", false, 5, std::nullopt, "ID-5"},
        {"id without text", true, 100001, std::nullopt, "ID-100001"},
        {"empty text", true, 7, std::string(), "ID-7"},
        {"blanks only", true, 8, std::string(" \t\n"), "ID-8"},
        {"negative id keeps its sign", true, -42, std::string(), "ID--42"},
        {"a text", true, 9, std::string("線索"), "線索"},
        {"a text with blanks around", true, 10, std::string(" 線索 "), " 線索 "},
    };
    for (const Case& c : cases) {
        // Each row replaces the source of the row before, so the order of the rows does not
        // matter.
        if (c.withSource)
            GameManager::SetMlsSource([&c](std::int64_t id) { return id == c.id ? c.text : std::nullopt; });
        else
            GameManager::SetMlsSource(nullptr);
        EXPECT_EQ(GameManager::GetMls(c.id), c.expected) << c.name;
    }
}

TEST(GameManager, GetTagMlsIdAsksTheTagCollection) {
    engine::Runtime runtime;
    EXPECT_EQ(GameManager::GetTagMlsId(3), 0) << "no collection yet";
    GameManager::SetTagMlsSource([](std::int32_t tag) -> std::optional<std::int64_t> {
        if (tag == 3) return 100045;
        return std::nullopt;
    });
    EXPECT_EQ(GameManager::GetTagMlsId(3), 100045);
    EXPECT_EQ(GameManager::GetTagMlsId(4), 0);
}

}  // namespace
