// Gains as moments, in the real game on the level selection: the player data changes at
// once, the counter of the top bar holds what it showed, then counts up to the data's
// value without ever passing it, and the icons and the 「+N」 go when the flight ends or
// the screen changes. A counter under an open panel is replaced by a small one on top.
#include <gtest/gtest.h>

#include <string>

#include "engine/rx/message_broker.h"
#include "game/panels/gain_moments.h"
#include "game/persistence/player_data_mgr.h"
#include "game/startup/event_message.h"
#include "tests/game/menus/menu_world.h"

using namespace game;
using menus_test::MenuWorld;

namespace {

const char* kLayer = "GainFlight";
const std::string kBar = "LevelSelectionScreen/TopUI/Pills/";

// Returns -1 when the counter or its text is missing, which no real count equals. A text that is
// not a number makes std::stoi throw, so the counter must hold digits alone.
std::int32_t ShownOf(engine::GameObject* counter) {
    auto* text = counter ? counter->GetComponent<engine::ui::Text>() : nullptr;
    return text ? std::stoi(text->GetText()) : -1;
}

// A negative number spends. The player data's instance is used unchecked, so a MenuWorld has to be
// running.
void Add(GainKind kind, std::int32_t n) {
    auto* p = PlayerDataMgr::Instance();
    if (kind == GainKind::Energe) p->AddEnerge(n);
    if (kind == GainKind::Tip) p->AddTip(n);
    if (kind == GainKind::Puzzle) p->AddPuzzle(n);
}

struct GainCase {
    const char* name;
    GainKind kind;
    const char* pill;         // the top bar's pill of the kind
    std::int32_t spendFirst;  // brings the count to a known start
    std::int32_t give;
    std::int32_t spendMidFlight;  // 0: none
    std::int32_t gain;            // what the data says was given
};

// Energy starts full at 100. Spending 50 leaves room for all 20, while spending 5 gives 95 + 20,
// cut to 100, a gain of 5. The tips row spends 5 after giving 4, so the data ends one below where
// it started and the counter has to come down during the flight.
const GainCase kCases[] = {
    {"energy", GainKind::Energe, "Energy", -50, 20, 0, 20},
    {"energy capped at 100", GainKind::Energe, "Energy", -5, 20, 0, 5},
    {"tips, some spent during the flight", GainKind::Tip, "Tips", 0, 4, -5, 4},
    {"pieces", GainKind::Puzzle, "Pieces", 0, 3, 0, 3},
};

}  // namespace

TEST(GainMoments, TheCounterCountsUpToTheDataNeverPastItAndTheDataIsRightAtOnce) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MenuWorld w;
        ASSERT_TRUE(w.Enter("LevelSelection"));
        engine::GameObject* counter = w.Ui(kBar + c.pill + "/Count");
        ASSERT_NE(counter, nullptr) << "the level selection shows the top bar";
        Add(c.kind, c.spendFirst);
        // The counter must have caught up with the first spend, or it would hold a stale number
        // during the flight.
        w.Frames(2);
        const std::int32_t before = GainMoments::Count(c.kind);
        ASSERT_EQ(ShownOf(counter), before);

        // The change is handed over as a function, and the result is what the data really rose by,
        // not what was asked for: from 95 energy, giving 20 returns 5. The label uses the same
        // number.
        const std::int32_t gain = GainMoments::Grant(c.kind, nullptr, [&] { Add(c.kind, c.give); });
        EXPECT_EQ(gain, c.gain);
        EXPECT_EQ(GainMoments::Count(c.kind), before + c.gain) << "the data changes at once";
        EXPECT_EQ(ShownOf(counter), before) << "the counter waits for the icons";
        EXPECT_EQ(GainMoments::FlightsInAir(), 1);
        EXPECT_EQ(GainMoments::LastLabel(), "+" + std::to_string(c.gain));
        engine::GameObject* layer = w.Ui(kLayer);
        ASSERT_NE(layer, nullptr);
        EXPECT_NE(layer->FindInDescendants("GainIcon"), nullptr) << "icons fly";

        std::int32_t last = ShownOf(counter);
        bool sawLabel = false;
        bool spent = false;
        // The frames must outlast the whole flight, because the checks after the loop expect the
        // layer to be gone.
        for (int frame = 0; frame < 240; ++frame) {
            w.Frames(1);
            // Frame 20 lies before the landing, while the counter still holds its old value. With
            // t tips at the start, the data goes to t + 4 and then to t - 1, so the held t is
            // suddenly too high and has to drop.
            if (c.spendMidFlight && !spent && frame == 20) {
                Add(c.kind, c.spendMidFlight);
                spent = true;
                w.Frames(1);
                EXPECT_LE(ShownOf(counter), GainMoments::Count(c.kind)) << "a spend shows at once";
                // The spend may lower the counter, so the rule that it only counts up starts again
                // from here. Keeping the old value would fail the check below.
                last = ShownOf(counter);
            }
            const std::int32_t shown = ShownOf(counter);
            // The limit is read again on each frame, so it follows a spend in the middle of the
            // flight.
            ASSERT_LE(shown, GainMoments::Count(c.kind)) << "frame " << frame << ": never more than the data";
            ASSERT_GE(shown, last) << "frame " << frame << ": it only counts up";
            last = shown;
            // The label exists for only a part of the flight, so it is looked for first and one
            // sighting with the right text is enough.
            if (w.Ui(kLayer) && w.Ui(kLayer)->FindInDescendants("GainLabel"))
                sawLabel =
                    sawLabel || w.TextOf(std::string(kLayer) + "/GainLabel") == GainMoments::LastLabel();
        }
        EXPECT_TRUE(sawLabel) << "the +N shows when the icons land";
        EXPECT_EQ(ShownOf(counter), GainMoments::Count(c.kind)) << "it ends on the data";
        EXPECT_EQ(GainMoments::FlightsInAir(), 0);
        EXPECT_EQ(w.Ui(kLayer), nullptr) << "nothing of the flight is left";
    }
}

