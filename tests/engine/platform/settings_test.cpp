// The settings reader over real files: overrides of the wrong type, unknown keys and an
// override that is there but cannot be read.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/settings.h"

namespace {

// Owns a fresh directory for one test and deletes it with everything inside when the test ends,
// also when an assertion leaves the test early.
struct Folder {
    std::string path;
    Folder() {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string.
        std::string pattern = (std::filesystem::temp_directory_path() / "sleuth-settings-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string Write(const std::string& name, const std::string& text) const {
        const std::string file = path + "/" + name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load opens the file.
        std::ofstream(file) << text;
        return file;
    }
};

// Holds text, a number, an object, a bool and a list; the kind of each default decides which
// overrides are accepted.
constexpr const char* kDefaults = R"({"product_name": "Sleuth", "ads": {"fill_rate": 1.0, "brand": "simads"},
                                      "companion": {"show_inter": true}, "layers": ["Default"]})";

bool AnyContains(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

TEST(Settings, AnOverrideOfTheWrongTypeKeepsTheDefaultAndSaysWhich) {
    Folder f;
    const std::string defaults = f.Write("defaults.json", kDefaults);
    // Five entries are wrong in different ways: a number for text, text for a number, null for an
    // object, an object for a list, and an unknown name. Only ads.brand is right.
    const std::string overrides = f.Write("settings.json", R"({"product_name": 5, "ads": {"fill_rate": "full",
        "brand": "other"}, "companion": null, "layers": {"a": 1}, "prodcut_name": "typo"})");
    std::string error;
    std::vector<std::string> warnings;
    const auto s = engine::Settings::Load(defaults, overrides, &error, &warnings);
    ASSERT_EQ(error, "");
    EXPECT_EQ(s.GetString("product_name"), "Sleuth");
    EXPECT_DOUBLE_EQ(s.GetNumber("ads.fill_rate"), 1.0);
    EXPECT_EQ(s.GetString("ads.brand"), "other") << "a right override next to a wrong one still applies";
    EXPECT_TRUE(s.GetBool("companion.show_inter")) << "null does not delete a setting";
    EXPECT_TRUE(s.Lookup("layers")->is_array());
    EXPECT_TRUE(AnyContains(warnings, "'product_name' must be text, not a number; the default is kept"));
    EXPECT_TRUE(AnyContains(warnings, "'ads.fill_rate' must be a number, not text"));
    EXPECT_TRUE(AnyContains(warnings, "'companion' must be an object, not null"));
    EXPECT_TRUE(AnyContains(warnings, "'layers' must be a list, not an object"));
    EXPECT_TRUE(AnyContains(warnings, "'prodcut_name' is not a setting of the game"));
    // The exact count shows that the accepted ads.brand raised no warning of its own.
    EXPECT_EQ(warnings.size(), 5u);
}

TEST(Settings, WholeAndFractionalNumbersAreOneKind) {
    Folder f;
    const std::string defaults = f.Write("defaults.json", kDefaults);
    const std::string overrides = f.Write("settings.json", R"({"ads": {"fill_rate": 0}})");
    std::string error;
    std::vector<std::string> warnings;
    const auto s = engine::Settings::Load(defaults, overrides, &error, &warnings);
    // The default is 1.0 and the fallback is -1, so 0 can come only from the override. The JSON
    // library stores 0 as an integer and 1.0 as a float, yet the two must count as the same kind.
    EXPECT_DOUBLE_EQ(s.GetNumber("ads.fill_rate", -1), 0.0);
    EXPECT_TRUE(warnings.empty());
}

TEST(Settings, AMissingOverrideIsNoneButOneThatCannotBeReadIsAnError) {
    Folder f;
    const std::string defaults = f.Write("defaults.json", kDefaults);
    std::string error;
    engine::Settings::Load(defaults, f.path + "/none.json", &error);
    EXPECT_EQ(error, "");

    const std::string locked = f.Write("locked.json", R"({"product_name": "Other"})");
    ASSERT_EQ(chmod(locked.c_str(), 0), 0);
    // True when the error names the locked file and the default product name still stands, so a
    // refused override leaves usable settings. It runs either in this process or in the child
    // below.
    auto unreadable = [&] {
        std::string why;
        const auto s = engine::Settings::Load(defaults, locked, &why);
        return why.find("locked.json: cannot be read") != std::string::npos &&
               s.GetString("product_name") == "Sleuth";
    };
    if (geteuid() != 0) {
        EXPECT_TRUE(unreadable());
        return;
    }
    // The superuser reads any file: the reading is done by an ordinary user.
    ASSERT_EQ(chmod(f.path.c_str(), 0755), 0);
    // mkdtemp makes the folder accessible to its owner alone. Without these two modes the child
    // could not reach the defaults either, and Load would fail for the wrong reason.
    ASSERT_EQ(chmod(defaults.c_str(), 0644), 0);
    // The change of user stays inside the child; the parent keeps its rights and can still delete
    // the folder.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, because after setuid the process no longer has the right to change
        // it.
        const bool dropped = setgid(65534) == 0 && setuid(65534) == 0;
        // _exit skips exit handlers and destructors, so the child neither ends the test program a
        // second time nor removes the parent's folder.
        _exit(!dropped ? 3 : unreadable() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code means something only if the child ended normally and was not killed by a
    // signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: the user could not be changed; 1: the file was not refused";
}

}  // namespace
