/*
 * Exercises sound loading, effect channels, the music channel and the AudioSource component
 * against SDL drivers that need no hardware. Two clocks are involved: fades and silent sounds
 * follow game time, which World::Run steps, while audible sounds end in real time, which WaitReal
 * waits for. The SDL driver comes from the environment, so it must be chosen before a World is
 * built. Tests that observe requests declare their record before the World, because shutting down
 * can still report stops. The last tests read back the raw output and check errors in content
 * files.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/music_channel.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/template_builder.h"

using namespace engine;
using namespace engine::audio;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// A sixteenth of a second is exact in binary, so adding up steps gives no rounding error and a
// fade's end can be compared with exactly 1.0.
constexpr double kStep = 1.0 / 16.0;

// Headless sound is SDL's dummy driver. The harness means to set it, but only the first
// entry of its environment list reaches a test, so it is chosen here as well (a driver
// set from outside wins).
const bool kDummyAudioDriver = [] { return setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/0) == 0; }();

// A mono 16-bit sine tone, written the way a WAV file lays it out.
void WriteToneWav(const fs::path& path, double seconds, double hz = 440.0, double amplitude = 0.6) {
    const int rate = 22050;
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    // Binary mode keeps the stream from translating bytes that happen to look like line ends.
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data header make 36, plus two bytes a sample. A 0.1 s tone has 2205 samples,
    // so the field holds 4446.
    u32(36 + frames * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    // Bytes per second, then bytes per sample frame and bits per sample: one channel of 16 bits is
    // 2 bytes a frame, hence 44100 bytes a second.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double s = amplitude * std::sin(2.0 * 3.14159265358979 * hz * i / rate);
        // Converting through int16 first keeps the sign of negative samples; the unsigned step
        // only passes the same bits to the writer. With amplitude 0.6 the peak is about 19660.
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(s * 32767)));
    }
}

fs::path Fixture(const char* name) {
    return fs::path(SLEUTH_TEST_SOURCE_DIR) / "tests/engine/audio/fixtures" / name;
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // The old value is copied into a string because the pointer from getenv may not survive
        // the setenv below. An empty optional means the variable was not set, which is not the
        // same as set to an empty text.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    // Only the pointer is kept for the destructor, so the name must outlive the object; string
    // literals do.
    const char* name_;
    std::optional<std::string> old_;
};

// A content folder with sounds, removed afterwards.
class SoundFolder {
  public:
    // The folder name depends only on the process, so no two of these objects should be alive at
    // once: the first to go would delete the other's files.
    SoundFolder() : root_(fs::temp_directory_path() / ("sleuth-sounds-" + std::to_string(::getpid()))) {
        fs::create_directories(root_ / "sounds");
        WriteToneWav(root_ / "sounds" / "click.wav", 0.1);
        WriteToneWav(root_ / "sounds" / "long.wav", 0.6, 330.0);
        fs::copy_file(Fixture("tone.ogg"), root_ / "sounds" / "tone.ogg",
                      fs::copy_options::overwrite_existing);
        // This one has a sound's extension but not its content, and notes.txt below has the wrong
        // extension, so the two refusals can be told apart.
        std::ofstream(root_ / "sounds" / "fake.ogg") << "not a sound at all";
        std::ofstream(root_ / "sounds" / "notes.txt") << "la la";
    }
    ~SoundFolder() { fs::remove_all(root_); }
    std::string operator/(const char* name) const { return (root_ / name).string(); }
    const fs::path& Root() const { return root_; }

  private:
    fs::path root_;
};

// Owns a runtime whose time moves only through Run. Tests fetch AudioSystem::Current() after
// building one, and a new World gives each case a fresh start.
struct World {
    Runtime runtime{std::make_unique<FixedStepClock>(kStep)};
    void Run(double seconds) {
        // Rounding guards against losing a step to truncation; 0.5 s gives 8 steps. The clock is
        // advanced before each step, so the step already sees the new time.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) {
            static_cast<FixedStepClock&>(runtime.Clock()).Advance();
            runtime.Step();
        }
    }
};

// `name` is separate from the path: it is what audio requests report as their clip.
AudioClipRef Load(const std::string& path, const char* name) {
    std::string error;
    auto clip = AudioClip::FromFile(path, name, &error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

// Waits in real time (the mixer plays in real time) until `done` or a time-out.
template <class F>
bool WaitReal(F done, double seconds = 3.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the deadline, so something already true succeeds even when
    // the time is used up.
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

TEST(AudioClip, LoadsOggAndWavAndRefusesTheRest) {
    SoundFolder folder;
    World world;
    ASSERT_TRUE(AudioSystem::Current().IsOpen()) << "the dummy driver opens";
    struct ClipCase {
        const char* file;
        bool loads;
        float seconds;  // decoded length
    } cases[] = {
        {"sounds/click.wav", true, 0.1f},
        {"sounds/tone.ogg", true, 0.4f},
        {"sounds/fake.ogg", false, 0},
        {"sounds/missing.wav", false, 0},
    };
    for (const auto& c : cases) {
        std::string error;
        auto clip = AudioClip::FromFile(folder / c.file, c.file, &error);
        EXPECT_EQ(clip != nullptr, c.loads) << c.file << ": " << error;
        if (!clip) {
            EXPECT_FALSE(error.empty()) << c.file;
            // A refused file gives a null clip and an error text, and leaves nothing to decode or
            // measure.
            continue;
        }
        EXPECT_TRUE(clip->Decode()) << c.file;
        EXPECT_NEAR(clip->Duration(), c.seconds, 0.01f) << c.file;
    }
}

TEST(AudioClip, DecodesOnAWorkerThread) {
    SoundFolder folder;
    World world;
    ASSERT_TRUE(AudioSystem::Current().IsOpen());
    auto clip = Load(folder / "sounds/tone.ogg", "tone");
    bool decoded = false;
    std::thread worker([&] { decoded = clip->Decode(); });
    // Joining before `decoded` is read is what makes the plain bool sufficient: the worker's write
    // is complete by then.
    worker.join();
    EXPECT_TRUE(decoded);
    EXPECT_TRUE(clip->IsDecoded());
    EXPECT_TRUE(AudioSystem::Current().StartEffect(*clip, 1.f, false).channel >= 0);
}

// `sounds` tells whether the volume and mute settings together should make the source audible and
// so take a channel.
struct QuietCase {
    const char* name;
    float volume;
    bool mute;
    bool sounds;
};

TEST(AudioSource, ASilentOrMutedSoundTakesNoChannelButKeepsTime) {
    SoundFolder folder;
    const QuietCase cases[] = {
        {"audible", 0.5f, false, true},
        {"volume 0", 0.f, false, false},
        {"muted", 1.f, true, false},
    };
    for (const auto& c : cases) {
        std::vector<AudioRequest> seen;  // outlives the world, which reports its last stops
        World world;
        auto& sys = AudioSystem::Current();
        sys.Requests().Subscribe([&](const AudioRequest& r) { seen.push_back(r); });
        auto& src = world.runtime.GetScene().CreateRoot("Speaker").AddComponent<AudioSource>();
        src.SetClip(Load(folder / "sounds/long.wav", "sounds/long.wav"));
        src.SetVolume(c.volume);
        src.SetMute(c.mute);
        // Taken just before Play, so a silent sound can be shown to have added no channel to the
        // pool.
        const int channelsBefore = sys.ChannelCount();
        src.Play();
        EXPECT_EQ(src.IsSounding(), c.sounds) << c.name;
        EXPECT_EQ(sys.SoundingCount(), c.sounds ? 1 : 0) << c.name;
        if (!c.sounds) {
            EXPECT_EQ(sys.ChannelCount(), channelsBefore) << c.name << ": no channel was made";
        }
        EXPECT_TRUE(src.IsPlaying()) << c.name;
        // A silent Play is still reported, exactly once, with `audible` false.
        ASSERT_EQ(seen.size(), 1u) << c.name;
        EXPECT_EQ(seen[0].audible, c.sounds) << c.name;
        if (!c.sounds) {
            // A silent sound is timed by game time, so stepping suffices: at 0.5 s the 0.6 s sound
            // is still on, and at 0.75 s it is over.
            world.Run(0.5);
            EXPECT_TRUE(src.IsPlaying()) << c.name << ": a silent 0.6 s sound still plays at 0.5 s";
            world.Run(0.25);
            EXPECT_FALSE(src.IsPlaying()) << c.name << ": and is over after its length";
        }
    }
}

TEST(AudioSource, UnmutingASilentLoopMakesItAudible) {
    SoundFolder folder;
    World world;
    auto& src = world.runtime.GetScene().CreateRoot("Speaker").AddComponent<AudioSource>();
    src.SetClip(Load(folder / "sounds/click.wav", "click"));
    src.SetLoop(true);
    src.SetMute(true);
    src.Play();
    EXPECT_FALSE(src.IsSounding());
    // No frame runs between this and the check, so the sound has to start inside SetMute itself.
    src.SetMute(false);
    EXPECT_TRUE(src.IsSounding());
    src.gameObject().SetActive(false);
    EXPECT_FALSE(src.IsSounding()) << "disabling stops the sound";
    EXPECT_FALSE(src.IsPlaying());
}

TEST(AudioSystem, EffectChannelsAreMadeOnDemandAndReused) {
    SoundFolder folder;
    World world;
    auto& sys = AudioSystem::Current();
    auto click = Load(folder / "sounds/click.wav", "click");
    std::vector<Voice> voices;
    // The three are started back to back, well inside the 0.1 s a click lasts, so none can take
    // over another's channel.
    for (int i = 0; i < 3; ++i) voices.push_back(sys.StartEffect(*click, 1.f, false));
    EXPECT_EQ(sys.SoundingCount(), 3) << "three overlapping clicks, three channels";
    EXPECT_NE(voices[0].channel, voices[1].channel);
    EXPECT_NE(voices[1].channel, voices[2].channel);
    const int channels = sys.ChannelCount();
    // Effects end in the mixer, so only real time frees their channels; stepping the runtime is
    // not enough.
    ASSERT_TRUE(WaitReal([&] { return sys.SoundingCount() == 0; })) << "0.1 s clicks end";
    const Voice fourth = sys.StartEffect(*click, 1.f, false);
    EXPECT_EQ(fourth.channel, voices[0].channel) << "the first free channel is taken again";
    EXPECT_EQ(sys.ChannelCount(), channels);
    EXPECT_FALSE(sys.IsSounding(voices[0])) << "an old voice does not own the reused channel";
    // The first and fourth voice hold the same channel number. A voice must therefore stand for
    // one started sound and not for a channel, or this call would cut off the new click.
    sys.StopVoice(voices[0]);
    EXPECT_TRUE(sys.IsSounding(fourth)) << "stopping through the old voice leaves the new sound alone";
}

TEST(AudioSystem, EveryRequestIsReportedToTheObserver) {
    SoundFolder folder;
    std::vector<AudioRequest> seen;
    World world;
    auto& sys = AudioSystem::Current();
    sys.Requests().Subscribe([&](const AudioRequest& r) { seen.push_back(r); });
    auto& src = world.runtime.GetScene().CreateRoot("Speaker").AddComponent<AudioSource>();
    src.SetClip(Load(folder / "sounds/click.wav", "sounds/click.wav"));
    src.SetVolume(0.7f);
    src.Play();
    src.Stop();
    auto tone = Load(folder / "sounds/tone.ogg", "sounds/tone.ogg");
    sys.Music().Play(tone, 0.f);
    // A fade is reported at once as a single Volume request carrying its target, 0.8. No frame
    // runs before Stop, so the actual volume is still 0: the request is not audible, and Stop
    // reports volume 0.
    sys.Music().FadeTo(0.8f, 1.f);
    sys.Music().Stop();

    struct Expected {
        AudioRequestKind kind;
        bool music;
        const char* clip;
        float volume;
        bool loop;
        bool audible;
    } expected[] = {
        {AudioRequestKind::Play, false, "sounds/click.wav", 0.7f, false, true},
        {AudioRequestKind::Stop, false, "sounds/click.wav", 0.7f, false, false},
        {AudioRequestKind::Play, true, "sounds/tone.ogg", 0.f, true, false},
        {AudioRequestKind::Volume, true, "sounds/tone.ogg", 0.8f, true, false},
        {AudioRequestKind::Stop, true, "sounds/tone.ogg", 0.f, true, false},
    };
    // The sizes must match first, because the loop uses the same index for both lists.
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].kind, expected[i].kind) << i;
        EXPECT_EQ(seen[i].music, expected[i].music) << i;
        EXPECT_EQ(seen[i].clip, expected[i].clip) << i;
        EXPECT_NEAR(seen[i].volume, expected[i].volume, 1e-6f) << i;
        EXPECT_EQ(seen[i].loop, expected[i].loop) << i;
        EXPECT_EQ(seen[i].audible, expected[i].audible) << i;
    }
}

TEST(MusicChannel, FadesFollowGameTimeAndSilentMusicStartsWhenItRises) {
    SoundFolder folder;
    World world;
    auto& music = AudioSystem::Current().Music();
    auto tone = Load(folder / "sounds/tone.ogg", "tone");
    music.Play(tone, 0.f);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FALSE(music.IsSounding()) << "music at volume 0 takes nothing";
    // A negative time stands for "not called yet", as game time starts at 0.
    double doneAt = -1;
    music.FadeTo(1.f, 1.f, [&] { doneAt = world.runtime.Frame().time; });
    // One step lifts the volume from 0 to 1/16, which is enough for the music to take its channel.
    world.Run(kStep);
    EXPECT_TRUE(music.IsSounding());
    // The first step is already spent, so 7 more make 8 of the fade's 16 and the volume is 0.5.
    world.Run(0.5 - kStep);
    EXPECT_NEAR(music.Volume(), 0.5f, 1e-5f);
    world.Run(0.5);
    EXPECT_DOUBLE_EQ(doneAt, 1.0);
    EXPECT_FALSE(music.IsFading());

    // Switching: fade out, then the new clip after a second of silence.
    auto click = Load(folder / "sounds/click.wav", "click");
    // The new clip is started inside the fade's own end callback, so the channel must allow Play
    // while it is finishing a fade. It begins at volume 0 and stays silent until SetVolume raises
    // it.
    music.FadeTo(0.f, 1.f, [&] { music.Play(click, 0.f); });
    world.Run(1.0);
    EXPECT_EQ(music.Clip(), click);
    music.SetVolume(0.4f);
    EXPECT_TRUE(music.IsSounding());
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_FALSE(music.IsSounding());
    // Stop must leave the clip remembered and the volume above 0, otherwise Restart could not
    // sound.
    music.Restart();
    EXPECT_TRUE(music.IsSounding()) << "the last clip again from its start";
}

TEST(AudioSystem, WithoutADeviceEverythingWorksSilentlyAndSaysSoOnce) {
    SoundFolder folder;
    // Both this and the log capture come before the World, since the device is opened, and its
    // failure logged, while the World is built.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture log;
    int reports = 0;
    World world;
    auto& sys = AudioSystem::Current();
    EXPECT_FALSE(sys.IsOpen());
    // Loading a clip must succeed without an open device, so that content still loads on a machine
    // without sound.
    auto clip = Load(folder / "sounds/click.wav", "click");
    auto& src = world.runtime.GetScene().CreateRoot("Speaker").AddComponent<AudioSource>();
    src.SetClip(clip);
    src.SetLoop(true);
    sys.Requests().Subscribe([&](const AudioRequest&) { ++reports; });
    // Three plays here and one for the music make the 4 reports expected below: starting a silent
    // source again adds no Stop of its own.
    for (int i = 0; i < 3; ++i) src.Play();
    sys.Music().Play(clip);
    // Half a second is several times the length of the click, so only looping can keep the source
    // playing.
    world.Run(0.5);
    EXPECT_TRUE(src.IsPlaying()) << "a loop plays on, silently";
    EXPECT_FALSE(src.IsSounding());
    EXPECT_FALSE(sys.Music().IsSounding());
    EXPECT_EQ(reports, 4) << "requests are still reported";
    EXPECT_EQ(log.Count("sound is off"), 1);
}

// ---- something really reaches the output ----

// Plays through SDL's disk driver and returns the loudest sample it wrote.
int LoudestSampleWritten(const std::function<AudioClipRef(AudioSystem&)>& play) {
    const fs::path out =
        fs::temp_directory_path() / ("sleuth-disk-audio-" + std::to_string(::getpid()) + ".raw");
    // Output left by an earlier run must not be mistaken for this one's.
    fs::remove(out);
    {
        // The driver and its file name have to be in place before the World opens the device. All
        // three live in this block, so the device closes before the old values return.
        ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        ScopedEnv file("SDL_DISKAUDIOFILE", out.string());
        World world;
        auto& sys = AudioSystem::Current();
        EXPECT_TRUE(sys.IsOpen());
        // Holding the clip here keeps its sound data alive through the sleep; an effect is started
        // from a plain reference.
        const AudioClipRef playing = play(sys);
        // The disk driver mixes in real time: give it the sound's length and a margin.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }  // closing the device flushes the file
    std::ifstream in(out, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(out);
    // An empty file would give a loudest sample of 0 and let the silent cases pass without proving
    // anything.
    EXPECT_GT(bytes.size(), 44100u) << "the driver wrote its output";
    int loudest = 0;
    // The bytes are read as 16-bit samples in pairs; the bound leaves out an odd byte at the end.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::int16_t s;
        // Copying the bytes avoids reading an int16 through a char pointer that may not be aligned
        // for it.
        std::memcpy(&s, &bytes[i], 2);
        // Widening to int first lets the lowest sample, -32768, have an absolute value.
        loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    }
    return loudest;
}

TEST(AudioOutput, PlayedSoundsReachTheOutputAndSilentOnesDoNot) {
    SoundFolder folder;
    // Each case returns the clip it plays, kept alive while it sounds.
    struct OutputCase {
        const char* name;
        std::function<AudioClipRef(AudioSystem&, const SoundFolder&)> play;
        bool audible;
    } cases[] = {
        {"nothing played", [](AudioSystem&, const SoundFolder&) { return AudioClipRef(); }, false},
        {"an effect",
         [](AudioSystem& s, const SoundFolder& f) {
             auto clip = Load(f / "sounds/click.wav", "click");
             s.StartEffect(*clip, 1.f, false);
             return clip;
         },
         true},
        {"an effect at volume 0",
         [](AudioSystem& s, const SoundFolder& f) {
             auto clip = Load(f / "sounds/click.wav", "click");
             s.StartEffect(*clip, 0.f, false);
             return clip;
         },
         false},
        {"music",
         [](AudioSystem& s, const SoundFolder& f) {
             auto clip = Load(f / "sounds/tone.ogg", "tone");
             s.Music().Play(clip, 1.f);
             return clip;
         },
         true},
    };
    for (const auto& c : cases) {
        // Every case gets its own device and output file, so a loud case cannot leak into a silent
        // one. Silence is held to exactly 0, while an audible sound only has to pass a threshold
        // well below its peak.
        const int loudest = LoudestSampleWritten([&](AudioSystem& s) { return c.play(s, folder); });
        if (c.audible) {
            EXPECT_GT(loudest, 8000) << c.name;  // a 0.6 tone mixes to about 19 660
        } else {
            EXPECT_EQ(loudest, 0) << c.name;
        }
    }
}

// ---- content ----

TEST(AudioContent, SourcesAndSoundFilesAreCheckedAtLoad) {
    SoundFolder folder;
    World world;
    resources::ComponentRegistry registry;
    RegisterAudioComponents(registry);
    resources::BuildOptions options;
    // The options point at the registry, so it is declared first and outlives them.
    options.registry = &registry;

    {
        resources::ReadContext ctx(folder.Root().string());
        const json t = json::parse(R"({"name": "Speaker", "components": [
            {"type": "AudioSource", "clip": "sounds/tone.ogg", "volume": 0.25, "loop": true, "playOnAwake": true}]})");
        GameObject* o =
            resources::InstantiateTemplate(t, resources::JsonPath("ui/speaker.json"), ctx,
                                           world.runtime.GetScene().CreateRoot("UiRoot"), options);
        ASSERT_NE(o, nullptr) << ctx.AllErrors();
        auto* src = o->GetComponent<AudioSource>();
        EXPECT_EQ(src->Clip()->Name(), "sounds/tone.ogg");
        EXPECT_FLOAT_EQ(src->Volume(), 0.25f);
        EXPECT_TRUE(src->Loop());
        EXPECT_TRUE(src->IsSounding()) << "played when it became active";
        // The same file named twice is one clip.
        resources::ReadContext again(folder.Root().string());
        AudioClipRef other;
        ReadValue(json("sounds/tone.ogg"), resources::JsonPath("x.json"), again, other);
        EXPECT_EQ(other, src->Clip());
    }

    // Each case has a single reason to fail. The path that leaves the content folder ends in .wav,
    // for example, so its extension cannot be what gets it refused.
    struct BadCase {
        const char* name;
        const char* component;
        const char* error;
    } cases[] = {
        {"not a sound file name", R"({"type": "AudioSource", "clip": "sounds/notes.txt"})",
         "/components/0/clip: a sound is an .ogg or .wav file"},
        {"a file that is no sound", R"({"type": "AudioSource", "clip": "sounds/fake.ogg"})",
         "/components/0/clip: 'sounds/fake.ogg' is neither an OGG nor a WAV sound"},
        {"a missing file", R"({"type": "AudioSource", "clip": "sounds/none.ogg"})", "/components/0/clip"},
        {"outside the content", R"({"type": "AudioSource", "clip": "../../../etc/passwd.wav"})",
         "/components/0/clip"},
        {"a volume above 1", R"({"type": "AudioSource", "volume": 2})",
         "/components/0/volume: a volume goes from 0 to 1"},
        {"a typo", R"({"type": "AudioSource", "lop": true})", "/components/0/lop: unknown field"},
    };
    for (const auto& c : cases) {
        resources::ReadContext ctx(folder.Root().string());
        const json t = {{"name", "P"}, {"components", json::array({json::parse(c.component)})}};
        resources::BuildTemplate(t, resources::JsonPath("ui/speaker.json"), ctx, options);
        ASSERT_FALSE(ctx.Ok()) << c.name;
        EXPECT_NE(ctx.AllErrors().find(c.error), std::string::npos) << c.name << ": " << ctx.AllErrors();
        // The table entries hold only the path inside the document, so the file name is checked
        // separately.
        EXPECT_NE(ctx.AllErrors().find("ui/speaker.json"), std::string::npos) << c.name;
    }
}

}  // namespace
