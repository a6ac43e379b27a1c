// Writing the state report to places it cannot go.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/runtime.h"
#include "engine/platform/state_report.h"

namespace {

TEST(StateReport, AReportThatCannotBeWrittenSaysWhyAndLeavesNoTemporaryFile) {
    engine::Runtime rt;
    std::string pattern = (std::filesystem::temp_directory_path() / "sleuth-report-XXXXXX").string();
    const std::string dir = mkdtemp(pattern.data());
    auto& report = engine::StateReport::Current();
    // The byte 0xFF cannot occur in UTF-8, and the JSON library's default dump throws on it. The
    // space after it matters: without it the b of "byte" would be read as part of the hex escape.
    report.SetSection("game", [] { return nlohmann::json{{"text", std::string("bad \xff byte")}}; });

    std::string why;
    const std::string folder = dir + "/a_folder";
    std::filesystem::create_directory(folder);
    EXPECT_FALSE(report.WriteTo(folder, &why));
    EXPECT_NE(why.find("is a folder"), std::string::npos) << why;
    EXPECT_FALSE(std::filesystem::exists(folder + ".tmp"));

    // A missing parent folder is an error and is not created on the way.
    EXPECT_FALSE(report.WriteTo(dir + "/none/state.json", &why));
    EXPECT_FALSE(std::filesystem::exists(dir + "/none"));

    // Text that is not UTF-8 does not end the report.
    ASSERT_TRUE(report.WriteTo(dir + "/state.json", &why)) << why;
    EXPECT_FALSE(std::filesystem::exists(dir + "/state.json.tmp"));
    std::ifstream in(dir + "/state.json");
    // parse throws on malformed JSON, so this also proves the file is complete; what stands in for
    // the bad byte is left open.
    EXPECT_TRUE(nlohmann::json::parse(in)["game"]["text"].is_string());
    std::filesystem::remove_all(dir);
}

}  // namespace
