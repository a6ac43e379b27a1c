// The settings and share panels of the real pack, opened by their panel messages and
// worked with SDL's own mouse events: each switch acts at once and its choice survives
// a restart; a second tap during the knob's move changes nothing; sharing copies the
// invitation and says so in the message box.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio_system.h"
#include "engine/audio/music_channel.h"
#include "engine/platform/clipboard.h"
#include "engine/rx/message_broker.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/audio/sound_manager.h"
#include "game/panels/panel_stack.h"
#include "game/panels/setting_panel_scipts.h"
#include "game/panels/shara_panale_script.h"
#include "game/persistence/stats_manager.h"
#include "game/startup/message_faces.h"
#include "tests/game/level_ui/ui_world.h"
#include "tests/support/temp_pack.h"

using namespace game;
using ui_test::UiWorld;

namespace {

const char* kSettings = "SettingPanel(Clone)";

void Open(PanelType panel) {
    engine::rx::MessageBroker::Default().Publish(MakePanelMessage(panel));
}

struct SwitchCase {
    const char* name;
    const char* row;  // the switch's row in the window
    bool (*saved)();
    // What the game does with the setting, read the moment the switch has moved.
    bool (*acting)();
};

bool MusicPlays() {
    return engine::audio::AudioSystem::Current().Music().IsPlaying();
}
bool EffectsAudible() {
    auto* sound = SoundManager::Instance();
    return sound && !sound->IsEffectSoundMute();
}

const SwitchCase kSwitches[] = {
    {"music", "Music", &StatsManager::OpenBackground, &MusicPlays},
    {"sound effects", "Sound", &StatsManager::OpenSoundEffect, &EffectsAudible},
    {"vibration", "Vibration", &StatsManager::OpenVibrate, &StatsManager::OpenVibrate},
};

engine::GameObject* SwitchOf(UiWorld& w, const char* row) {
    return w.Ui(std::string(kSettings) + "/Window/" + row + "/Switch");
}

// The switch's look: the knob left (on) or right (off), the "on" track opaque or clear,
// and the word that shows says the same: 「開」 alone when on, 「關」 alone when off.
bool LooksOn(engine::GameObject* s) {
    auto* sw = s->GetComponent<SwitchButton>();
    const bool knobLeft = sw->toggle->LocalPosition().x == sw->leftPosition;
    const bool trackOn = sw->bgImage->GetColor().a == 1.f;
    EXPECT_EQ(knobLeft, trackOn) << s->Path() << ": knob and track tell different states";
    auto* on = dynamic_cast<engine::ui::Text*>(sw->onLabel.Get());
    auto* off = dynamic_cast<engine::ui::Text*>(sw->offLabel.Get());
    EXPECT_TRUE(on && off) << s->Path() << ": the switch names its state";
    if (on && off) {
        EXPECT_EQ(on->GetText(), "開");
        EXPECT_EQ(off->GetText(), "關");
        EXPECT_EQ(on->GetColor().a, trackOn ? 1.f : 0.f) << s->Path() << ": 「開」 shows exactly when on";
        EXPECT_EQ(off->GetColor().a, trackOn ? 0.f : 1.f) << s->Path() << ": 「關」 shows exactly when off";
    }
    return knobLeft && trackOn;
}

TEST(SettingPanel, EachSwitchActsAtOnceAndItsChoiceSurvivesARestart) {
    test_support::TempPack data;
    {
        UiWorld w(data.Root());
        ASSERT_TRUE(w.Ready()) << w.Error();
        ASSERT_NE(w.Ui(kSettings), nullptr) << "the home scene places the settings panel";
        EXPECT_FALSE(w.Ui(kSettings)->ActiveSelf()) << "hidden until asked for";
        Open(PanelType::SettingPanel);
        w.Seconds(0.5);
        ASSERT_TRUE(w.Ui(kSettings)->ActiveSelf());
        for (const auto& c : kSwitches) {
            SCOPED_TRACE(c.name);
            engine::GameObject* s = SwitchOf(w, c.row);
            ASSERT_NE(s, nullptr);
            ASSERT_TRUE(c.saved()) << "a new player has every setting on";
            EXPECT_TRUE(LooksOn(s));
            EXPECT_TRUE(c.acting());
            ASSERT_TRUE(w.Tap(s));
            ASSERT_TRUE(w.Tap(s)) << "a second tap while the knob moves";
            w.Seconds(0.4);
            EXPECT_FALSE(c.saved()) << "two quick taps switch it once, off";
            EXPECT_FALSE(c.acting()) << "and the game follows at once";
            EXPECT_FALSE(LooksOn(s));
        }
        // Music back on starts the default music again, once for two quick taps.
        int musicStarts = 0;
        std::string started;
        auto requests = engine::audio::AudioSystem::Current().Requests().Subscribe(
            [&](const engine::audio::AudioRequest& r) {
                if (!r.music || r.kind != engine::audio::AudioRequestKind::Play) return;
                ++musicStarts;
                started = r.clip;
            });
        ASSERT_TRUE(w.Tap(SwitchOf(w, "Music")));
        ASSERT_TRUE(w.Tap(SwitchOf(w, "Music")));
        w.Seconds(0.4);
        requests.Dispose();
        EXPECT_TRUE(StatsManager::OpenBackground());
        EXPECT_TRUE(MusicPlays());
        EXPECT_EQ(musicStarts, 1);
        EXPECT_NE(started.find("music_home"), std::string::npos) << started;
        ASSERT_TRUE(w.Tap(SwitchOf(w, "Music")));
        w.Seconds(0.4);
        ASSERT_TRUE(w.Tap(w.Ui(std::string(kSettings) + "/Window/Close")));
        w.Seconds(0.5);
        EXPECT_FALSE(w.Ui(kSettings)->ActiveSelf()) << "the close button hides the panel";
    }
    // A restart over the same saves: everything stays off, music included.
    UiWorld w(data.Root());
    ASSERT_TRUE(w.Ready()) << w.Error();
    EXPECT_FALSE(MusicPlays()) << "the music switch is off: no music at start";
    Open(PanelType::SettingPanel);
    w.Seconds(0.5);
    for (const auto& c : kSwitches) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.saved());
        EXPECT_FALSE(c.acting());
        EXPECT_FALSE(LooksOn(SwitchOf(w, c.row)));
    }
}

