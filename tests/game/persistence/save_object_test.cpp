/*
 * Tests the typed value object that sits on SaveHandler, and the DateTime text format it can
 * store. A SaveObject reads its entry when constructed, writes through the handler when set or
 * saved, and publishes its value to subscribers; one bound to a slot also listens to the handler's
 * slot event and reads again after each load. The store therefore has to be started before a
 * system value is made. What reached the disk is checked by deciphering the file's entries or by
 * counting file writes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/persistence/date_time.h"
#include "game/persistence/save_object.h"
#include "game/persistence/value_cipher.h"
#include "tests/game/persistence/persistence_world.h"

using game::DateTime;
using game::SaveHandler;
using game::SaveObject;
using test_support::GameWorld;
using test_support::ScratchDir;

namespace {

// A record as the game stores its chapter cards.
struct HomeLevelInfo {
    std::int32_t Progress = 0;
    bool isLike = false;
    bool isUnLock = false;
    bool operator==(const HomeLevelInfo&) const = default;
};
// The field names become the JSON keys, so renaming a field orphans saved data. Reading requires
// each listed key, and a field left out of this list is silently not saved.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(HomeLevelInfo, Progress, isLike, isUnLock)

// Each kind of value written in one runtime and read in the next; the stored JSON
// text is the one the value cipher was given.
template <class T>
void ExpectRoundTrip(const char* key, T value, const std::string& json) {
    ScratchDir dir;
    {
        GameWorld w(dir.Path());
        w.StartStore();
        SaveObject<T> saved(key, T{});
        saved.SetValue(value, true);
        w.Frames(1);
    }
    GameWorld w(dir.Path());
    w.StartStore();
    // Built with T{} as its default, so a value equal to the one written can only have come from
    // the file.
    SaveObject<T> again(key, T{});
    EXPECT_EQ(again.Value(), value) << key;
    const auto stored = test_support::SaveFileEntries(dir.Path())["sys"][key].template get<std::string>();
    EXPECT_EQ(game::ValueCipher::Decrypt(stored, std::string_view(key),
                                         game::ValueCipher::Md5Middle("SleuthDesktop")),
              json)
        << key;
}

TEST(SaveObject, EveryKindOfValueSurvivesARestartAsItsJsonText) {
    ExpectRoundTrip<bool>("flag", true, "true");
    // The smallest int32, spelled as a subtraction because 2147483648 does not fit an int before
    // the minus is applied.
    ExpectRoundTrip<std::int32_t>("count", -2147483647 - 1, "-2147483648");
    // A float must be printed at its own precision: widened to double first, 0.1f would be stored
    // as 0.10000000149011612.
    ExpectRoundTrip<float>("volume", 0.1f, "0.1");
    ExpectRoundTrip<std::string>("name", "偵探 \"小明\"", "\"偵探 \\\"小明\\\"\"");
    ExpectRoundTrip<DateTime>("signed_in", DateTime::FromUnixSeconds(1709281800), "\"2024-03-01T08:30:00Z\"");
    ExpectRoundTrip<HomeLevelInfo>("home_KE", HomeLevelInfo{40, false, true},
                                   R"({"Progress":40,"isLike":false,"isUnLock":true})");
    ExpectRoundTrip<std::vector<std::int32_t>>("slots", {0, 7, 12}, "[0,7,12]");
    ExpectRoundTrip<std::vector<HomeLevelInfo>>(
        "cards", {{1, true, false}, {2, false, true}},
        R"([{"Progress":1,"isLike":true,"isUnLock":false},{"Progress":2,"isLike":false,"isUnLock":true}])");
}

TEST(SaveObject, ADefaultIsNotWrittenUntilSetOrSaved) {
    ScratchDir dir;
    GameWorld w(dir.Path());
    w.StartStore();
    SaveObject<std::int32_t> tips("tips", 3);
    EXPECT_EQ(tips.Value(), 3);
    w.Frames(2);
    EXPECT_FALSE(test_support::SaveFileEntries(dir.Path())["sys"].contains("tips"));
    // Saving writes the current value even though it equals the default, because the entry does
    // not exist yet.
    tips.Save(true);
    w.Frames(1);
    EXPECT_TRUE(test_support::SaveFileEntries(dir.Path())["sys"].contains("tips"));
}

TEST(SaveObject, WritingAnUnchangedValueImmediatelyWritesNoFile) {
    ScratchDir dir;
    test_support::FaultyFileSystem fs;
    GameWorld w(dir.Path());
    w.StartStore(&fs);
    SaveObject<std::int32_t> energy("energe", 100);
    energy.SetValue(90, true);
    w.Frames(1);
    // A baseline rather than a fixed number, so the test does not depend on how many writes the
    // start itself needed.
    const int writes = fs.primaryWrites;
    energy.SetValue(90, true);
    w.Frames(2);
    EXPECT_EQ(fs.primaryWrites, writes);
}

struct ChangeCase {
    const char* name;
    std::vector<int> sets;       // values set after subscribing (the object starts at 5)
    std::vector<int> delivered;  // what the subscriber sees, the current value first
};
// A value is compared with the last one delivered, not with all those seen before. From 5, setting
// 4 and 5 gives 5, 4, 5, whereas 5, 5, 6, 6, 6 gives just 5, 6.
const ChangeCase kChanges[] = {
    {"current value at once", {}, {5}},
    {"a value coming back is delivered again", {4, 5}, {5, 4, 5}},
    {"pieces 4 then 8 then 4 end on 4", {4, 8, 4}, {5, 4, 8, 4}},
    {"repeats of the last value are not", {5, 5, 6, 6, 6}, {5, 6}},
};

TEST(SaveObject, OnValueChangeDeliversEachChangeFromThePreviousValue) {
    ScratchDir dir;
    GameWorld w(dir.Path());
    w.StartStore();
    for (const auto& c : kChanges) {
        // Each case has its own key, otherwise it would start from the value the case before it
        // had stored.
        SaveObject<std::int32_t> pieces(std::string("pieces_") + c.name, 0);
        pieces.Value(5);
        std::vector<int> got;
        auto sub = pieces.OnValueChange().Subscribe([&](std::int32_t v) { got.push_back(v); });
        for (int v : c.sets) pieces.SetValue(v, true);
        pieces.Save(true);  // publishes the current value again: nobody hears it twice
        EXPECT_EQ(got, c.delivered) << c.name;
        sub.Dispose();
    }
}

TEST(SaveObject, AViewsLaterSubscribersGetOnlyLaterValuesAndAFreshViewGetsTheCurrentOne) {
    ScratchDir dir;
    GameWorld w(dir.Path());
    w.StartStore();
    SaveObject<std::int32_t> energy("energe", 100);
    auto view = energy.OnValueChange();
    std::vector<int> first, second, fresh;
    auto a = view.Subscribe([&](std::int32_t v) { first.push_back(v); });
    // The current value goes to a view's first subscriber alone. The first has had 100 by now, so
    // this one starts with 80; the new view made after the set delivers 80 at once.
    auto b = view.Subscribe([&](std::int32_t v) { second.push_back(v); });
    energy.SetValue(80, true);
    auto c = energy.OnValueChange().Subscribe([&](std::int32_t v) { fresh.push_back(v); });
    EXPECT_EQ(first, (std::vector<int>{100, 80}));
    EXPECT_EQ(second, (std::vector<int>{80}));
    EXPECT_EQ(fresh, (std::vector<int>{80}));
    a.Dispose();
    b.Dispose();
    c.Dispose();
}

TEST(SaveObject, ATempValueFollowsSlotLoadsAndKeepsItsValueWhenTheSlotHasNone) {
    ScratchDir dir;
    GameWorld w(dir.Path());
    w.StartStore();
    SaveHandler::LoadTempData(3);
    SaveHandler::SetTempData<std::int32_t>("progress", 2, 0, true);
    SaveHandler::LoadTempData(4);
    // The third argument, false, ties the value to the loaded slot instead of the system table;
    // the last is its group.
    SaveObject<std::int32_t> progress("progress", 0, false, 0);
    EXPECT_EQ(progress.Value(), 0);
    progress.SetValue(1, true);
    SaveHandler::LoadTempData(3);
    EXPECT_EQ(progress.Value(), 2) << "re-read from the loaded slot";
    // The object keeps showing slot 3's value and does not return to its default of 0, so after a
    // load its value need not come from the loaded slot.
    SaveHandler::LoadTempData(6);
    EXPECT_EQ(progress.Value(), 2) << "slot 6 has no entry: the value stays";
}

TEST(SaveObject, ATempValueMadeWithoutASlotPicksUpTheValueWhenOneLoads) {
    ScratchDir dir;
    GameWorld w(dir.Path());
    w.StartStore();
    SaveHandler::LoadTempData(3);
    SaveHandler::SetTempData<bool>("step", true, 0, true);
    // No frame has run, so the true set above is kept in memory with slot 3 and is found there
    // again when the slot is reloaded.
    SaveHandler::UnloadTempData();
    SaveObject<bool> step("step", false, false, 0);
    // Without a slot the constructor falls back to the default, where a system value made before
    // the store starts would throw.
    EXPECT_FALSE(step.Value());
    step.SetValue(false, true);  // dropped with the store's error
    SaveHandler::LoadTempData(3);
    EXPECT_TRUE(step.Value());
}

TEST(SaveObject, ATempValuesSlotSubscriptionEndsWithIt) {
    ScratchDir dir;
    GameWorld w(dir.Path());
    w.StartStore();
    int handlersBefore = 0;
    {
        std::vector<std::unique_ptr<SaveObject<bool>>> steps;
        for (int i = 0; i < 50; ++i)
            steps.push_back(std::make_unique<SaveObject<bool>>("step_" + std::to_string(i), false, false, 0));
        handlersBefore = static_cast<int>(SaveHandler::TempDataUpdateHandlerCount());
        // Also keeps the subtraction below from going negative before its cast to size_t.
        EXPECT_GE(handlersBefore, 50);
    }
    EXPECT_EQ(SaveHandler::TempDataUpdateHandlerCount(), static_cast<size_t>(handlersBefore - 50));
    // Raises the slot event; a handler left behind would be called on a destroyed object.
    SaveHandler::LoadTempData(9);  // nothing left to call into
}

TEST(DateTime, ReadsIso8601TextsAndRefusesOthers) {
    // A missing zone is read as UTC, an offset is subtracted (16:30+08:00 is 08:30 UTC), and
    // fractions are cut, not rounded: .9876543 stays in the same second. February 30 is refused
    // even in a leap year, as is anything after the zone.
    const struct {
        const char* text;
        // With -1 as the mark for refusal, this table cannot hold an accepted time before 1970.
        std::int64_t unix;  // -1: refused
    } cases[] = {
        {"2024-03-01T08:30:00Z", 1709281800},
        {"2024-03-01T08:30:00", 1709281800},
        {"2024-03-01T16:30:00+08:00", 1709281800},
        {"2024-03-01T08:30:00.9876543Z", 1709281800},
        {"1970-01-01T00:00:00Z", 0},
        {"2024-02-30T00:00:00Z", -1},
        {"2024-03-01 25:00:00", -1},
        {"yesterday", -1},
        {"2024-03-01T08:30:00Zjunk", -1},
    };
    for (const auto& c : cases) {
        const auto parsed = DateTime::Parse(c.text);
        if (c.unix < 0) {
            EXPECT_FALSE(parsed) << c.text;
        } else {
            // Stops the test here, because the next line reads through the optional.
            ASSERT_TRUE(parsed) << c.text;
            EXPECT_EQ(parsed->UnixSeconds(), c.unix) << c.text;
        }
    }
    EXPECT_EQ(DateTime::FromUnixSeconds(1709281800).ToIso8601(), "2024-03-01T08:30:00Z");
}

}  // namespace
