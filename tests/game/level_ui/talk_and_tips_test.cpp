// The level's talk box and tip panel over the real pack and the real interface, worked
// by taps: paging (a tap during typing does nothing, one on the whole page turns it), rich text kept
// whole across pages, talks with nothing to say, a talk ended twice; the answer button
// tapped twice; the tap switches cleared when a level is entered; and a find whose
// marker has nowhere to fly.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "engine/core/log.h"
#include "engine/rx/message_broker.h"
#include "game/level_ui/kan_tishi_panel.h"
#include "game/levels/single_level_controller.h"
#include "tests/game/level_ui/ui_world.h"

using namespace game;
using ui_test::UiWorld;
using Kest = GameEnum::KestType;

namespace {

// Counts matches that don't overlap, since each search resumes past the end of the last match:
// "aa" in "aaa" gives 1. The part must not be empty, or the search would resume at the same place
// forever.
int Count(std::string_view text, std::string_view part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// Level 1 entered, its card and opening talk done: play is open.
class OpenLevel : public ::testing::Test {
  protected:
    // A failed assertion here keeps the test body from running, so the helpers below use ui
    // without a null check.
    void SetUp() override {
        ASSERT_TRUE(w.Ready()) << w.Error();
        ASSERT_TRUE(w.Enter(Kest::KestE, 1));
        ASSERT_TRUE(w.Open());
        ui = UiWorld::Ui();
        ASSERT_NE(ui, nullptr);
    }
    TalkPlayback& Talk() { return ui->talk(); }
    engine::GameObject& NextButton() { return ui->talkDialog.nextButton->gameObject(); }
    engine::GameObject& SkipButton() { return ui->talkDialog.skipButton->gameObject(); }
    std::string Shown() { return ui->talkDialog.talkContent->GetText(); }
    // Starts a talk of these lines; counts how often its end runs.
    void Play(const std::vector<TalkLine>& lines) {
        // The lines go in before the talk is shown. The end callback adds to ends and nothing here
        // resets it, so a test that plays several talks zeroes it between them.
        Talk().UpdataTalkList(lines);
        Talk().ShowTalk([this] { ++ends; });
    }
    // True means only that the next button is up; the page may still be typing, so tests that need
    // a whole page wait for IsTyping to turn false as well.
    bool WaitForNext() {
        return w.RunUntil([&] { return NextButton().ActiveInHierarchy(); }, 120);
    }

    UiWorld w;
    LevelUiRootScript* ui = nullptr;
    int ends = 0;
};

TEST_F(OpenLevel, ATapDuringTypingDoesNothingATapOnTheWholePageTurnsIt) {
    const std::string longLine(std::string("蘇晴蹲下來看著地上的鞋印，") + "鞋印從後門一路延伸到櫃檯，" +
                               "櫃檯下的抽屜被撬開了，" + "裡面的零錢卻一枚也沒有少，" +
                               "這不像是普通的小偷。");
    Play({{"蘇晴", longLine}, {"阿芳", "真的嗎？"}});
    // The playback list is indexed by line, then by page. If pages ever hold more text, the line
    // above must grow, or there is no page to turn to.
    ASSERT_GE(Talk().talklist()[0].size(), 2u) << "the long line takes more than one page";
    const std::string first = Talk().talklist()[0][0];
    ASSERT_TRUE(WaitForNext());
    // The tap below must land while the page is still typing, otherwise the checks after it would
    // prove nothing.
    ASSERT_TRUE(Talk().IsTyping());
    EXPECT_NE(Shown(), first) << "still typing";
    w.Tap(&NextButton());
    w.Frames(3);
    EXPECT_TRUE(Talk().IsTyping()) << "the tap during typing leaves the typing alone";
    EXPECT_NE(Shown(), first) << "the page is still partly typed";
    EXPECT_EQ(Talk().currentindex(), 0);
    ASSERT_TRUE(w.RunUntil([&] { return !Talk().IsTyping(); }, 120));
    EXPECT_EQ(Shown(), first) << "the page types out whole";
    // An index of 1 here would mean the early tap had been queued and had turned the page as soon
    // as typing ended.
    EXPECT_EQ(Talk().currentindex(), 0) << "the tap during typing was not kept for later";
    w.Tap(&NextButton());
    w.Frames(3);
    EXPECT_EQ(Talk().currentindex(), 1) << "the tap on the whole page turns it";
    // To the last page of the second line, then one more tap ends the talk, once.
    for (int i = 0; i < 12 && Talk().IsRunning(); ++i) {
        // Each round waits for a whole page, because a tap during typing is ignored and would
        // waste one of the 12 rounds. The bound keeps a talk that never ends from hanging the
        // test.
        ASSERT_TRUE(w.RunUntil([&] { return !Talk().IsTyping(); }, 120));
        w.Tap(&NextButton());
        w.Frames(3);
    }
    EXPECT_FALSE(Talk().IsRunning());
    // Leaves time for a second, late run of the end callback to show up in the count.
    w.Seconds(1.5);
    EXPECT_EQ(ends, 1);
}

TEST_F(OpenLevel, RichTextIsNeverCutAcrossPages) {
    std::string line;
    for (int i = 0; i < 6; ++i) line += "他說<color=#D04040>後門的鎖是從裡面打開的</color>，";
    Play({{"蘇晴", line}});
    const auto& pages = Talk().talklist()[0];
    ASSERT_GE(pages.size(), 2u);
    std::string joined;
    for (const auto& page : pages) {
        EXPECT_EQ(Count(page, "<color="), Count(page, "</color>")) << "page: " << page;
        // Looks for a '<' after the page's last '>', or from the start when there is no '>'. A
        // page ending in "<col" fails; one ending in "</color>，" passes, as nothing opens after
        // its last '>'.
        EXPECT_EQ(page.find('<', page.rfind('>') == std::string::npos ? 0 : page.rfind('>') + 1),
                  std::string::npos)
            << "no tag cut in half: " << page;
        joined += page;
    }
    // Six repeats with one opening and one closing tag each make 12. A span closed at a page's end
    // and reopened on the next would balance on both pages, yet raise this to 14.
    EXPECT_EQ(std::count(joined.begin(), joined.end(), '<'), 12) << "every tag kept";
    Talk().Skip();
}

struct EndCase {
    const char* name;
    std::vector<TalkLine> lines;
};

TEST_F(OpenLevel, TalksWithNothingToSayEndAtOnceAndPlayGoesOn) {
    const EndCase cases[] = {
        {"no line at all", {}},
        {"a line with no pages", {{"阿芳", ""}}},
    };
    for (const auto& c : cases) {
        // Both cases play in the same level, so the count starts again for each.
        ends = 0;
        Play(c.lines);
        w.Frames(2);
        EXPECT_FALSE(Talk().IsRunning()) << c.name;
        EXPECT_EQ(ends, 1) << c.name;
    }
}

TEST_F(OpenLevel, AOnePageTalkEndedByNextIsNotEndedAgainBySkip) {
    Play({{"阿芳", "好。"}});
    ASSERT_TRUE(WaitForNext());
    ASSERT_TRUE(w.RunUntil([&] { return !Talk().IsTyping(); }, 120));  // the page is whole
    // The skip button must not have appeared yet, or the last check could not tell a cancelled
    // show from one that had already happened.
    ASSERT_FALSE(SkipButton().ActiveInHierarchy());
    w.Tap(&NextButton());  // and the talk ends, before the skip button's time
    w.Frames(3);
    EXPECT_EQ(ends, 1);
    Talk().Skip();  // what a tap on the skip button would do, had it shown
    w.Seconds(2.0);
    EXPECT_EQ(ends, 1) << "the end runs once";
    EXPECT_FALSE(SkipButton().ActiveInHierarchy()) << "the pending show of the skip button was cancelled";
}

TEST_F(OpenLevel, EachSpeakerShowsTheirPortraitBesideTheNameAndOneWithoutNoneAndOnceLogged) {
    // Capturing starts before the talk plays, so the first message about a missing portrait is
    // counted too.
    engine::LogCapture log;
    auto* image = ui->talkPortrait.Get();
    ASSERT_NE(image, nullptr) << "the talk box has a portrait";
    auto* plate =
        ui->talkDialog.characterName->gameObject().Parent()->GetComponent<engine::ui::RectTransform>();
    // Returns null for a character with no entry. The pointer is borrowed and serves to compare
    // identity with the sprite on show.
    auto portraitOf = [&](std::int64_t character) -> const engine::Sprite* {
        for (auto& p : ui->portraits().Portraits())
            if (p.character == character) return p.sprite.get();
        return nullptr;
    };
    const std::int64_t stranger = 4999999;
    ASSERT_EQ(portraitOf(stranger), nullptr);
    struct Line {
        std::int64_t character;
        bool portrait;
    };
    // The stranger speaks twice, so a single log entry at the end shows the message comes once per
    // speaker, not once per line. 4000001 returns after the stranger, which shows that a hidden
    // portrait comes back.
    const Line lines[] = {
        {4000001, true}, {4000003, true}, {stranger, false}, {4000001, true}, {stranger, false}};
    std::vector<TalkLine> talk;
    for (auto& l : lines) talk.push_back({"某人", "好。", l.character});
    Play(talk);
    for (size_t i = 0; i < std::size(lines); ++i) {
        SCOPED_TRACE(i);
        // Each line is short enough for one page, so one Next per round moves to the next line.
        // Waiting for the line index as well as canclick avoids checking the previous speaker.
        ASSERT_TRUE(w.RunUntil(
            [&] { return Talk().currentlist() == static_cast<int>(i) && Talk().canclick(); }, 200));
        EXPECT_EQ(image->gameObject().ActiveInHierarchy(), lines[i].portrait);
        const auto* rt = image->gameObject().GetComponent<engine::ui::RectTransform>();
        // The pivot splits the width around the anchored position: at x 100, width 80 and pivot
        // 0.5 the right edge is 140 and the left edge 60. The two edges compare only while
        // portrait and plate share an anchor.
        const float portraitRight = rt->AnchoredPosition().x + rt->SizeDelta().x * (1.f - rt->Pivot().x);
        const float plateLeft = plate->AnchoredPosition().x - plate->SizeDelta().x * plate->Pivot().x;
        if (lines[i].portrait) {
            EXPECT_EQ(image->GetSprite().get(), portraitOf(lines[i].character))
                << "the speaker's own portrait";
            EXPECT_GE(plateLeft, portraitRight) << "the name plate stands clear of the portrait";
        } else {
            // The hidden portrait's rectangle can still be read, so its right edge marks the space
            // the plate has moved back into.
            EXPECT_LT(plateLeft, portraitRight) << "without a portrait the plate keeps the box's corner";
        }
        Talk().Next();
    }
    EXPECT_EQ(log.Count("speaker " + std::to_string(stranger) + " has no portrait"), 1);
}

TEST_F(OpenLevel, TheAnswerButtonTappedTwiceSpendsOneTip) {
    // A first-time player's guide: taps on the question open the buttons.
    for (int i = 0; i < 2 && !ui->btnTips->gameObject().ActiveInHierarchy(); ++i) {
        // The loop is skipped when the tips button already shows, and it stops as soon as the
        // button appears.
        ASSERT_TRUE(w.Tap(&ui->btnClickQuestion->gameObject()));
        w.Frames(3);
    }
    w.Seconds(0.5);  // the buttons have arrived
    int showTips = 0;
    auto sub =
        engine::rx::MessageBroker::Default().Receive<EventMessage>().Subscribe([&](const EventMessage& m) {
            if (m.IsType(EventMessageType::GameMesType, EventTypeValue(GameMesType::ShowTips))) ++showTips;
        });
    const int tipsBefore = PlayerDataMgr::Instance()->TipCount();
    ASSERT_TRUE(w.Tap(&ui->btnTips->gameObject()));
    KanTishiPanel* panel = nullptr;
    ASSERT_TRUE(w.RunUntil(
        [&] {
            // The scene is searched again on each pass, since the panel may not exist until the
            // tap has been handled.
            auto found = w.Game().Runtime().GetScene().FindObjectsOfType<KanTishiPanel>();
            panel = found.empty() ? nullptr : found.front();
            return panel && panel->gameObject().ActiveInHierarchy();
        },
        120));
    w.Seconds(0.6);
    ASSERT_TRUE(w.Tap(&panel->kanDaanButton->gameObject()));
    // One frame lets the first tap be handled while the close is still under way; a longer wait
    // could let the panel finish closing before the second tap.
    w.Frames(1);
    EXPECT_TRUE(panel->IsClosing());
    w.Tap(&panel->kanDaanButton->gameObject());  // the second tap lands during the close
    w.Seconds(1.0);
    sub.Dispose();
    // The count was read before the panel opened: from 3 tips, one answer leaves 2, and a double
    // spend would leave 1.
    EXPECT_EQ(PlayerDataMgr::Instance()->TipCount(), tipsBefore - 1);
    EXPECT_EQ(showTips, 1) << "one marker";
}

TEST(LevelEntry, TapsLeftOpenByAnEarlierLevelAreClosedOnEntry) {
    UiWorld w;
    ASSERT_TRUE(w.Ready()) << w.Error();
    // A level left while taps were open and a tip showed.
    GlobalGameValue::canClick = true;
    // These switches are static and outlive a level. They are set after the world is ready and
    // just before entry, so it is the entry that has to clear them.
    GlobalGameValue::isShowingTip = true;
    ASSERT_TRUE(w.Enter(Kest::KestE, 1));
    EXPECT_FALSE(GlobalGameValue::canClick);
    EXPECT_FALSE(GlobalGameValue::isShowingTip);
    // Only the card is tapped away here; w.Open would also finish the talk and open play.
    ASSERT_TRUE(w.TapCard());
    // A tap on a clue during the opening talk finds nothing.
    LevelStep* first = nullptr;
    // Without a break this keeps the last point of stage 0; any point of that stage serves.
    for (LevelStep* s : SingleLevelController::Instance().steps())
        if (s->step == 0) first = s;
    ASSERT_NE(first, nullptr);
    w.TapWorld(first->_collider->WorldCenter());
    w.Frames(10);
    EXPECT_FALSE(first->Passed());
}

struct NowhereCase {
    const char* name;
    void (*take)(LevelUiRootScript&);
};

TEST(FindTrail, AFindWithNowhereToFlyStillCountsAndTapsOpenAgain) {
    const NowhereCase cases[] = {
        {"no picture cell for the point", [](LevelUiRootScript& ui) { ui._imgList.clear(); }},
        {"no marker to fly", [](LevelUiRootScript& ui) { ui.findItemTrail = {}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh world, because it removes part of the interface.
        UiWorld w;
        ASSERT_TRUE(w.Ready()) << w.Error();
        ASSERT_TRUE(w.Enter(Kest::KestE, 1));
        ASSERT_TRUE(w.Open());
        // The part is taken away only after play has opened, so the level starts up whole and the
        // find alone meets the gap.
        c.take(*UiWorld::Ui());
        LevelStep* first = nullptr;
        for (LevelStep* s : SingleLevelController::Instance().steps())
            if (s->step == 0 && !first) first = s;
        ASSERT_NE(first, nullptr);
        ASSERT_TRUE(w.Find(*first));
        EXPECT_EQ(UiWorld::Ui()->CorrectCount(), 1) << "the find counts";
        EXPECT_TRUE(GlobalGameValue::canClick) << "taps open again";
    }
}

}  // namespace