TEST(SharePanel, SharingCopiesTheInvitationAndTheMessageBoxSaysSo) {
    UiWorld w;
    ASSERT_TRUE(w.Ready()) << w.Error();
    Open(PanelType::SettingPanel);
    w.Seconds(0.5);
    ASSERT_TRUE(w.Tap(w.Ui(std::string(kSettings) + "/Window/Share"))) << "settings lead to sharing";
    w.Seconds(0.5);
    engine::GameObject* share = w.Ui("SharePanel(Clone)");
    ASSERT_NE(share, nullptr);
    ASSERT_TRUE(share->ActiveSelf());
    engine::Clipboard::SetText("something else");
    ASSERT_TRUE(w.Tap(share->Find("Window/Share")));
    w.Seconds(0.6);
    EXPECT_EQ(engine::Clipboard::Text(), "邀請朋友一起來破案吧！ Sleuth");
    auto* box = TextTipPlaneScript::Instance();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->ShownTittle(), SharaPanaleScript::kSharedTitle);
    EXPECT_EQ(box->ShownMessage(), SharaPanaleScript::kSharedMessage);
    ASSERT_TRUE(w.Tap(share->Find("Window/Close")));
    w.Seconds(0.5);
    EXPECT_TRUE(share->ActiveSelf()) << "the message box is in front: the tap goes to it, not to the panel";
    ASSERT_TRUE(w.Tap(box->CloseBtn->Owner()));
    w.Seconds(0.5);
    ASSERT_TRUE(w.Tap(share->Find("Window/Close")));
    w.Seconds(0.5);
    EXPECT_FALSE(share->ActiveSelf());
}

