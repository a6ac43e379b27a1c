// Advertisements inside a level, in the real program run headless: tips paid by rewarded
// videos in the first level's tip panel (watched, skipped, failing, none to be had), the
// level's get-tip button, the tips button of a KestU level, the analytics lines those
// leave in the data folder, the network alert an offline player meets once the tutorial
// is over and the host's limit has passed, and the interstitial on the way home.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/scenarios/scenario_support.h"

using scenario::RunResult;
using scenario::RunSleuth;
using scenario::TempDir;
namespace fs = std::filesystem;

namespace {

// Each of these paths that ends in a slash is a prefix for a node name. They are built from one
// another, so kUi has to stay above kLevelUi and kTipPanel: constants in one source file are
// initialised from top to bottom.
const std::string kUi = "SceneRoot/UiRoot/";
const std::string kLevelUi = kUi + "LevelUI/";
const std::string kTipPanel = kUi + "KanTishiPanel/Window/";
// This one has no closing slash because it names the node itself; a child is reached by adding
// "/Status".
const std::string kVideo = "Services/ServicesOverlay/SimulatedAds/FullScreen";
// The title and message are compared whole with the message box in the state dump, so a change of
// wording in the program has to be made here too.
const std::string kNoNetworkTitle = "網絡異常";
const std::string kNoNetworkMessage = "遊戲關卡資源需要從網絡加載，請檢查網絡連接！感謝您的支持！";

// A player opens a level's play: the narration card tapped away, the opening talk skipped.
std::string OpenLevel(int number) {
    // The result is script text for chapter KestE that ends in a newline, so callers can append
    // further commands directly. It waits for the card and the skip button to be visible before
    // tapping them.
    return "enter-level KestE " + std::to_string(number) + "\nwait-until " + kUi +
           "LevelStartPanel/Card visible 10\nwait 1\ntap " + kUi + "LevelStartPanel/Card\nwait-until " +
           kLevelUi + "Dialog/DialogRoot/SkipButton visible 10\ntap " + kLevelUi +
           "Dialog/DialogRoot/SkipButton\nwait 3\n";
}
// A first visit shows the level's buttons once the question has been tapped twice, and
// remembers that it has.
const std::string kTapQuestionTwice = "tap " + kLevelUi +
                                      "QuestionRoot/QuestionBar/ClickQuestion\nwait 0.5\ntap " + kLevelUi +
                                      "QuestionRoot/QuestionBar/ClickQuestion\nwait 0.5\n";
// On a first visit kTapQuestionTwice must come before this, since the tip button is among the
// buttons that those two taps bring up.
const std::string kOpenTipPanel = "tap " + kLevelUi + "Bottom/ButtonRoot/TipButton\nwait 1\n";

// A missing or malformed file makes parse throw, which fails the test. The tests therefore check
// the exit code first, so that a broken run is reported with the program's output and not as a
// parse error.
nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// Every line of a JSON-lines file, keys in the order they were written.
std::vector<nlohmann::ordered_json> ReadLines(const std::string& path) {
    // A file that does not exist gives an empty list, the same as one with no lines, while a
    // malformed line throws. The ordered JSON type keeps the keys as written, which lets the tests
    // compare parameter order through dump().
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

// Keeps the file's order and returns copies. A line without an "event" key counts as having an
// empty name, so it is passed over instead of throwing.
std::vector<nlohmann::ordered_json> Events(const std::vector<nlohmann::ordered_json>& lines,
                                           const std::string& name) {
    std::vector<nlohmann::ordered_json> out;
    for (const auto& l : lines)
        if (l.value("event", "") == name) out.push_back(l);
    return out;
}

// The state lists panels with a "(Clone)" suffix, so "KanTishiPanel" is looked up as
// "KanTishiPanel(Clone)". The state must contain game.openPanels, because a constant JSON object
// cannot be indexed by a missing key.
bool PanelOpen(const nlohmann::json& state, const std::string& name) {
    for (const auto& p : state["game"]["openPanels"])
        if (p == name + "(Clone)") return true;
    return false;
}

// Blocks until the program has ended. The data folder depends on dir alone, so a second call with
// the same dir continues from what the first one saved, while name only sets the script's file
// name, which also appears in the program's messages.
RunResult RunScript(const TempDir& dir, const std::string& name, const std::string& script,
                    std::vector<std::string> extra = {}) {
    const std::string path = dir.Path() + "/" + name + ".script";
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before the program is started.
    std::ofstream(path) << script;
    std::vector<std::string> args{
        "--headless", "--data-dir", dir.Path() + "/data", "--screenshot-dir", dir.Path() + "/shots",
        "--script",   path};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunSleuth(args);
}

// The rows of a table run at once, each program with its own data folder.
std::future<RunResult> Start(const TempDir& dir, const std::string& name, const std::string& script) {
    // The folder is captured by reference and must outlive the future; the name and script are
    // copied because the caller's strings may be gone by the time the thread runs. Without the
    // async policy a run could be put off until get(), and the rows would then play one after
    // another.
    return std::async(std::launch::async, [&dir, name, script] { return RunScript(dir, name, script); });
}

// ---------------------------------------------------------------- a tip by video

TEST(AdsScenario, TipsPaidByVideoInTheTipPanelComeOnlyFromAVideoWatchedToItsEnd) {
    // Nodes below kTipPanel. They are std::string so that the comparison of c.button with kAnswer
    // further down compares text and not pointers.
    const std::string kAnswer = "KanDaan", kTextTip = "TipBox/TishiBtnObj/KanTishi", kMoreTips = "WatchAd";
    const struct {
        const char* name;
        const char* before;  // script lines at the start of the run
        std::string button;  // of the tip panel, tapped with no tips left
        const char* steer;   // the next full-screen advertisement, or none
        bool videoShows;
        // A watched video pays two tips and the tapped button may spend one: the answer and the
        // text tip end at 0 + 2 - 1 = 1, and the plain offer at 0 + 2 = 2. Without a reward the
        // count stays 0.
        int tipsAfter;
        bool markerAfter;  // the answer's marker on the next point
        bool textShown;    // the text tip of the clue point
        bool boxSaysNoVideo;
        // Not the same as videoShows: in the row that fails to play, a video was ready and the
        // events were sent, yet nothing came on screen.
        bool videoWasReady;  // "Rv_show_start" and "Rv_show" were sent
    } cases[] = {
        {"answer: watched to its end", "", kAnswer, "filled", true, 1, true, false, false, true},
        {"answer: closed halfway", "", kAnswer, "skipped", true, 0, false, false, false, true},
        {"answer: ready but failing to play", "", kAnswer, "failed", false, 0, false, false, true, true},
        {"answer: none loaded (offline from the start)", "network offline\n", kAnswer, nullptr, false, 0,
         false, false, true, false},
        {"text tip: watched to its end", "", kTextTip, "filled", true, 1, false, true, false, true},
        {"two more tips: watched to its end", "", kMoreTips, "filled", true, 2, false, false, false, true},
    };
    // The folders are held by pointer so that growing the vector does not move a TempDir that a
    // running thread refers to. They are declared before the futures and so destroyed after them:
    // when an ASSERT leaves the test early, the futures' destructors first wait for the runs still
    // going.
    std::vector<std::unique_ptr<TempDir>> dirs;
    std::vector<std::future<RunResult>> runs;
    for (const auto& c : cases) {
        dirs.push_back(std::make_unique<TempDir>());
        const std::string d = dirs.back()->Path() + "/";
        // The row's own lines go first, because going offline has to happen before a video could
        // load.
        std::string s = c.before + OpenLevel(1) + kTapQuestionTwice;
        // The three tips a new player has, spent on text tips.
        for (int i = 0; i < 3; ++i)
            s += kOpenTipPanel + "tap " + kTipPanel + kTextTip + "\nwait 0.5\ntap " + kTipPanel +
                 "Close\nwait 1\n";
        // Dumped before the panel is opened again, to prove that the tap below really meets a
        // player with no tips.
        s += "dump-state " + d + "spent.json\n" + kOpenTipPanel;
        // Given just before the tap, since it steers whichever full-screen advertisement comes
        // next. The offline row has no steer and leaves the line out.
        if (c.steer) s += std::string("ad-next ") + c.steer + "\n";
        // This dump falls 3 s into the video, which is why the status line checked below says 12 s
        // remain of 15.
        s += "tap " + kTipPanel + c.button + "\nwait 3\nscreenshot during\ndump-state " + d + "during.json\n";
        if (c.videoShows) {
            s += "wait-until " + kVideo + " visible 0.1\n";
            // The video says what closing it early costs, before the viewer does.
            s += "expect-text " + kVideo + "/Status \"還有 12 秒 · 現在關閉就沒有獎勵\"\n";
        } else {
            // With a limit of 0.1 the wait serves as a check of the state at this moment, not as a
            // real wait.
            s += "wait-until " + kVideo + " hidden 0.1\n";
        }
        // 3 s have passed already, so 14 more make 17 and outlast the 15 s video; the dump shows
        // the state after its close.
        s += "wait 14\nscreenshot after\ndump-state " + d + "after.json\n";
        s += "wait-until " + kTipPanel + "TipBox/TipText " + (c.textShown ? "visible" : "hidden") + " 0.1\n";
        runs.push_back(Start(*dirs.back(), "tip", s));
    }
    // All rows are already running; get() waits for each in table order, so the results are
    // reported in that order whichever program ends first.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        const std::string d = dirs[i]->Path() + "/";
        RunResult r = runs[i].get();
        ASSERT_EQ(r.exitCode, 0) << r.output;

        EXPECT_EQ(ReadJson(d + "spent.json")["player"]["tips"], 0);
        const auto during = ReadJson(d + "during.json");
        EXPECT_EQ(during["player"]["tips"], 0) << "nothing is granted while the video plays";
        EXPECT_EQ(during["levels"]["isShowingTip"], false);
        // on_screen is an object while an advertisement is showing and null otherwise.
        EXPECT_EQ(during["ad_simulation"]["on_screen"].is_object(), c.videoShows)
            << during["ad_simulation"].dump();
        if (c.videoShows) {
            EXPECT_EQ(during["ad_simulation"]["banner_visible"], false)
                << "the banner makes way for the video";
        }
        const auto after = ReadJson(d + "after.json");
        EXPECT_TRUE(after["ad_simulation"]["on_screen"].is_null());
        // The readiness column also fits the banner: the row that is offline from the start has
        // none to come back, while the row whose video failed still has one.
        EXPECT_EQ(after["ad_simulation"]["banner_visible"], c.videoWasReady) << "and comes back after it";
        EXPECT_EQ(after["player"]["tips"], c.tipsAfter) << "two paid, one spent on the answer";
        EXPECT_EQ(after["levels"]["isShowingTip"], c.markerAfter) << "the marker on the next point";
        // Only the paid answer sets the marker, and it closes the panel as well; the text tip and
        // the plain offer leave the panel open, as do the unpaid rows.
        EXPECT_EQ(PanelOpen(after, "KanTishiPanel"), !c.markerAfter) << "the answer closes the panel";
        EXPECT_EQ(after["levels"]["canClick"], true) << "play goes on";
        const auto box = after["message_box"];
        EXPECT_EQ(box["state"], c.boxSaysNoVideo ? "open" : "hidden") << box.dump();
        if (c.boxSaysNoVideo) {
            EXPECT_EQ(box["tittle"], "視頻播放失敗");
            EXPECT_EQ(box["message"], "無視頻可播放，請稍後重試");
        }

        // What analytics heard of it.
        const auto usage = ReadLines(d + "data/tongji_usage.jsonl");
        const auto analytics = ReadLines(d + "data/tongji_analytics.jsonl");
        const auto attribution = ReadLines(d + "data/tongji_attribution.jsonl");
        // Both the text tip and the plain offer are reported under the same position; only the
        // answer button has its own. Comparing dumps checks names, values and order in one go.
        const nlohmann::ordered_json params = {{"ad_type", "激励视频"},
                                               {"ad_position_type", "看提示面板"},
                                               {"ad_position", c.button == kAnswer ? "看答案" : "看提示"}};
        const auto clicks = Events(usage, "gt_ad_button_click");
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_EQ(clicks[0]["params"].dump(), params.dump()) << "the three parameters, in order";
        const auto starts = Events(usage, "Rv_show_start");
        ASSERT_EQ(starts.size(), c.videoWasReady ? 1u : 0u);
        if (c.videoWasReady) {
            EXPECT_EQ(starts[0]["params"].dump(), params.dump());
        }
        // Expected for the skipped and failed rows too: the event follows a video being ready, not
        // one being watched to its end.
        EXPECT_EQ(Events(usage, "Rv_show").size(), c.videoWasReady ? 1u : 0u);
        // The analytics service has one event per parameter.
        for (const char* event : {"gt_ad_button_click", "Rv_show_start"}) {
            // One click with three parameters becomes three lines here, each with a "param" and a
            // "value", in the same order as params.
            const auto each = Events(analytics, event);
            if (std::string(event) == "Rv_show_start" && !c.videoWasReady) {
                EXPECT_TRUE(each.empty());
                continue;
            }
            ASSERT_EQ(each.size(), 3u) << event;
            // A separate counter that hides the row index of the outer loop; it pairs the n-th
            // line with the n-th parameter and restarts for each event.
            size_t i = 0;
            for (const auto& [param, value] : params.items()) {
                EXPECT_EQ(each[i]["param"], param) << event;
                EXPECT_EQ(each[i]["value"], value) << event;
                ++i;
            }
        }
        EXPECT_EQ(Events(attribution, "fake03").size(), c.videoWasReady ? 1u : 0u) << "the rewarded token";
        // The level's start reaches analytics too, labelled with its index.
        const auto starts0 = Events(usage, "level_ek_start");
        ASSERT_EQ(starts0.size(), 1u);
        // The index counts from zero, so level 1 is reported as "level0".
        EXPECT_EQ(starts0[0]["label"], "level0");
        const auto analyticsStarts = Events(analytics, "level_ek_start");
        ASSERT_EQ(analyticsStarts.size(), 1u);
        EXPECT_FALSE(analyticsStarts[0].contains("label")) << "the label is for usage only";
    }
}

// Uses the offer that only adds tips, so the count shows the payment alone: the three tips of a
// new player are still 3 after the failure and 3 + 2 = 5 after the video that plays.
TEST(AdsScenario, AfterAVideoFailsToPlayTheBoxClosesAndTheNextVideoPays) {
    TempDir dir;
    const std::string d = dir.Path() + "/";
    const std::string box = "Services/ServicesOverlay/TextTipPlane";
    std::string s = OpenLevel(1) + kTapQuestionTwice + kOpenTipPanel;
    s += "ad-next failed\ntap " + kTipPanel + "WatchAd\nwait 1\ndump-state " + d + "failed.json\n";
    s += "tap " + box + "/Cell/InvokeBtn\nwait-until " + box + " hidden 1\n";
    // The failed video was replaced at once; a second second and it has loaded.
    s += "wait 1\nad-next filled\ntap " + kTipPanel + "WatchAd\nwait 16\ndump-state " + d + "paid.json\n";
    RunResult r = RunScript(dir, "retry", s);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto failed = ReadJson(d + "failed.json");
    EXPECT_EQ(failed["message_box"]["tittle"], "視頻播放失敗");
    EXPECT_EQ(failed["player"]["tips"], 3);
    const auto paid = ReadJson(d + "paid.json");
    EXPECT_EQ(paid["player"]["tips"], 5);
    EXPECT_EQ(paid["message_box"]["state"], "hidden");
    EXPECT_TRUE(PanelOpen(paid, "KanTishiPanel")) << "the panel stays for the next choice";
    // The failed attempt is counted as well as the one that paid.
    EXPECT_EQ(Events(ReadLines(d + "data/tongji_usage.jsonl"), "Rv_show_start").size(), 2u);
}

// In chapter KestU the tips button spends a tip on the marker itself; with none left it
// offers a video whose tip is shown at once and stays in stock.
TEST(AdsScenario, AKestUMarkerWithNoTipsLeftIsPaidByAVideo) {
    const struct {
        const char* steer;
        int tipsAfter;
        bool marker;
    } cases[] = {{"filled", 1, true}, {"skipped", 0, false}};
    const std::string map = "SceneRoot/GameRoot/LevelMap_KestU_01/";
    const std::string tips = "tap " + kLevelUi + "Bottom/ButtonRoot/TipButton\nwait 1.5\n";
    std::vector<std::unique_ptr<TempDir>> dirs;
    std::vector<std::future<RunResult>> runs;
    for (const auto& c : cases) {
        dirs.push_back(std::make_unique<TempDir>());
        const std::string d = dirs.back()->Path() + "/";
        // The same opening as OpenLevel, written out because that helper always enters chapter
        // KestE.
        std::string s =
            "enter-level KestU 1\nwait-until " + kUi + "LevelStartPanel/Card visible 10\nwait 1\ntap " + kUi +
            "LevelStartPanel/Card\nwait-until " + kLevelUi + "Dialog/DialogRoot/SkipButton visible 10\ntap " +
            kLevelUi + "Dialog/DialogRoot/SkipButton\nwait 3\n" + kTapQuestionTwice;
        // Each tip's marker followed by a tap on the point it marks; the third ends the stage.
        s += tips + "tap " + map + "addressed_envelope\nwait 1.2\n";
        s += tips + "tap " + map + "warning_note\nwait 1.2\n";
        s += tips + "tap " + map + "crumpled_paper\nwait 3.5\ndump-state " + d + "spent.json\n";
        // The tips lines already wait 1.5 s after the tap, so the dump comes about 3 s into the
        // video, and the 14 s after it run past its end.
        s += std::string("ad-next ") + c.steer + "\n" + tips + "wait 1.5\ndump-state " + d +
             "during.json\nwait 14\n";
        s += "dump-state " + d + "after.json\n";
        runs.push_back(Start(*dirs.back(), "kest_u", s));
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.steer);
        const std::string d = dirs[i]->Path() + "/";
        RunResult r = runs[i].get();
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const auto spent = ReadJson(d + "spent.json");
        EXPECT_EQ(spent["player"]["tips"], 0);
        EXPECT_EQ(spent["levels"]["isShowingTip"], false) << "the last marker's point was found";
        const auto during = ReadJson(d + "during.json");
        EXPECT_EQ(during["ad_simulation"]["on_screen"]["format"], "rewarded");
        EXPECT_EQ(during["levels"]["isShowingTip"], false) << "no marker before the video has paid";
        const auto after = ReadJson(d + "after.json");
        EXPECT_EQ(after["player"]["tips"], c.tipsAfter);
        EXPECT_EQ(after["levels"]["isShowingTip"], c.marker);
        // The button was tapped four times, but the first three spent tips the player had; only
        // the tap with none left counts as a click on an advertisement.
        const auto clicks = Events(ReadLines(d + "data/tongji_usage.jsonl"), "gt_ad_button_click");
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_EQ(clicks[0]["params"]["ad_position_type"], "关卡页面");
        EXPECT_EQ(clicks[0]["params"]["ad_position"], "看答案KestU");
    }
}

