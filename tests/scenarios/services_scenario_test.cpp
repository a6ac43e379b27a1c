// The services in the real program, run headless as a separate process: the host clock
// from the command line and the script, the network and advertising script commands,
// and the analytics files the run leaves in its data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/scenarios/scenario_support.h"

using scenario::RunResult;
using scenario::RunSleuth;
using scenario::TempDir;

namespace {

// The start value given to --host-clock, in seconds; expected times are written as offsets from
// it.
constexpr std::int64_t T = 1767225600;

// Being in an unnamed namespace, it does not clash with a function of the same name in another
// test file.
nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// Writes the script into the test's folder and runs it headless with its data beside it. The
// options in extra come last on the command line. The name run.script is relied on by the test
// that looks for "run.script:2".
RunResult RunScript(const TempDir& dir, const std::string& text, std::vector<std::string> extra = {}) {
    const std::string script = dir.Path() + "/run.script";
    std::ofstream(script) << text;
    std::vector<std::string> args{"--headless", "--data-dir", dir.Path() + "/data", "--script", script};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunSleuth(args);
}

// The clock must both follow the script's waits and take jumps. At the first dump 2 + 1 seconds
// have been waited and 100 added, giving T + 103; at the second, one more second and a jump of
// -500 give T - 396. The tolerance of 1 leaves room for the frames around each command.
TEST(ServicesScenario, TheHostClockStartsAtTheGivenSecondAndScriptsMoveItBothWays) {
    TempDir dir;
    const std::string a = dir.Path() + "/a.json", b = dir.Path() + "/b.json";
    RunResult r = RunScript(dir,
                            "wait 2\nadvance-host-clock 100\nwait 1\ndump-state " + a +
                                "\nadvance-host-clock -500\nwait 1\ndump-state " + b + "\nquit\n",
                            {"--host-clock", std::to_string(T)});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Plain auto copies the member out; a reference would dangle once the temporary document is
    // destroyed.
    const auto first = ReadJson(a)["host_clock"];
    const auto second = ReadJson(b)["host_clock"];
    EXPECT_EQ(first["known"], true);
    EXPECT_NEAR(first["current"].get<double>(), static_cast<double>(T + 100 + 3), 1.0);
    EXPECT_NEAR(second["current"].get<double>(), static_cast<double>(T + 100 - 500 + 4), 1.0);
}

// Starts from an empty data folder, so these are a new player's values: the first chapter is open
// and the second locked. The player's clock must agree with the host clock after the 3 seconds
// waited.
TEST(ServicesScenario, TheStateReportShowsThePlayersDataOnTheHostClock) {
    TempDir dir;
    const std::string dump = dir.Path() + "/state.json";
    RunResult r =
        RunScript(dir, "wait 3\ndump-state " + dump + "\nquit\n", {"--host-clock", std::to_string(T)});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto player = ReadJson(dump)["player"];
    EXPECT_EQ(player["energy"], 100) << player.dump();
    EXPECT_EQ(player["tips"], 3);
    EXPECT_EQ(player["pieces"], 0);
    EXPECT_EQ(player["chapters"]["KestE"]["isUnLock"], true);
    EXPECT_EQ(player["chapters"]["KestU"]["isUnLock"], false);
    EXPECT_NEAR(player["host_clock"].get<double>(), static_cast<double>(T + 3), 1.0);
}

// With no --host-clock the run must not fall back on the machine's time: known stays false and
// current stays 0, even after 120 frames. The companion must start all the same.
TEST(ServicesScenario, HeadlessWithoutAHostClockTheClockStaysUnknown) {
    TempDir dir;
    const std::string dump = dir.Path() + "/state.json";
    RunResult r = RunSleuth(
        {"--headless", "--frames", "120", "--data-dir", dir.Path() + "/data", "--dump-state", dump});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto state = ReadJson(dump);
    EXPECT_EQ(state["host_clock"]["known"], false);
    EXPECT_EQ(state["host_clock"]["current"], 0);
    EXPECT_EQ(state["companion"]["started"], true);
}

// The cases cover a word and a fraction where whole seconds are wanted, unknown choices, a missing
// argument and a surplus one.
TEST(ServicesScenario, ScriptCommandsRefuseWhatTheyDoNotKnowWithTheLine) {
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"advance-host-clock soon", "bad seconds"},
        {"advance-host-clock 1.5", "bad seconds"},
        {"network maybe", "expected online|offline"},
        {"ad-next sometimes", "expected filled|failed|skipped"},
        {"ad-next", "needs one of"},
        {"finish-tutorial now", "takes no arguments"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        RunResult r = RunScript(dir, std::string("wait 0.1\n") + c.line + "\nquit\n");
        EXPECT_EQ(r.exitCode, 1) << c.line << "\n" << r.output;
        EXPECT_NE(r.output.find("run.script:2"), std::string::npos) << c.line << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.line << "\n" << r.output;
    }
}

// One run covers both states. After 10 seconds offline no banner is visible, few loads were tried,
// and the "skipped" outcome queued by ad-next is still waiting. The 40 seconds after the network
// returns give the paused retries time to load the banner.
TEST(ServicesScenario, OfflineTheBannerStaysAwayAndOnlineAgainItComes) {
    TempDir dir;
    const std::string a = dir.Path() + "/offline.json", b = dir.Path() + "/online.json";
    RunResult r = RunScript(dir, "network offline\nad-next skipped\nwait 10\ndump-state " + a +
                                     "\nnetwork online\nwait 40\ndump-state " + b + "\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto offline = ReadJson(a);
    EXPECT_EQ(offline["network_check"]["forced"], "offline");
    EXPECT_EQ(offline["ad_simulation"]["banner_visible"], false);
    EXPECT_EQ(offline["ad_simulation"]["steered"], nlohmann::json::array({"skipped"}));
    EXPECT_LE(offline["ad_simulation"]["loads"]["banner"].get<int>(), 4) << "retried with pauses";
    EXPECT_EQ(offline["ads"]["rewarded_ready"], false);
    const auto online = ReadJson(b);
    EXPECT_EQ(online["network_check"]["has_network"], true);
    EXPECT_EQ(online["ad_simulation"]["banner_visible"], true);
    EXPECT_EQ(online["ads"]["banner"], "loaded");
}

// Only the first line of each file is parsed, and it must be the session start. A missing or empty
// file stops at the getline check, before the parser could throw.
TEST(ServicesScenario, TheRunLeavesReadableAnalyticsFilesInItsDataFolder) {
    TempDir dir;
    RunResult r = RunSleuth({"--headless", "--frames", "60", "--data-dir", dir.Path() + "/data"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const char* name : {"tongji_usage.jsonl", "tongji_analytics.jsonl"}) {
        std::ifstream in(dir.Path() + "/data/" + name);
        std::string line;
        ASSERT_TRUE(std::getline(in, line)) << name;
        const auto j = nlohmann::json::parse(line);
        EXPECT_EQ(j["session"], "start") << name;
        EXPECT_EQ(line.find("000000000000000000000000"), std::string::npos)
            << "the key itself is not written";
    }
}

// A bad value on the command line gives status 2, while a bad advance-host-clock inside a script
// gives 1.
TEST(ServicesScenario, AHostClockOptionThatIsNotSecondsIsRefused) {
    RunResult r = RunSleuth({"--headless", "--host-clock", "tomorrow"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("--host-clock"), std::string::npos) << r.output;
}

}  // namespace
