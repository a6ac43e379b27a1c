// The real program given odd options and scripts: every run ends, with the status and a
// message in the scripter's terms.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include "tests/scenarios/scenario_support.h"

using scenario::RunResult;
using scenario::RunSleuth;
using scenario::TempDir;

namespace {

// Runs the real program once for each row of a table of odd inputs and compares its exit status
// and printed text with what the row expects. Runs() builds the rows around a file and a folder
// that Shared() keeps for the whole process, and the parameterized test turns a row into
// command-line options with a fresh data folder. Two further tests do the same for the settings
// file without the table. Input files are written through a temporary stream, so they are closed
// and complete before the program starts, and in binary mode, so the byte order mark and line ends
// arrive unchanged.
std::string WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

struct OddRun {
    const char* name;
    // Left empty when the row passes its own --script in args or needs no script at all.
    std::string script;             // written to a file and run, when not empty
    std::vector<std::string> args;  // more options
    int status;
    // Must not be null, as the first character is read; an empty text skips the check. The same
    // holds for neverSays.
    const char* says;
    const char* neverSays;
};

// Paths that exist for every run: a plain file and a folder.
struct Places {
    TempDir dir;
    // Members are built in order, so dir has to stay first: both paths are made from it.
    std::string file = WriteFile(dir.Path() + "/a_file", "x");
    std::string folder = dir.Path() + "/a_folder";
    Places() { std::filesystem::create_directory(folder); }
};

Places& Shared() {
    // Created on the first call, which comes from Runs() while the tests are being registered.
    // Being static, it outlives the rows that hold its paths.
    static Places places;
    return places;
}

std::vector<OddRun> Runs() {
    const std::string file = Shared().file, folder = Shared().folder;
    // The clock rows start at 1767225600, so adding 253402300799 gives 255169526399, past the
    // accepted end, while adding 9223372036854775807 does not even fit in a signed 64-bit number.
    // Status 2 goes with refused options, 1 with a script command or autoplay that fails.
    return {
        {"wait_nan", "wait nan\n", {}, 1, "seconds: 'nan' is not a finite number", "stod"},
        {"wait_inf", "wait inf\n", {}, 1, "seconds: 'inf' is not a finite number", "stod"},
        {"wait_1e400",
         "wait 1e400\n",
         {},
         1,
         "seconds: '1e400' is far out of range; give a number from 0 to 86400",
         "stod"},
        {"tap_at_1e308",
         "tap-at 1e308 5\n",
         {},
         1,
         "tap-at: pixel (far off, 5) is outside the (540, 960) screen",
         "-9223372036854775808"},
        {"advance_host_clock_past_64_bits",
         "advance-host-clock 9223372036854775807\n",
         {"--host-clock", "1767225600"},
         1,
         "'9223372036854775807' is out of range",
         "not whole"},
        {"advance_host_clock_past_year_9999",
         "advance-host-clock 253402300799\n",
         {"--host-clock", "1767225600"},
         1,
         "it must stay within whole seconds since 1970 from 1 to 253402300799",
         "not whole"},
        {"byte_order_mark", "\xEF\xBB\xBFwait 0.1\nquit\n", {}, 0, "", "unknown command"},
        {"script_folder", "", {"--script", folder}, 2, "is a folder, not a script file", ""},
        {"screenshots_into_a_file",
         "",
         {"--frames", "5", "--screenshot-dir", file},
         2,
         "is a file, not a folder",
         ""},
        {"state_report_folder", "", {"--frames", "5", "--dump-state", folder}, 2, "is a folder", ""},
        {"host_clock_overflow",
         "",
         {"--host-clock", "9223372036854775807"},
         2,
         "from 1 to 253402300799 (the end of year 9999)",
         ""},
        {"autoplay_past_the_chapter",
         "",
         {"--autoplay", "9"},
         1,
         "cannot play 9 levels: the chapter has only 8",
         "complete (1 of 9)"},
    };
}

// Test names carry the run's name; this keeps the whole record out of them.
void PrintTo(const OddRun& run, std::ostream* out) {
    *out << run.name;
}

class OddInputs : public ::testing::TestWithParam<OddRun> {};

TEST_P(OddInputs, TheRunEndsWithItsStatusAndAMessageThatSaysWhatIsWrong) {
    const OddRun& run = GetParam();
    TempDir data;
    std::vector<std::string> args{"--headless", "--data-dir", data.Path() + "/data"};
    if (!run.script.empty()) {
        args.push_back("--script");
        args.push_back(WriteFile(data.Path() + "/odd.script", run.script));
    }
    args.insert(args.end(), run.args.begin(), run.args.end());
    const RunResult r = RunSleuth(args);
    EXPECT_EQ(r.exitCode, run.status) << r.output;
    if (*run.says) {
        EXPECT_NE(r.output.find(run.says), std::string::npos) << r.output;
    }
    if (*run.neverSays) {
        EXPECT_EQ(r.output.find(run.neverSays), std::string::npos) << r.output;
    }
    // Checked after every row, whether or not it used the shared places, so a leftover also fails
    // later rows in the same process.
    EXPECT_FALSE(std::filesystem::exists(Shared().folder + ".tmp")) << "no stray file beside the folder";
    // Could exist only if the program had replaced the plain file with a folder.
    EXPECT_FALSE(std::filesystem::exists(Shared().file + "/last_frame.png"));
}

INSTANTIATE_TEST_SUITE_P(Runs, OddInputs, ::testing::ValuesIn(Runs()),
                         [](const ::testing::TestParamInfo<OddRun>& info) {
                             // Becomes the last part of the test's name, so row names must be
                             // unique and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST(OddSettings, ASettingOfTheWrongTypeIsReportedAndTheRunGoesOnWithTheDefault) {
    TempDir dir;
    const std::string settings = WriteFile(dir.Path() + "/settings.json", R"({"product_name": 5})");
    // The frame limit ends this run by itself, as there is no script to quit it.
    const RunResult r = RunSleuth(
        {"--headless", "--data-dir", dir.Path() + "/data", "--settings", settings, "--frames", "3"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("'product_name' must be text, not a number; the default is kept"),
              std::string::npos)
        << r.output;
}

TEST(OddSettings, ASettingsFileThatIsAFolderIsRefusedBeforeTheStart) {
    TempDir dir;
    const RunResult r =
        RunSleuth({"--headless", "--data-dir", dir.Path() + "/data", "--settings", dir.Path()});
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("is a folder, not a settings file"), std::string::npos) << r.output;
}

}  // namespace
