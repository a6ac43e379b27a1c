/*
 * Drives the real sound manager through start-up, setting changes, music switches and
 * interruptions, and checks both the requests it gives the audio layer and the state of the music
 * channel and effect sources. Tests declare the scratch folder before the SoundWorld, so the world
 * is destroyed before the folder it uses. Music fades follow the virtual clock and move only when
 * w.Run steps frames, while effect clips end in real time and need WaitReal. Requests made during
 * start-up stay in the record, so later counts include them.
 */
#include <gtest/gtest.h>

#include "engine/platform/platform.h"
#include "tests/game/audio/sound_world.h"
#include "tests/support/temp_pack.h"

using namespace game;
using engine::audio::AudioRequest;
using engine::audio::AudioRequestKind;
using sound_test::SoundWorld;
using sound_test::Switches;
using sound_test::WaitReal;

namespace {

constexpr const char* kHomeMusic = "sounds/music_home.ogg";
// The content maps this id to sounds/question_typing.ogg, which the typing row below expects to
// see in the request.
constexpr std::int64_t kTypingSound = 10005;

// What is done once start-up is over. The switch in the test turns each value into at most one
// call on the manager, so a row never expects more than one effect request.
enum class Act { StartOnly, Click, RightTap, WrongTap, Typing };

// One row: the saved settings, one act, and what must come of it. With music null, musicTarget is
// not read; with effect null, the two fields after it are not read.
struct SoundCase {
    const char* name;
    Switches switches;
    Act act;
    const char* music;   // the music asked to play at start-up, or nullptr
    float musicTarget;   // where its fade-in goes
    const char* effect;  // the effect asked to play, or nullptr
    float effectVolume;
    // Separate from whether a request was made: a muted effect is still requested, with volume 0
    // and this flag false.
    bool effectAudible;
};

TEST(SoundManager, SwitchesAndVolumesDecideWhatIsPlayed) {
    const SoundCase cases[] = {
        {"music on: the home music fades in to the saved volume",
         {.musicVolume = 0.8f},
         Act::StartOnly,
         kHomeMusic,
         0.8f,
         nullptr,
         0,
         false},
        {"music off: no music at start-up", {.music = false}, Act::StartOnly, nullptr, 0, nullptr, 0, false},
        {"music at volume 0 is asked for, silent",
         {.musicVolume = 0.f},
         Act::StartOnly,
         kHomeMusic,
         0.f,
         nullptr,
         0,
         false},
        {"a button click at full volume", {}, Act::Click, kHomeMusic, 1.f, "sounds/click.ogg", 1.f, true},
        {"a right tap at the saved effect volume",
         {.effectVolume = 0.4f},
         Act::RightTap,
         kHomeMusic,
         1.f,
         "sounds/right_tap.ogg",
         0.4f,
         true},
        {"effects off: a wrong tap sounds nothing",
         {.effects = false, .effectVolume = 0.f},
         Act::WrongTap,
         kHomeMusic,
         1.f,
         "sounds/wrong_tap.ogg",
         0.f,
         false},
        {"effects off: the typing sound sounds nothing",
         {.music = false, .effectVolume = 0.f},
         Act::Typing,
         nullptr,
         0,
         "sounds/question_typing.ogg",
         0.f,
         false},
    };
    // A fresh folder and world for each row keep one row's saved volumes and recorded requests out
    // of the next.
    for (const auto& c : cases) {
        test_support::TempPack data;
        SoundWorld w(data.Root(), c.switches);
        auto& sounds = *w.sounds;
        switch (c.act) {
            case Act::StartOnly:
                break;
            case Act::Click:
                sounds.PlayClickSound();
                break;
            case Act::RightTap:
                sounds.playClickEffect(true);
                break;
            case Act::WrongTap:
                sounds.playClickEffect(false);
                break;
            case Act::Typing:
                sounds.PlaySoundEffect(kTypingSound, false);
                break;
        }
        // None of the acts plays music, so whatever is found here was requested during start-up.
        const auto musicPlays = w.Requests(AudioRequestKind::Play, true);
        if (!c.music) {
            EXPECT_TRUE(musicPlays.empty()) << c.name;
            EXPECT_FALSE(w.Music().IsPlaying()) << c.name;
        } else {
            // Fatal, because the next lines index element 0. It ends the whole test, so the rows
            // after a failing one are not run.
            ASSERT_EQ(musicPlays.size(), 1u) << c.name;
            EXPECT_EQ(musicPlays[0].clip, c.music) << c.name;
            EXPECT_EQ(musicPlays[0].volume, 0.f) << c.name << ": from silence";
            EXPECT_TRUE(musicPlays[0].loop) << c.name;
            // Sixteen steps of 1/16 s, enough for the one-second fade-in to reach its target
            // exactly.
            w.Run(1);
            EXPECT_FLOAT_EQ(w.Music().Volume(), c.musicTarget) << c.name;
            // Playing and sounding differ: in the volume 0 row the channel plays but is not
            // sounding.
            EXPECT_EQ(w.Music().IsSounding(), c.musicTarget > 0) << c.name;
        }
        const auto effectPlays = w.Requests(AudioRequestKind::Play, false);
        if (!c.effect) {
            EXPECT_TRUE(effectPlays.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(effectPlays.size(), 1u) << c.name;
        EXPECT_EQ(effectPlays[0].clip, c.effect) << c.name;
        EXPECT_FLOAT_EQ(effectPlays[0].volume, c.effectVolume) << c.name;
        EXPECT_EQ(effectPlays[0].audible, c.effectAudible) << c.name;
        EXPECT_FALSE(effectPlays[0].loop) << c.name;
    }
}

// The source list grows only while all its sources are busy. Clips end in real time, so stepping
// the virtual clock would not free a source.
TEST(SoundManager, OverlappingEffectsTakeNewSourcesAndFreeOnesAreReused) {
    test_support::TempPack data;
    SoundWorld w(data.Root(), {.music = false});
    auto& player = w.Player();
    for (int i = 0; i < 3; ++i) w.sounds->PlayClickSound();
    ASSERT_EQ(player._sourceList().size(), 3u) << "three clicks at once, three sources";
    // Kept from before the wait, to show that the fourth click goes to this same object and not
    // just to some free source.
    auto* first = player._sourceList()[0].Get();
    // One source still playing is enough to keep waiting. If this timed out, the fourth click
    // could rightly add a source and the size check would mean nothing.
    ASSERT_TRUE(WaitReal([&] {
        for (auto& s : player._sourceList())
            if (s->IsPlaying()) return false;
        return true;
    })) << "the 0.16 s clicks end";
    w.sounds->PlayClickSound();
    EXPECT_EQ(player._sourceList().size(), 3u) << "no source is added";
    EXPECT_TRUE(first->IsPlaying()) << "the first free one plays the fourth click";
}

TEST(SoundManager, TheEffectVolumeReachesEverySourceAtOnce) {
    test_support::TempPack data;
    SoundWorld w(data.Root(), {.music = false});
    auto& player = w.Player();
    // The second argument asks for a loop. The looping source never frees itself, so the next call
    // has to take a second one.
    w.sounds->PlaySoundEffect(kTypingSound, true);  // a long sound and a loop keep two sources busy
    w.sounds->PlaySoundEffect(kTypingSound, false);
    ASSERT_EQ(player._sourceList().size(), 2u);
    // Zero both mutes the sources and sets their volume to 0, including those already in the
    // middle of a clip.
    w.sounds->SetEffectSoundVolume(0.f);
    for (auto& s : player._sourceList()) {
        EXPECT_TRUE(s->Mute());
        EXPECT_FLOAT_EQ(s->Volume(), 0.f);
    }
    EXPECT_TRUE(w.sounds->IsEffectSoundMute());
    // Both sources are still busy, so even a muted click takes a new one, at index 2.
    w.sounds->PlayClickSound();
    ASSERT_EQ(player._sourceList().size(), 3u);
    EXPECT_TRUE(player._sourceList()[2]->Mute()) << "a source made later starts from the current volume";
    EXPECT_FALSE(w.Requests(AudioRequestKind::Play, false).back().audible);

    // A volume above zero lifts the mute again, on the source made while muted as well as on the
    // two older ones.
    w.sounds->SetEffectSoundVolume(0.5f);
    for (auto& s : player._sourceList()) {
        EXPECT_FALSE(s->Mute());
        EXPECT_FLOAT_EQ(s->Volume(), 0.5f);
    }
    EXPECT_TRUE(player._sourceList()[0]->IsPlaying()) << "the loop went on all along";
}

// The volume setting and the channel's current volume are separate values: stopping leaves the
// setting at 0.6, and the restart uses it as the target of a new fade.
TEST(SoundManager, TheMusicSwitchStopsAndRestartsTheDefaultMusicWithoutTouchingItsVolume) {
    test_support::TempPack data;
    SoundWorld w(data.Root(), {.musicVolume = 0.6f});
    // Lets the start-up fade finish, so that the stop meets music at its full 0.6.
    w.Run(1);
    // The settings panel's music switch, off then on.
    StatsManager::openBackground().SetValue(false, true);
    SoundManager::Player()->StopBackgroundMusic();
    EXPECT_FALSE(w.Music().IsPlaying());
    EXPECT_FLOAT_EQ(w.sounds->BackgroundMusicVolume(), 0.6f);

    StatsManager::openBackground().SetValue(true, true);
    w.sounds->PlayDefaultBackgroundMusic();
    // The last request is the restart; the first one in the record came from start-up.
    EXPECT_EQ(w.Requests(AudioRequestKind::Play, true).back().clip, kHomeMusic);
    // No frame has run since the restart, so the fade still stands at its start.
    EXPECT_FLOAT_EQ(w.Music().Volume(), 0.f);
    w.Run(0.5);
    EXPECT_NEAR(w.Music().Volume(), 0.3f, 1e-4) << "half way through a one-second fade-in";
    w.Run(0.5);
    EXPECT_FLOAT_EQ(w.Music().Volume(), 0.6f);
}

// A switch takes three seconds: one to fade out, one of silence, one to fade in. The old clip
// stays on the channel through the silence and is replaced only when the new one starts.
TEST(SoundManager, SwitchingMusicFadesOutWaitsASecondAndFadesTheNewOneIn) {
    test_support::TempPack data;
    SoundWorld w(data.Root());
    // Without this the switch would start from a half-done fade-in and the 0.5 expected at the
    // first moment would not hold.
    w.Run(1);
    w.Player().SwitchBackgroundMusic(10001);
    // A sample of the channel, with its time in seconds counted from the call that switches the
    // music.
    struct Moment {
        double at;
        const char* clip;
        bool playing;
        float volume;
    } moments[] = {
        {0.5, kHomeMusic, true, 0.5f},
        {1.0, kHomeMusic, false, 0.f},
        {1.5, kHomeMusic, false, 0.f},
        {2.0, "sounds/music_level.ogg", true, 0.f},
        {2.5, "sounds/music_level.ogg", true, 0.5f},
        {3.0, "sounds/music_level.ogg", true, 1.f},
    };
    double now = 0;
    for (const auto& m : moments) {
        // Runs only the distance from the previous moment: from 0.5 to 1.0 is half a second, or
        // eight frames.
        w.Run(m.at - now);
        now = m.at;
        EXPECT_EQ(w.Music().Clip()->Name(), m.clip) << m.at;
        EXPECT_EQ(w.Music().IsPlaying(), m.playing) << m.at;
        EXPECT_NEAR(w.Music().Volume(), m.volume, 1e-4) << m.at;
    }
}

// A stop must also cancel the start that a switch has pending, not only the clip that plays now.
TEST(SoundManager, StoppingTheMusicDuringASwitchKeepsItStopped) {
    test_support::TempPack data;
    SoundWorld w(data.Root());
    w.Player().SwitchBackgroundMusic(10001);
    // Lands inside the silence, which lasts from 1.0 to 2.0 s after the switch.
    w.Run(1.5);
    w.Player().StopBackgroundMusic();  // the player turns music off in the second of silence
    // Goes on to 4.5 s, well past the 2.0 s at which the new music would have started.
    w.Run(3);
    EXPECT_FALSE(w.Music().IsPlaying());
    // The one request is the home music from start-up.
    EXPECT_EQ(w.Requests(AudioRequestKind::Play, true).size(), 1u) << "the new music never started";
}

// Subscribers from before Init get the flag when it is raised; later ones get it replayed during
// the subscribe call, followed by completion. Both hear it exactly once.
TEST(SoundManager, TheInitFlagIsHeardOnceEarlyOrLate) {
    test_support::TempPack data;
    // Sounds are held back so that the first subscription can come before Init.
    SoundWorld w(data.Root(), {}, /*startSounds=*/false);
    std::vector<bool> early, late;
    SoundManager::OnInitFinish().Subscribe([&](bool v) { early.push_back(v); });
    EXPECT_TRUE(early.empty()) << "nothing before Init";
    w.StartSounds();
    EXPECT_EQ(early, std::vector<bool>{true});
    bool lateCompleted = false;
    SoundManager::OnInitFinish().Subscribe([&](bool v) { late.push_back(v); }, nullptr,
                                           [&] { lateCompleted = true; });
    EXPECT_EQ(late, std::vector<bool>{true});
    EXPECT_TRUE(lateCompleted);
    EXPECT_EQ(SoundManager::Instance(), w.sounds.get());
}

// Two independent holds, the background and a full-screen ad, each bring the volume to 0. It
// returns only when both are gone, and the music keeps playing underneath.
TEST(SoundManager, MusicIsHeldSilentInTheBackgroundAndDuringFullScreenAds) {
    test_support::TempPack data;
    SoundWorld w(data.Root(), {.musicVolume = 0.8f});
    w.Run(1);
    auto& platform = engine::Platform::Current();
    // One event for each step, applied on top of the state the earlier steps left. The -1 values
    // matter in the overlap: closing the ad must leave the background hold in place.
    struct Step {
        const char* what;
        int background;  // -1 unchanged, 0 back, 1 away
        int ad;          // -1 unchanged, 0 closed, 1 showing
        float volumeAfterASecond;
    } steps[] = {
        {"the game goes to the background", 1, -1, 0.f},
        {"it comes back", 0, -1, 0.8f},
        {"an ad shows", -1, 1, 0.f},
        {"the game goes away during the ad", 1, -1, 0.f},
        {"the ad closes while still away", -1, 0, 0.f},
        {"back again", 0, -1, 0.8f},
    };
    for (const auto& s : steps) {
        if (s.background >= 0) platform.NotifyPause(s.background == 1);
        if (s.ad >= 0) SoundManager::SetFullScreenAdShowing(s.ad == 1);
        // Gives the volume a second to settle before it is read.
        w.Run(1);
        EXPECT_NEAR(w.Music().Volume(), s.volumeAfterASecond, 1e-4) << s.what;
        EXPECT_TRUE(w.Music().IsPlaying()) << s.what << ": held, not stopped";
    }
    // A hold never starts music the player switched off.
    w.Player().StopBackgroundMusic();
    // Taking a hold and releasing it restores volume, so this checks that the release does not
    // also restart a stopped channel.
    SoundManager::SetFullScreenAdShowing(true);
    SoundManager::SetFullScreenAdShowing(false);
    w.Run(1);
    EXPECT_FALSE(w.Music().IsPlaying());
}

// The inner scope ends the first world before a second one starts on the same folder, so the
// values have to outlive the world that set them.
TEST(SoundManager, VolumesAreSavedAtOnceAndReadAtTheNextStart) {
    test_support::TempPack data;
    {
        SoundWorld w(data.Root());
        EXPECT_FLOAT_EQ(w.sounds->EffectSoundVolume(), 1.f) << "the default";
        w.sounds->SetEffectSoundVolume(0.25f);
        w.sounds->SetBackgroundMusicVolume(1.5f);  // out of range: kept to the scale
        w.Frame();
    }
    SoundWorld again(data.Root());
    EXPECT_FLOAT_EQ(again.sounds->EffectSoundVolume(), 0.25f);
    EXPECT_FLOAT_EQ(again.sounds->BackgroundMusicVolume(), 1.f);
}

// An id without a clip yields null from the lookup, and playing or switching to it must leave no
// request and no source behind.
TEST(SoundManager, AnUnknownIdPlaysNothing) {
    test_support::TempPack data;
    SoundWorld w(data.Root(), {.music = false});
    EXPECT_EQ(w.sounds->getClipFromId(424242), nullptr);
    w.sounds->PlaySoundEffect(424242, false);
    w.Player().SwitchBackgroundMusic(424242);
    // As long as a whole switch, so a start that came late, after the fade and the silence, would
    // be caught too.
    w.Run(3);
    EXPECT_TRUE(w.Requests(AudioRequestKind::Play, false).empty());
    EXPECT_TRUE(w.Requests(AudioRequestKind::Play, true).empty());
    EXPECT_FALSE(w.Music().IsPlaying());
    EXPECT_TRUE(w.Player()._sourceList().empty());
}

}  // namespace
