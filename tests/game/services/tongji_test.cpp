/*
 * Checks what the analytics calls leave on disk, and the rotating line log on its own. The Tongji
 * tests compare whole JSON lines from the usage, analytics and attribution files, so key order and
 * event spelling are part of what is pinned. A call has to come after initTongji to be recorded,
 * and a flush has to come before the files are read. The log tests use small size limits to force
 * rotation and a path that cannot be opened to force drops.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include <nlohmann/json.hpp>

#include "game/assets/scene_management_system.h"
#include "game/services/json_lines_log.h"
#include "game/services/tongji.h"
#include "tests/game/services/services_world.h"

using game::Tongji;
using test_support::ScratchDir;
using test_support::ServicesWorld;
namespace ev = game::tongji_events;

namespace {

// A level as the scene system sees it: its chapter's value and its index.
struct LevelOf : game::LevelSceneHooks {
    LevelOf(std::int32_t kest, std::int32_t index) : kest(kest), index(index) {}
    // The two actions are stubs; the table relies on the chapter value and the index alone.
    bool EnterLevel() override { return false; }
    void EnterNextLevel() override {}
    std::int32_t LevelKestValue() const override { return kest; }
    std::int32_t LevelIndexValue() const override { return index; }
    std::int32_t kest, index;
};

// Parsed keeping the order of the keys as written.
std::vector<nlohmann::ordered_json> ReadLines(const std::string& path) {
    // A file that does not exist yields an empty list, because the stream fails on its first read,
    // so a row expecting no attribution events passes with or without that file. A broken line
    // throws from parse and fails the test.
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
}

// The events of a file without their time, as compact JSON text.
std::vector<std::string> Events(const std::string& path) {
    // The time depends on when the call was made, so its presence is checked and it is then
    // removed, leaving text that can be compared exactly.
    std::vector<std::string> out;
    for (auto& j : ReadLines(path)) {
        EXPECT_TRUE(j.contains("time")) << j.dump();
        j.erase("time");
        out.push_back(j.dump());
    }
    return out;
}

// A row lists the lines one call must add to the three files, without the session line that opens
// usage and analytics. Since the call is made twice, before and after the start, a line appearing
// twice would mean the early call was kept.
TEST(Tongji, EachCallReachesItsServicesInTheirOwnFiles) {
    using game::GameEnum;
    const struct {
        const char* name;
        std::function<void()> call;
        std::vector<std::string> usage, analytics, attribution;
    } cases[] = {
        {"a plain event goes to usage and analytics",
         [] { Tongji::startTongjiEvent(ev::ChapterPicked(GameEnum::KestType::KestU)); },
         {R"({"event":"level_ub"})"},
         {R"({"event":"level_ub"})"},
         {}},
        {"a label only reaches the usage statistics",
         [] {
             Tongji::startTongjiEventLabel(ev::LevelEvent(GameEnum::KestType::KestE, ev::kLevelComplete),
                                           ev::LevelLabel(7));
         },
         {R"({"event":"level_ek_comlete","label":"level7"})"},
         {R"({"event":"level_ek_comlete"})"},
         {}},
        {"a chapter outside the three is reported as none",
         [] {
             // 7 is no chapter, and the name then becomes "levelnone", without the underscore that
             // "level_ub" has.
             Tongji::startTongjiEventLabel(
                 ev::LevelEvent(static_cast<GameEnum::KestType>(7), ev::kLevelStart), ev::LevelLabel(0));
         },
         {R"({"event":"levelnone_start","label":"level0"})"},
         {R"({"event":"levelnone_start"})"},
         {}},
        {"three parameters: one usage event, three analytics events, in order",
         [] {
             Tongji::startTongjiWithParams(ev::kAdButtonClick,
                                           ev::RewardVideoParams("游戏内UI", "获取提示按钮"));
         },
         {R"({"event":"gt_ad_button_click","params":{"ad_type":"激励视频","ad_position_type":"游戏内UI","ad_position":"获取提示按钮"}})"},
         {R"({"event":"gt_ad_button_click","param":"ad_type","value":"激励视频"})",
          R"({"event":"gt_ad_button_click","param":"ad_position_type","value":"游戏内UI"})",
          R"({"event":"gt_ad_button_click","param":"ad_position","value":"获取提示按钮"})"},
         {}},
        {"a missing value is empty text for analytics",
         [] {
             Tongji::startTongjiWithParams("x", {{"k", std::nullopt}});
         },
         {R"({"event":"x","params":{"k":null}})"},
         {R"({"event":"x","param":"k","value":""})"},
         {}},
        {"attribution codes reach only the attribution service",
         [] {
             Tongji::startTongjiAttribution("fake01");
             Tongji::startTongji("fake02");
         },
         {},
         {},
         {R"({"event":"fake01"})", R"({"event":"fake02"})"}},
        {"the scene system's level events, once the services have started",
         [] {
             // Chapter value 1 gives the same "level_ub" stem as KestU, and index 4 gives the
             // label "level4".
             LevelOf chapterUIndex4(1, 4);
             game::SceneManagementSystem::tongjiLevel(chapterUIndex4, "exit");
         },
         {R"({"event":"level_ub_exit","label":"level4"})"},
         {R"({"event":"level_ub_exit"})"},
         {}},
        {"tutorial steps",
         [] {
             Tongji::startTongjiEvent(ev::TutorialStep(3));
             Tongji::startTongjiEvent(ev::kTutorialOver);
         },
         {R"({"event":"start_3"})", R"({"event":"start_over"})"},
         {R"({"event":"start_3"})", R"({"event":"start_over"})"},
         {}},
    };
    for (const auto& c : cases) {
        // A new folder and world for each row keep one row's lines out of the next row's files.
        ScratchDir dir;
        ServicesWorld w(dir.Path());
        c.call();  // before the start: dropped
        Tongji::initTongji();
        w.Seconds(1.5);
        c.call();
        Tongji::Flush();
        auto usage = Events(dir.File(game::AnalyticsFiles::kUsage));
        auto analytics = Events(dir.File(game::AnalyticsFiles::kAnalytics));
        // These must be assertions that stop the test, because front() and erase(begin()) below
        // are undefined on an empty list.
        ASSERT_FALSE(usage.empty()) << c.name;
        ASSERT_FALSE(analytics.empty()) << c.name;
        EXPECT_EQ(usage.front(), R"({"session":"start","channel":"apk","app_key_configured":true})")
            << c.name;
        EXPECT_EQ(analytics.front(), R"({"session":"start","collect":true,"session_timeout_minutes":30})")
            << c.name;
        usage.erase(usage.begin());
        analytics.erase(analytics.begin());
        EXPECT_EQ(usage, c.usage) << c.name;
        EXPECT_EQ(analytics, c.analytics) << c.name;
        EXPECT_EQ(Events(dir.File(game::AnalyticsFiles::kAttribution)), c.attribution) << c.name;
        const auto lines = ReadLines(dir.File(game::AnalyticsFiles::kUsage));
        // A row without usage events, such as the attribution one, leaves just the session line,
        // and that was not written at 1.5 s. The tolerance of 0.02 s is a little more than one
        // frame (1/60 s, about 0.017).
        if (lines.size() > 1) {
            EXPECT_NEAR(lines.back()["time"].get<double>(), 1.5, 0.02) << c.name;
        }
    }
}

// The three names of a chapter share one stem (tarn, ub or ek), and a level event is the picked
// name with a suffix: "level_tarn" becomes "level_tarn_start".
TEST(Tongji, ChapterEventNamesFollowTheirChapter) {
    using K = game::GameEnum::KestType;
    const struct {
        K chapter;
        const char *picked, *liked, *started;
    } cases[] = {
        {K::KestT, "level_tarn", "love_tarn", "level_tarn_start"},
        {K::KestU, "level_ub", "love_ub", "level_ub_start"},
        {K::KestE, "level_ek", "love_ek", "level_ek_start"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ev::ChapterPicked(c.chapter), c.picked);
        EXPECT_EQ(ev::ChapterLiked(c.chapter), c.liked);
        EXPECT_EQ(ev::LevelEvent(c.chapter, ev::kLevelStart), c.started);
    }
    EXPECT_EQ(ev::LevelEvent(K::KestT, ev::kLevelExit), "level_tarn_exit");
}

TEST(JsonLinesLog, StaysWithinItsSizeByRotatingAndLosesNoLine) {
    // 4 writers x 250 lines of about 50 bytes: one rotation at 32 KB, both files kept.
    ScratchDir dir;
    const std::string path = dir.File("events.jsonl");
    {
        // 1000 lines of 50 bytes make about 50000 bytes, more than one file of 32768 but less than
        // two, hence exactly one rotation. The limit of 100000 is far above the number of lines,
        // so none may be dropped.
        game::JsonLinesLog log({path, 32 * 1024, 100000});
        std::vector<std::thread> writers;
        for (int t = 0; t < 4; ++t)
            writers.emplace_back([&log, t] {
                for (int i = 0; i < 250; ++i)
                    log.Append(nlohmann::json{{"thread", t}, {"i", i}, {"pad", std::string(20, 'x')}}.dump());
            });
        // Joining before the flush ensures that all appends have been made, so the counters below
        // are final.
        for (auto& w : writers) w.join();
        log.Flush();
        EXPECT_EQ(log.Rotations(), 1u);
        EXPECT_EQ(log.Dropped(), 0u);
    }
    EXPECT_LE(std::filesystem::file_size(path + ".1"), 32u * 1024u);
    EXPECT_LE(std::filesystem::file_size(path), 32u * 1024u);
    std::map<int, std::vector<int>> seen;
    // The ".1" file holds the older lines and must be read first, or a writer's numbers would come
    // out of order. Lines of different writers may interleave freely; order is checked within one
    // writer.
    for (const auto& file : {path + ".1", path})
        for (const auto& j : ReadLines(file)) seen[j["thread"].get<int>()].push_back(j["i"].get<int>());
    for (int t = 0; t < 4; ++t) {
        // The size is asserted first because the loop below indexes up to 249.
        ASSERT_EQ(seen[t].size(), 250u) << "writer " << t;
        for (int i = 0; i < 250; ++i)
            ASSERT_EQ(seen[t][static_cast<size_t>(i)], i) << "writer " << t << ": whole and in order";
    }
}

TEST(JsonLinesLog, OlderGenerationsGoAndTheNewestLinesStay) {
    ScratchDir dir;
    const std::string path = dir.File("events.jsonl");
    game::JsonLinesLog log({path, 1024, 100000});
    // Lines grow from 8 bytes with the newline for {"i":0} to 10 for {"i":499}: 80 + 810 + 4000 =
    // 4890 bytes. That needs at least five files of 1024 bytes, so at least four rotations.
    for (int i = 0; i < 500; ++i) log.Append(nlohmann::json{{"i", i}}.dump());
    log.Flush();
    EXPECT_GE(log.Rotations(), 4u);  // about 5 KB through a 1 KB file
    EXPECT_FALSE(std::filesystem::exists(path + ".2")) << "one old generation is kept, no more";
    EXPECT_LE(std::filesystem::file_size(path), 1024u);
    EXPECT_EQ(ReadLines(path).back()["i"], 499);
}

TEST(JsonLinesLog, AppendNeverWaitsForTheFileAndABacklogIsBounded) {
    ScratchDir dir;
    const std::string folderAsFile = dir.File("not-a-folder");
    // The temporary stream closes at the end of this statement, so an ordinary file already stands
    // where the log's path needs a folder, and opening the log file cannot succeed.
    std::ofstream(folderAsFile) << "x";
    game::JsonLinesLog log({folderAsFile + "/events.jsonl", 1 << 20, 10});
    for (int i = 0; i < 1000; ++i) log.Append("{}");
    log.Flush();
    // The count covers all 1000 lines, whether they were turned away by the backlog limit of 10 or
    // reached a file that would not open.
    EXPECT_EQ(log.Dropped(), 1000u) << "a file that cannot be opened drops its lines, and says so once";
}

}  // namespace
