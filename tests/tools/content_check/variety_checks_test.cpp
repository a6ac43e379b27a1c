// Levels of one chapter that repeat each other, made in a copy of the real pack: the
// checker must name the copy and the level it repeats.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "tests/support/temp_pack.h"
#include "tools/content_check/content_checker.h"
#include "tools/content_check/game_checks.h"
#include "tools/content_check/variety_checks.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

const std::string kContent = std::string(SLEUTH_SOURCE_ROOT) + "/content";
const std::string kFirst = "templates/levels/LevelMap_KestU_01.json";
const std::string kSecond = "templates/levels/LevelMap_KestU_02.json";

json Read(const std::string& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// Gives the edit both levels but writes back only the second, so the first serves as a source to
// copy from and a change to it would have no effect.
std::vector<std::string> VarietyErrorsAfter(const std::function<void(json& first, json& second)>& edit) {
    test_support::TempPack pack;
    fs::copy(kContent, pack.Root(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    json first = Read(pack.Root() + "/" + kFirst), second = Read(pack.Root() + "/" + kSecond);
    edit(first, second);
    std::ofstream(pack.Root() + "/" + kSecond) << second.dump(1);
    engine::tools::ContentChecker checker;
    app::RegisterGameChecks(checker);
    app::RegisterVarietyChecks(checker);
    auto errors = checker.Run(pack.Root()).errors;
    // Keeps the lines that start with the second level's path and also mention the first. Errors
    // about other files, or about the second level alone, are dropped, so the counts in the tests
    // cover this pair only.
    errors.erase(std::remove_if(errors.begin(), errors.end(),
                                [](const std::string& e) {
                                    return e.rfind(kSecond, 0) != 0 || e.find(kFirst) == std::string::npos;
                                }),
                 errors.end());
    return errors;
}

// Returns a reference into the map, so assigning to it edits the map. It looks at the map's own
// components and not at its children's, and it throws when there is no picture so that a test
// cannot pass over a missing one.
json& Background(json& map) {
    for (auto& c : map["components"])
        if (c["type"] == "SpriteRenderer") return c["sprite"];
    throw std::runtime_error("the map has no picture");
}

// Only the picture is copied and the props stay as they were, so one error is expected and not
// two.
TEST(VarietyChecks, TheSameSceneTwiceInAChapterIsReported) {
    const auto errors =
        VarietyErrorsAfter([](json& first, json& second) { Background(second) = Background(first); });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("draws the same background as " + kFirst), std::string::npos) << errors[0];
}

// The reverse case: all the children are copied while the background stays the second level's own.
TEST(VarietyChecks, PropsAtTheSamePlacesAsAnotherLevelAreReported) {
    const auto errors =
        VarietyErrorsAfter([](json& first, json& second) { second["children"] = first["children"]; });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("props stand at the same places as in " + kFirst), std::string::npos)
        << errors[0];
}

// With no edit the pair yields no line, so the errors above come from the copying.
TEST(VarietyChecks, TheShippedChapterHasNoRepeats) {
    EXPECT_TRUE(VarietyErrorsAfter([](json&, json&) {}).empty());
}

}  // namespace