// Two of the three starting tips are spent, because the button appears only below two. From the
// one left, a watched video leads to 1 + 3 = 4 and the button goes; a skipped or failed one leaves
// 1 and the button stays.
TEST(AdsScenario, TheLevelsGetTipButtonPaysThreeTipsForAWatchedVideo) {
    const struct {
        const char* steer;
        int granted;
        bool buttonStays;  // shown while the player has fewer than two tips
    } cases[] = {{"filled", 3, false}, {"skipped", 0, true}, {"failed", 0, true}};
    const std::string getTip = kLevelUi + "Bottom/ButtonRoot/Tips/GetTip";
    std::vector<std::unique_ptr<TempDir>> dirs;
    std::vector<std::future<RunResult>> runs;
    for (const auto& c : cases) {
        dirs.push_back(std::make_unique<TempDir>());
        const std::string d = dirs.back()->Path() + "/";
        std::string s = OpenLevel(1) + kTapQuestionTwice;
        for (int i = 0; i < 2; ++i)
            s += kOpenTipPanel + "tap " + kTipPanel + "TipBox/TishiBtnObj/KanTishi\nwait 0.5\ntap " +
                 kTipPanel + "Close\nwait 1\n";
        s += "wait-until " + getTip + " visible 0.1\nad-next " + c.steer + "\ntap " + getTip + "\nwait 17\n";
        // The number on the button is checked here and the stored count after the run, so a label
        // that was not refreshed fails even when the payment was right.
        s += "expect-text " + kLevelUi + "Bottom/ButtonRoot/Tips/TipText \"" + std::to_string(1 + c.granted) +
             "\"\n";
        s += "wait-until " + getTip + (c.buttonStays ? " visible" : " hidden") + " 0.1\ndump-state " + d +
             "after.json\n";
        runs.push_back(Start(*dirs.back(), "get_tip", s));
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.steer);
        const std::string d = dirs[i]->Path() + "/";
        RunResult r = runs[i].get();
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const auto after = ReadJson(d + "after.json");
        EXPECT_EQ(after["player"]["tips"], 1 + c.granted) << "one tip was left";
        const auto clicks = Events(ReadLines(d + "data/tongji_usage.jsonl"), "gt_ad_button_click");
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_EQ(clicks[0]["params"]["ad_position_type"], "游戏内UI");
        EXPECT_EQ(clicks[0]["params"]["ad_position"], "获取提示按钮");
    }
}

