// The fuzz entries in the normal build: every input kept in tests/fuzz_regressions/<target>/
// (inputs found by fuzzing and small edge cases), and the shipped files each reader
// meets in the game, go through the same entry the fuzz target calls. Under the
// sanitizers a fault in any of them fails the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "fuzz/fuzz_entries.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = SLEUTH_SOURCE_DIR;

std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> FilesBelow(const fs::path& folder, const std::string& extension = {}) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() && (extension.empty() || e.path().extension() == extension))
            files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

int Feed(fuzz::Entry entry, std::vector<std::uint8_t> bytes) {
    return entry(bytes.data(), bytes.size());
}

fuzz::Entry EntryNamed(const std::string& name) {
    for (const auto& t : fuzz::Targets())
        if (name == t.name) return t.entry;
    return nullptr;
}

TEST(FuzzRegressions, EveryKeptInputGoesThroughItsEntry) {
    const fs::path root = kSource / "tests/fuzz_regressions";
    size_t fed = 0;
    for (const auto& folder : fs::directory_iterator(root)) {
        ASSERT_TRUE(folder.is_directory()) << folder.path();
        const fuzz::Entry entry = EntryNamed(folder.path().filename().string());
        ASSERT_NE(entry, nullptr) << "no fuzz target named " << folder.path().filename();
        for (const auto& file : FilesBelow(folder.path())) {
            SCOPED_TRACE(file.string());
            EXPECT_EQ(Feed(entry, ReadBytes(file)), 0);
            ++fed;
        }
    }
    EXPECT_GT(fed, 0u);
}

TEST(FuzzRegressions, EveryTargetHasAFolderOfKeptInputs) {
    for (const auto& t : fuzz::Targets())
        EXPECT_TRUE(fs::is_directory(kSource / "tests/fuzz_regressions" / t.name)) << t.name;
}

// The readers' ordinary inputs: what the fuzzer's corpora start from.
TEST(FuzzRegressions, TheShippedFilesGoThroughTheEntries) {
    const struct {
        const char* target;
        fs::path folder;
        const char* extension;
    } seeds[] = {
        {"data_asset", kSource / "content/assets", ".json"},
        {"template", kSource / "content/templates", ".json"},
        {"script", kSource / "tests/scenarios", ".script"},
        {"settings", kSource / "content", ".json"},
    };
    for (const auto& s : seeds) {
        const fuzz::Entry entry = EntryNamed(s.target);
        ASSERT_NE(entry, nullptr) << s.target;
        auto files = FilesBelow(s.folder, s.extension);
        if (std::string(s.target) == "settings") files = {s.folder / "settings.json"};
        ASSERT_FALSE(files.empty()) << s.target;
        for (const auto& file : files) {
            SCOPED_TRACE(file.string());
            EXPECT_EQ(Feed(entry, ReadBytes(file)), 0);
        }
    }
}

}  // namespace