// A window under another is shaded and takes no taps; the top one works; closing the top
// one gives the one below back. Settings, share over it, the message box over both.
TEST(PanelStack, OnlyTheTopWindowWorksAndTheOnesBelowAreShaded) {
    UiWorld w;
    ASSERT_TRUE(w.Ready()) << w.Error();
    engine::GameObject* settings = w.Ui(kSettings);
    ASSERT_NE(settings, nullptr);
    engine::GameObject* settingsClose = settings->Find("Window/Close");
    Open(PanelType::SettingPanel);
    w.Seconds(0.5);
    auto& stack = PanelStack::Current();
    EXPECT_FALSE(stack.IsCovered(*settings)) << "alone, the settings are the top window";
    ASSERT_TRUE(w.Tap(settings->Find("Window/Share")));
    w.Seconds(0.5);
    engine::GameObject* share = w.Ui("SharePanel(Clone)");
    ASSERT_TRUE(share && share->ActiveSelf());
    auto shaded = [](engine::GameObject* window) {
        engine::GameObject* cover = window->Find(PanelStack::kCoverName);
        return cover && cover->ActiveInHierarchy() && cover->Parent() == window &&
               cover->SiblingIndex() == window->ChildCount() - 1;
    };
    EXPECT_TRUE(stack.IsCovered(*settings));
    EXPECT_TRUE(shaded(settings)) << "the settings lie under a shade of their own";
    EXPECT_FALSE(shaded(share));
    EXPECT_FALSE(engine::ui::GroupsAllowInteraction(*settingsClose)) << "its buttons are out of use";

    ASSERT_TRUE(w.Tap(settingsClose));
    w.Seconds(0.5);
    EXPECT_TRUE(settings->ActiveSelf()) << "the lower close button does nothing while share is open";
    EXPECT_TRUE(share->ActiveSelf());

    // The message box over both: share is shaded too, and comes back when the box closes.
    ASSERT_TRUE(w.Tap(share->Find("Window/Share")));
    w.Seconds(0.6);
    auto* box = TextTipPlaneScript::Instance();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(shaded(share));
    EXPECT_TRUE(shaded(settings));
    EXPECT_FALSE(shaded(&box->gameObject()));
    ASSERT_TRUE(w.Tap(box->CloseBtn->Owner()));
    w.Seconds(0.5);
    EXPECT_FALSE(shaded(share)) << "the box has gone: share is the top window again";
    EXPECT_TRUE(shaded(settings));

    ASSERT_TRUE(w.Tap(share->Find("Window/Close")));
    w.Seconds(0.5);
    EXPECT_FALSE(share->ActiveSelf());
    EXPECT_FALSE(shaded(settings)) << "share has gone: nothing covers the settings";
    EXPECT_TRUE(engine::ui::GroupsAllowInteraction(*settingsClose));
    ASSERT_TRUE(w.Tap(settingsClose));
    w.Seconds(0.5);
    EXPECT_FALSE(settings->ActiveSelf()) << "now its close button works";
    EXPECT_TRUE(stack.Windows().empty());
}

// A notice shown just before the window that caused it (a save notice as the finished
// panel comes up) stays in front: the window opened after it is the one shaded.
TEST(PanelStack, TheMessageBoxStaysInFrontOfAWindowOpenedAfterIt) {
    UiWorld w;
    ASSERT_TRUE(w.Ready()) << w.Error();
    auto* box = TextTipPlaneScript::Instance();
    ASSERT_NE(box, nullptr);
    TextTipPlaneScript::CellInfo info;
    info.tittle = "存檔";
    info.message = "目前無法儲存遊戲進度";
    box->show(info);
    Open(PanelType::SettingPanel);
    w.Seconds(0.6);
    engine::GameObject* settings = w.Ui(kSettings);
    ASSERT_TRUE(settings && settings->ActiveSelf());
    EXPECT_TRUE(PanelStack::Current().IsCovered(*settings));
    EXPECT_FALSE(PanelStack::Current().IsCovered(box->gameObject()));
    ASSERT_TRUE(w.Tap(box->CloseBtn->Owner()));
    w.Seconds(0.5);
    EXPECT_FALSE(box->IsBusy()) << "the box's own close button takes the tap";
    EXPECT_FALSE(PanelStack::Current().IsCovered(*settings));
}

TEST(CommonPanelScript, AnswersOnlyItsOwnPanelTypeAndClosingAHiddenPanelIsHarmless) {
    UiWorld w;
    ASSERT_TRUE(w.Ready()) << w.Error();
    engine::GameObject* settings = w.Ui(kSettings);
    ASSERT_NE(settings, nullptr);
    engine::rx::MessageBroker::Default().Publish(MakePanelMessage(PanelType::SettingPanel, true));
    w.Seconds(0.5);
    EXPECT_FALSE(settings->ActiveSelf());
    Open(PanelType::SharePanel);
    w.Seconds(0.5);
    EXPECT_FALSE(settings->ActiveSelf()) << "another panel's message";
    Open(PanelType::SettingPanel);
    w.Seconds(0.1);
    engine::rx::MessageBroker::Default().Publish(MakePanelMessage(PanelType::SettingPanel, true));
    w.Seconds(0.05);
    Open(PanelType::SettingPanel);
    w.Seconds(0.6);
    EXPECT_TRUE(settings->ActiveSelf()) << "opening during the close keeps it open";
}

}  // namespace
