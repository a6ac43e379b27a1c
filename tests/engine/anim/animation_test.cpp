/*
 * Plays keyframe clips on a small object tree under a virtual clock and checks the poses, end
 * signals and load errors. The Clips tests build clips from JSON text and drive an Animation by
 * hand: they choose a state's time and speed, start it, run the clock and read the object's
 * transform. The ClipContent tests go through templates and clip files in a temporary folder
 * instead. Both fixtures register the test property bindings in a global table before any clip is
 * read, and clear it afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "../tween/motion_test_support.h"
#include "engine/anim/animation.h"
#include "engine/core/log.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/template_builder.h"

using namespace engine;
using namespace engine::anim;
using engine::resources::JsonPath;
using engine::resources::ReadContext;
using motion_test::VirtualClock;
using nlohmann::json;

namespace {

// x 0→10, scale y 1→3, rotation 0→90 on the object; the card's group alpha 1→0.
const char* kSlide = R"({
  "name": "slide", "length": 1, "wrapMode": "Once",
  "curves": [
    {"property": "localPosition.x", "keys": [[0, 0], [1, 10]]},
    {"property": "localScale.y", "keys": [[0, 1], [1, 3]]},
    {"property": "localRotation.z", "keys": [[0, 0], [1, 90]]},
    {"path": "Card", "component": "Group", "property": "alpha", "keys": [[0, 1], [1, 0]]},
    {"path": "Card/Hint", "property": "active", "keys": [[0, 1], [0.5, 0], [0.75, 1]]}
  ]})";

// Builds Panel with Card and Card/Hint below it, the paths that kSlide's curves name. The objects
// belong to the scene behind `clock`; the raw pointers are only shortcuts to them.
class Clips : public ::testing::Test {
  protected:
    void SetUp() override {
        motion_test::RegisterTestBindings();
        root = &clock.Root("Panel");
        card = &root->AddChild("Card");
        group = &card->AddComponent<motion_test::Group>();
        hint = &card->AddChild("Hint");
        anim = &root->AddComponent<Animation>();
        // Automatic play is switched off so that a test decides when the clip starts and can first
        // change its time or speed.
        anim->SetPlayAutomatically(false);
        anim->AddClip(Clip(kSlide));
    }
    // The bindings table is global to the process, so what one test registered must not reach the
    // next.
    void TearDown() override { tween::PropertyBindings::Global().Clear(); }

    // Parses a clip and hands back a separate copy, so that setting the wrap mode does not alter
    // the object ReadValue produced. Passing Once, the default, leaves the mode given in the JSON
    // as it is.
    static ClipRef Clip(const char* text, WrapMode wrap = WrapMode::Once) {
        ReadContext ctx;
        ClipRef clip;
        EXPECT_TRUE(ReadValue(json::parse(text), JsonPath("anim/test.json"), ctx, clip)) << ctx.AllErrors();
        auto copy = std::make_shared<AnimationClip>(*clip);
        if (wrap != WrapMode::Once) copy->wrapMode = wrap;
        return copy;
    }
    float X() const { return root->LocalPosition().x; }

    VirtualClock clock;
    GameObject* root = nullptr;
    GameObject* card = nullptr;
    GameObject* hint = nullptr;
    motion_test::Group* group = nullptr;
    Animation* anim = nullptr;
};

TEST_F(Clips, PlayFromStartSamplesEveryCurveAndStopsAtTheEnd) {
    std::vector<std::string> ended;
    // The end is watched both through the single callback and through the stream, as each must
    // report it once.
    anim->SetOnClipEnd([&](const std::string& n) { ended.push_back(n); });
    int streamEnds = 0;
    anim->ClipEnded().Subscribe([&](const std::string&) { ++streamEnds; });
    ASSERT_TRUE(anim->PlayFromStart("slide"));
    EXPECT_EQ(X(), 0.f) << "the first pose shows at once";
    // Every curve of kSlide lasts one second, so halfway gives x 5, scale y 2, rotation 45 and
    // alpha 0.5.
    clock.Run(0.5);
    EXPECT_NEAR(X(), 5.f, 1e-4f);
    EXPECT_NEAR(root->LocalScale().y, 2.f, 1e-4f);
    EXPECT_NEAR(root->LocalRotation(), 45.f, 1e-3f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    EXPECT_FALSE(hint->ActiveSelf()) << "the step curve turned it off at 0.5";
    EXPECT_NEAR(anim->State("slide")->NormalizedTime(), 0.5f, 1e-5f);
    clock.Run(0.25);
    EXPECT_TRUE(hint->ActiveSelf()) << "and on again at 0.75";
    clock.Run(0.25);
    EXPECT_FLOAT_EQ(X(), 10.f);
    EXPECT_FLOAT_EQ(group->alpha, 0.f);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(anim->State("slide")->Time(), 0.f) << "a stopped state stands at its start";
    EXPECT_EQ(ended, std::vector<std::string>{"slide"});
    EXPECT_EQ(streamEnds, 1);
    clock.Run(0.5);
    EXPECT_FLOAT_EQ(X(), 10.f) << "the last pose stays";
}

// Each sample pairs a time in seconds since the start with the x expected then. `ends` counts end
// signals, which differs from `playingAfter`: ClampForever signals its end once and yet goes on
// playing.
struct WrapCase {
    const char* name;
    WrapMode wrap;
    std::vector<std::pair<double, float>> samples;
    bool playingAfter;
    int ends;
};

TEST_F(Clips, WrapModes) {
    // At 1.25 s a loop is 0.25 into its second pass, so x is 2.5, while ping-pong is on its way
    // back at 0.75, so x is 7.5. At 2.0 s ping-pong is at the start again and turns forward.
    const WrapCase cases[] = {
        {"loop starts again", WrapMode::Loop, {{0.5, 5.f}, {1.25, 2.5f}, {3.5, 5.f}}, true, 0},
        {"ping-pong runs back",
         WrapMode::PingPong,
         {{0.5, 5.f}, {1.25, 7.5f}, {2.0, 0.f}, {2.25, 2.5f}},
         true,
         0},
        {"clamp forever holds the end",
         WrapMode::ClampForever,
         {{0.5, 5.f}, {1.0, 10.f}, {3.0, 10.f}},
         true,
         1},
        {"once stops", WrapMode::Once, {{0.5, 5.f}, {2.0, 10.f}}, false, 1},
    };
    for (const auto& c : cases) {
        // Each case has its own object, so the pose and state left by one mode cannot affect the
        // next.
        auto& o = clock.Root(c.name);
        auto& a = o.AddComponent<Animation>();
        a.SetPlayAutomatically(false);
        a.AddClip(Clip(kSlide, c.wrap));
        int ends = 0;
        a.ClipEnded().Subscribe([&](const std::string&) { ++ends; });
        a.PlayFromStart("slide");
        double now = 0;
        for (auto [at, x] : c.samples) {
            // Sample times count from the start of the clip but Run takes a duration, so only the
            // difference is run.
            clock.Run(at - now);
            now = at;
            EXPECT_NEAR(o.LocalPosition().x, x, 1e-4f) << c.name << " at " << at;
        }
        EXPECT_EQ(a.IsPlaying(), c.playingAfter) << c.name;
        EXPECT_EQ(ends, c.ends) << c.name;
    }
}

TEST_F(Clips, PlayBackwardsRunsFromTheEndToTheStart) {
    bool ended = false;
    // Only the completion callback, the third one, is given: the test cares that the wait
    // finishes, not about values.
    anim->WhenClipEnds("slide").Subscribe(nullptr, nullptr, [&] { ended = true; });
    anim->PlayBackwards("slide");
    EXPECT_FLOAT_EQ(X(), 10.f);
    EXPECT_FLOAT_EQ(anim->State("slide")->Speed(), -1.f);
    clock.Run(0.25);
    EXPECT_NEAR(X(), 7.5f, 1e-4f);
    clock.Run(0.75);
    EXPECT_FLOAT_EQ(X(), 0.f);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_TRUE(ended);
}

TEST_F(Clips, AStoppedStateWithNegativeSpeedPlaysBackFromTheEnd) {
    // A closing that only turns the speed round: the clip runs back from its end.
    AnimationState* s = anim->State("slide");
    anim->PlayFromStart("slide");
    clock.Run(1.0);
    ASSERT_FALSE(anim->IsPlaying());
    // The finished state stands at time 0, where a backward run would have nothing left to play.
    // Play therefore moves it to the end first: x is 10 at once and 7.5 after 0.25 s.
    s->SetSpeed(-1.f);
    anim->Play("slide");
    EXPECT_FLOAT_EQ(X(), 10.f);
    clock.Run(0.25);
    EXPECT_NEAR(X(), 7.5f, 1e-4f);
    // A time set before playing is kept.
    anim->Stop();
    // The speed is still -1, so a jump to the end would show 10. Seeing 5 proves that a time other
    // than the start is respected.
    s->SetNormalizedTime(0.5f);
    anim->Play("slide");
    EXPECT_NEAR(X(), 5.f, 1e-4f);
}

TEST_F(Clips, AFrozenStateShowsItsTimeAndMovesOnlyWhenTold) {
    AnimationState* s = anim->State("slide");
    // The clip lasts one second, so normalized time and seconds agree, and time 0.3 gives x 3.
    s->SetNormalizedTime(0.3f);
    s->SetSpeed(0.f);
    anim->Play("slide");
    EXPECT_NEAR(X(), 3.f, 1e-4f);
    clock.Run(1.0);
    EXPECT_NEAR(X(), 3.f, 1e-4f) << "speed 0 freezes";
    EXPECT_TRUE(anim->IsPlaying());
    s->SetNormalizedTime(0.8f);
    clock.Frame();
    EXPECT_NEAR(X(), 8.f, 1e-4f) << "a new time shows on the next frame";
    s->SetNormalizedTime(0.1f);
    anim->Play("slide");
    EXPECT_NEAR(X(), 1.f, 1e-4f) << "or at once through Play";
    // Playback continues from the time set last: 0.1 plus half a second is 0.6, so x is 6.
    s->SetSpeed(1.f);
    clock.Run(0.5);
    EXPECT_NEAR(X(), 6.f, 1e-4f) << "and plays on from there";
}

TEST_F(Clips, SampleShowsAPoseWithoutPlaying) {
    // Sample writes the pose directly and leaves the state stopped, so running the clock
    // afterwards must not move the object.
    ASSERT_TRUE(anim->Sample("slide", 0.25f));
    EXPECT_NEAR(X(), 2.5f, 1e-4f);
    EXPECT_FALSE(anim->IsPlaying());
    clock.Run(0.5);
    EXPECT_NEAR(X(), 2.5f, 1e-4f);
}

TEST_F(Clips, PlayingOneClipStopsTheOthersAndUnknownClipsAreRefused) {
    // This clip touches only y. That makes it visible that stopping "slide" leaves x at 5 and does
    // not put it back to 0.
    anim->AddClip(
        Clip(R"({"name": "up", "curves": [{"property": "localPosition.y", "keys": [[0, 0], [1, 4]]}]})"));
    anim->PlayFromStart("slide");
    clock.Run(0.5);
    anim->PlayFromStart("up");
    EXPECT_FALSE(anim->IsPlaying("slide"));
    EXPECT_EQ(anim->State("slide")->Time(), 0.f);
    clock.Run(0.5);
    EXPECT_NEAR(X(), 5.f, 1e-4f) << "the stopped clip's pose stays";
    EXPECT_NEAR(root->LocalPosition().y, 2.f, 1e-4f);
    LogCapture log;
    EXPECT_FALSE(anim->Play("fly"));
    EXPECT_TRUE(log.Contains("has no clip 'fly'"));
    EXPECT_EQ(anim->State("fly"), nullptr);
}

TEST_F(Clips, ACurveOnAMissingObjectIsSkippedAndTheRestPlays) {
    // Card goes before the first play, so its curves find no target when they are bound. The log
    // has to name both the missing path and the object it was looked up from.
    DestroyImmediate(card);
    LogCapture log;
    anim->PlayFromStart("slide");
    clock.Run(0.5);
    EXPECT_NEAR(X(), 5.f, 1e-4f);
    EXPECT_TRUE(log.Contains("animates 'Card', which is not below 'Panel'"));
}

TEST_F(Clips, DestroyingTheAnimationEndsItsStreams) {
    bool completed = false;
    anim->WhenClipEnds("slide").Subscribe(nullptr, nullptr, [&] { completed = true; });
    anim->PlayFromStart("slide");
    // The clip has only just started, so the completion has to come from the destruction and not
    // from the clip's end.
    Destroy(root);
    clock.Frame();
    EXPECT_TRUE(completed) << "a waiter is never left hanging";
}

// ---- content ----

class ClipContent : public ::testing::Test {
  protected:
    void SetUp() override {
        motion_test::RegisterTestBindings();
        RegisterAnimComponents(registry);
        registry.Register<motion_test::Group>("Group");
        // The options keep only a pointer, so the registry has to live as long as they do; the
        // fixture owns both.
        options.registry = &registry;
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        root = std::filesystem::temp_directory_path() / ("sleuth-clips-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "anim");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before any test reads it.
        std::ofstream(root / "anim" / "card_enter.json") << R"({"name": "card_enter", "length": 0.5,
            "curves": [{"property": "localScale.x", "keys": [[0, 0], [0.5, 1]]}]})";
        std::ofstream(root / "anim" / "broken.json") << "{ not json";
    }
    void TearDown() override {
        std::filesystem::remove_all(root);
        tween::PropertyBindings::Global().Clear();
    }
    // Clip file names are resolved below the temporary folder. A fresh context also starts without
    // the errors of an earlier read.
    ReadContext Context() const { return ReadContext(root.string()); }

    VirtualClock clock;
    resources::ComponentRegistry registry;
    resources::BuildOptions options;
    std::filesystem::path root;
};

TEST_F(ClipContent, AnAnimationReadsClipsInPlaceAndFromFilesAndPlaysItsDefault) {
    const json t = json::parse(R"({"name": "Card", "components": [{"type": "Animation",
        "clips": ["anim/card_enter.json",
                  {"name": "leave", "curves": [{"property": "localPosition.y", "keys": [[0, 0], [1, -5]]}]}],
        "playAutomatically": true}]})");
    ReadContext ctx = Context();
    GameObject* card =
        resources::InstantiateTemplate(t, JsonPath("ui/card.json"), ctx, clock.Root("UiRoot"), options);
    ASSERT_NE(card, nullptr) << ctx.AllErrors();
    auto* a = card->GetComponent<Animation>();
    ASSERT_EQ(a->Clips().size(), 2u);
    EXPECT_EQ(a->DefaultClip(), "card_enter") << "the first clip unless one is named";
    EXPECT_FLOAT_EQ(a->State("card_enter")->Length(), 0.5f);
    EXPECT_FLOAT_EQ(a->State("leave")->Length(), 1.f) << "a clip without a length lasts to its last key";
    EXPECT_TRUE(a->IsPlaying("card_enter")) << "played when the object became active";
    // A quarter of a second is half of this 0.5 s clip, so the scale has gone from 0 to 0.5.
    clock.Run(0.25);
    EXPECT_NEAR(card->LocalScale().x, 0.5f, 1e-4f);

    // The same file read again is shared, not parsed twice.
    ReadContext again = Context();
    // Comparing the pointers, not the contents, is what shows that both reads gave the same clip
    // object.
    ClipRef first, second;
    ReadValue(json("anim/card_enter.json"), JsonPath("x.json"), again, first);
    ReadValue(json("anim/card_enter.json"), JsonPath("x.json"), again, second);
    EXPECT_EQ(first.get(), second.get());
}

TEST_F(ClipContent, EveryBadFieldIsReportedWithItsFileAndPath) {
    // `error` need only occur somewhere in the collected text. Most cases therefore give just the
    // tail of the path and the message, and the file cases without a message check only where the
    // error is placed.
    struct BadCase {
        const char* name;
        const char* component;
        const char* error;
    } cases[] = {
        {"no clips", R"({"type": "Animation"})", "ui/card.json: /components/0/clips: missing field"},
        {"a clip without a name", R"({"type": "Animation", "clips": [{"curves": []}]})",
         "/components/0/clips/0/name: missing field"},
        {"an unknown object property",
         R"({"type": "Animation", "clips": [{"name": "a", "curves": [{"property": "size", "keys": [[0, 0], [1, 1]]}]}]})",
         "/clips/0/curves/0/property: unknown property 'size'"},
        {"an unknown bound property",
         R"({"type": "Animation", "clips": [{"name": "a", "curves": [{"component": "Group", "property": "glow", "keys": [[0, 0], [1, 1]]}]}]})",
         "/clips/0/curves/0/property: no animatable float 'glow' is known for 'Group'"},
        {"bad keys",
         R"({"type": "Animation", "clips": [{"name": "a", "curves": [{"property": "active", "keys": [[1, 0], [0, 1]]}]}]})",
         "/clips/0/curves/0/keys/1/0: keys must be in increasing time order"},
        {"an unknown wrap mode",
         R"({"type": "Animation", "clips": [{"name": "a", "length": 1, "wrapMode": "Bounce"}]})",
         "/clips/0/wrapMode: unknown name 'Bounce'"},
        {"nothing to last", R"({"type": "Animation", "clips": [{"name": "a"}]})",
         "/clips/0: a clip without keys after time 0 needs a \"length\""},
        {"two clips of one name",
         R"({"type": "Animation", "clips": [{"name": "a", "length": 1}, {"name": "a", "length": 2}]})",
         "/components/0/clips/1: a second clip named 'a'"},
        {"a default that is not there",
         R"({"type": "Animation", "clips": [{"name": "a", "length": 1}], "defaultClip": "b"})",
         "/components/0/defaultClip: no clip named 'b'"},
        {"a missing clip file", R"({"type": "Animation", "clips": ["anim/nope.json"]})",
         "/components/0/clips/0"},
        {"a file outside the content", R"({"type": "Animation", "clips": ["../../etc/passwd"]})",
         "/components/0/clips/0"},
        {"a broken clip file", R"({"type": "Animation", "clips": ["anim/broken.json"]})",
         "/clips/0: the clip file 'anim/broken.json' is not valid JSON"},
        {"a typo",
         R"({"type": "Animation", "clips": [{"name": "a", "length": 1}], "playAutomaticaly": true})",
         "/components/0/playAutomaticaly: unknown field"},
    };
    for (const auto& c : cases) {
        ReadContext ctx = Context();
        // The component is wrapped as the only one of a template, which is why the expected paths
        // begin at /components/0.
        const json t = {{"name", "P"}, {"components", json::array({json::parse(c.component)})}};
        resources::BuildTemplate(t, JsonPath("ui/card.json"), ctx, options);
        ASSERT_FALSE(ctx.Ok()) << c.name;
        EXPECT_NE(ctx.AllErrors().find(c.error), std::string::npos) << c.name << ": " << ctx.AllErrors();
    }
}

TEST_F(ClipContent, ErrorsInsideAClipFileNameThatFile) {
    std::ofstream(root / "anim" / "bad_key.json")
        << R"({"name": "x", "curves": [{"property": "localScale.z", "keys": [[0, 1]]}]})";
    ReadContext ctx = Context();
    ClipRef clip;
    EXPECT_FALSE(
        ReadValue(json("anim/bad_key.json"), JsonPath("ui/card.json", "/components/0/clips/0"), ctx, clip));
    // The path starts anew at the clip file's own root. It reads /curves/0/property in
    // anim/bad_key.json, not a path below /components/0/clips/0 of the card that refers to it.
    EXPECT_NE(ctx.AllErrors().find("anim/bad_key.json: /curves/0/property: unknown property 'localScale.z'"),
              std::string::npos)
        << ctx.AllErrors();
}

}  // namespace