// ---------------------------------------------------------------- the network check

// The host allows 10 s of offline play once the tutorial is over.
void LimitTenSeconds(const TempDir& dir) {
    // Opening a file for writing does not create its folder, and the settings must be in place
    // before the program starts on this data folder.
    fs::create_directories(dir.Path() + "/data");
    std::ofstream(dir.Path() + "/data/settings.json") << R"({"companion": {"network_check_sec": 10}})";
}

TEST(AdsScenario, OfflineAfterTheTutorialTheAlertComesAtTheHostsLimitAndGoesOnline) {
    TempDir dir;
    LimitTenSeconds(dir);
    const std::string d = dir.Path() + "/";
    const std::string noNetwork = kLevelUi + "NoNetwork";
    // The tutorial is ended before going offline and entering the level, since offline time is not
    // counted until then.
    std::string s = "finish-tutorial\nnetwork offline\n" + OpenLevel(1);
    // About 7 s counted: under the limit.
    s += "wait-until " + noNetwork + " visible 0.1\ndump-state " + d + "under.json\n";
    // The check every 3 s passes the limit at 12 s.
    s += "wait 6\nscreenshot alert\ndump-state " + d + "alert.json\n";
    // Checks at 3, 6 and 9 s are still under the limit of 10, so the one at 12 raises the alert.
    // After it is closed, 9 s leave room for about three more checks, none of which may open it
    // again.
    s += "tap Services/ServicesOverlay/TextTipPlane/Cell/CloseBtn\nwait 9\ndump-state " + d + "closed.json\n";
    // 4 s is longer than one interval between checks, enough for the sign to go. The 30 s that
    // follow cover the least time between two alerts, so one that was still due would show.
    s += "network online\nwait 4\nwait-until " + noNetwork + " hidden 0.1\nwait 30\ndump-state " + d +
         "online.json\n";
    // Online, a level starts.
    s += "leave-level\nwait 2\n" + OpenLevel(1) + "dump-state " + d + "again.json\n";
    RunResult r = RunScript(dir, "offline", s);
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const auto under = ReadJson(d + "under.json");
    EXPECT_EQ(under["network_check"]["tutorial_finished"], true);
    EXPECT_LT(under["network_check"]["waitTutorialTime"].get<double>(), 10.0);
    EXPECT_EQ(under["message_box"]["state"], "hidden") << "no alert before the limit";
    const auto alert = ReadJson(d + "alert.json");
    EXPECT_GE(alert["network_check"]["waitTutorialTime"].get<double>(), 10.0);
    EXPECT_EQ(alert["message_box"]["state"], "open");
    EXPECT_EQ(alert["message_box"]["tittle"], kNoNetworkTitle);
    EXPECT_EQ(alert["message_box"]["message"], kNoNetworkMessage);
    EXPECT_EQ(alert["message_box"]["has_action"], false) << "the alert during play only informs";
    EXPECT_EQ(ReadJson(d + "closed.json")["message_box"]["state"], "hidden")
        << "at most one alert in 30 s, though the check runs every 3";
    const auto online = ReadJson(d + "online.json");
    EXPECT_EQ(online["network_check"]["has_network"], true);
    EXPECT_EQ(online["message_box"]["state"], "hidden") << "online, no alert comes back";
    EXPECT_EQ(ReadJson(d + "again.json")["levels"]["currentLevel"], "Level_KestE_01");

    // A later run on the same data folder: the count is kept, so offline a level is refused
    // with the alert that offers the network settings.
    RunResult refused =
        RunScript(dir, "refused", "finish-tutorial\nnetwork offline\nwait 1\nenter-level KestE 1\n",
                  {"--dump-state", d + "refused.json"});
    // Here exit code 1 is the wanted result: the refused enter-level is the fourth and last line
    // of the script. The state is requested by a program argument, which does not depend on the
    // script getting past that line.
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    EXPECT_NE(refused.output.find("refused.script:4: enter-level: refused (NoNetwork)"), std::string::npos)
        << refused.output;
    const auto state = ReadJson(d + "refused.json");
    EXPECT_EQ(state["message_box"]["tittle"], kNoNetworkTitle);
    EXPECT_EQ(state["message_box"]["has_action"], true) << "its confirm opens the network settings";
    EXPECT_TRUE(state["levels"]["currentLevel"].is_null());
}