TEST(GainMoments, AScreenChangeEndsTheFlightAndTheCounterShowsTheData) {
    MenuWorld w;
    ASSERT_TRUE(w.Enter("LevelSelection"));
    engine::GameObject* counter = w.Ui(kBar + "Tips/Count");
    ASSERT_NE(counter, nullptr);
    GainMoments::Grant(GainKind::Tip, nullptr, [] { PlayerDataMgr::Instance()->AddTip(2); });
    w.Frames(10);
    ASSERT_EQ(GainMoments::FlightsInAir(), 1);
    LoadingMessage loading;
    engine::rx::MessageBroker::Default().Publish(loading);
    // Checked with no frame in between: the flight has to end inside the message's handler. The
    // icons' objects and the counter get two frames to follow.
    EXPECT_EQ(GainMoments::FlightsInAir(), 0);
    w.Frames(2);
    EXPECT_EQ(w.Ui(kLayer), nullptr);
    EXPECT_EQ(ShownOf(counter), GainMoments::Count(GainKind::Tip));
}

TEST(GainMoments, ACoveredCounterGetsASmallOneOnTopThatEndsOnTheData) {
    MenuWorld w;
    ASSERT_TRUE(w.Enter("LevelSelection"));
    // 60 + 15 stays below 100, so the limit cannot cut the gain and the 「+15」 is the full reward.
    w.SetEnerge(60);
    w.Frames(2);
    w.Open(PanelType::SignUpPanel);
    w.Seconds(2.5);
    ASSERT_TRUE(w.Click("SginPanel/Safe/Window/GetSingle"));
    EXPECT_EQ(GainMoments::Count(GainKind::Energe), 75) << "day 1: 15 energy, at once";
    EXPECT_EQ(w.TextOf(kBar + "Energy/Count"), "60") << "the bar under the panel waits";
    ASSERT_NE(w.Ui(std::string(kLayer) + "/GainCounter"), nullptr) << "the small counter on top";
    EXPECT_EQ(w.TextOf(std::string(kLayer) + "/GainCounter/Count"), "60");
    int last = 60;
    // The 90 frames end while the label is up, so the small counter and the 「+15」 can be read
    // together. The 2 s after them let the layer go.
    for (int frame = 0; frame < 90; ++frame) {
        w.Frames(1);
        const int shown = std::stoi(w.TextOf(std::string(kLayer) + "/GainCounter/Count"));
        ASSERT_GE(shown, last);
        ASSERT_LE(shown, 75);
        last = shown;
    }
    EXPECT_EQ(last, 75) << "counted up by the time the 「+15」 shows";
    EXPECT_EQ(w.TextOf(std::string(kLayer) + "/GainLabel"), "+15");
    w.Seconds(2);
    EXPECT_EQ(w.Ui(kLayer), nullptr);
    // The bar's own counter catches up as well, although the test never closes the panel above it.
    EXPECT_EQ(w.TextOf(kBar + "Energy/Count"), "75");
}

TEST(GainMoments, NothingGivenShowsNothing) {
    MenuWorld w;
    ASSERT_TRUE(w.Enter("LevelSelection"));
    ASSERT_EQ(GainMoments::Count(GainKind::Energe), 100) << "a new player's energy is full";
    // The function does run, but energy is already at its limit, so the data does not rise. A gain
    // of 0 must start no flight and create no layer.
    EXPECT_EQ(GainMoments::Grant(GainKind::Energe, nullptr, [] { PlayerDataMgr::Instance()->AddEnerge(20); }),
              0);
    EXPECT_EQ(GainMoments::FlightsInAir(), 0);
    EXPECT_EQ(w.Ui(kLayer), nullptr);
}