// The same limit as above but without finish-tutorial. The 15 s wait alone exceeds the 10 s
// allowed, so if time were counted, the count would not be 0 and the second entry would be at
// risk.
TEST(AdsScenario, OfflineBeforeTheTutorialIsOverNothingIsCountedOrRefused) {
    TempDir dir;
    LimitTenSeconds(dir);
    const std::string d = dir.Path() + "/";
    RunResult r = RunScript(dir, "early",
                            "network offline\n" + OpenLevel(1) + "wait 15\ndump-state " + d +
                                "played.json\nleave-level\nwait 2\n" + OpenLevel(1) + "dump-state " + d +
                                "again.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto played = ReadJson(d + "played.json");
    EXPECT_EQ(played["network_check"]["waitTutorialTime"], 0.0);
    EXPECT_EQ(played["message_box"]["state"], "hidden");
    EXPECT_EQ(ReadJson(d + "again.json")["levels"]["currentLevel"], "Level_KestE_01");
}

// ---------------------------------------------------------------- the way home

TEST(AdsScenario, GoingHomeFromTheFourthLevelOnShowsAnInterstitialPacedByItsCoolDown) {
    // The dump that follows is taken 2 s after the tap, while an interstitial is still on screen.
    const std::string back = "tap " + kLevelUi + "Bottom/ButtonRoot/Back\nwait 2\n";
    // Tapping the question once in level 1 is enough for the whole run: the later levels show the
    // back button at once. Levels 3 and 4 are unlocked directly, so the script need not finish the
    // ones before them.
    const std::string firstVisit = OpenLevel(1) + kTapQuestionTwice +
                                   "leave-level\nwait 2\nunlock-level KestE 3\nunlock-level KestE 4\n";
    TempDir dir, paidDir;
    // The two programs run at the same time, so each needs its own data folder, and each analytics
    // count below belongs to one run.
    const std::string d = dir.Path() + "/", p = paidDir.Path() + "/";
    std::string s = firstVisit + OpenLevel(3) + back + "dump-state " + d + "third.json\n";
    s += OpenLevel(4) + back + "screenshot interstitial\ndump-state " + d + "fourth.json\nwait 4\n";
    // Back again within the 25 s the interstitial added.
    s += OpenLevel(4) + back + "dump-state " + d + "cooling.json\n";
    auto run = Start(dir, "home", s);
    // A video paid for in the fourth level holds interstitials off for 40 s.
    auto paid = Start(paidDir, "paid",
                      firstVisit + OpenLevel(4) + kOpenTipPanel + "ad-next filled\ntap " + kTipPanel +
                          "WatchAd\nwait 16\ndump-state " + p + "paid.json\ntap " + kTipPanel +
                          "Close\nwait 1\n" + back + "dump-state " + p + "paid_home.json\n");
    RunResult r = run.get();
    ASSERT_EQ(r.exitCode, 0) << r.output;
    RunResult rp = paid.get();
    ASSERT_EQ(rp.exitCode, 0) << rp.output;
    // The third level is below the threshold and the fourth is the first to qualify. The last two
    // rows also leave the fourth level, but within the cool-down set by the earlier interstitial
    // or by the paid video.
    const struct {
        std::string file;
        bool interstitial;
    } rows[] = {{d + "third", false}, {d + "fourth", true}, {d + "cooling", false}, {p + "paid_home", false}};
    for (const auto& row : rows) {
        const auto state = ReadJson(row.file + ".json");
        const auto& screen = state["ad_simulation"]["on_screen"];
        // The null test has to come first, because indexing a null value by key would throw.
        EXPECT_EQ(!screen.is_null() && screen["format"] == "interstitial", row.interstitial) << row.file;
        EXPECT_TRUE(state["levels"]["currentLevel"].is_null())
            << row.file << ": the way home does not wait for it";
    }
    // About 25 - 2 = 23 is expected; the range leaves room for rounding and for the moment the
    // dump is taken.
    const int coolDown = ReadJson(d + "fourth.json")["pacing"]["intervalTime"];
    EXPECT_TRUE(coolDown >= 22 && coolDown <= 25) << coolDown << ": 25 s, 2 s after the interstitial";
    const auto afterVideo = ReadJson(p + "paid.json");
    EXPECT_EQ(afterVideo["player"]["tips"], 5);
    // The video takes about 15 of the 16 s waited, so at most a second or two of the 40 has run
    // off.
    const int afterPaid = afterVideo["pacing"]["intervalTime"];
    EXPECT_TRUE(afterPaid >= 38 && afterPaid <= 40) << afterPaid << ": 40 s, counting down since the close";
    const auto usage = ReadLines(d + "data/tongji_usage.jsonl");
    EXPECT_EQ(Events(usage, "It_show").size(), 1u);
    EXPECT_EQ(Events(ReadLines(d + "data/tongji_attribution.jsonl"), "fake02").size(), 1u);
    // Levels 1, 3, 4 and 4 again: the leave-level command is reported just like the three taps on
    // the back button.
    EXPECT_EQ(Events(usage, "level_ek_exit").size(), 4u) << "each level left is reported";
    EXPECT_TRUE(Events(ReadLines(p + "data/tongji_usage.jsonl"), "It_show").empty());
}

}  // namespace
