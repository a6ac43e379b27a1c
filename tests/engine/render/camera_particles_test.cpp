// The camera's mapping between world and screen for several window shapes, and the
// particle simulation: emission by rate and bursts, duration and looping, spaces, ends.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "tests/golden/golden_check.h"

using namespace engine;

namespace {

// One window and one point. size is half the view's height in world units, so a unit covers h / (2
// * size) pixels: 1280 / 10 = 128 in the first case.
struct CameraCase {
    const char* name;
    int w, h;
    float size;
    Vec3 camera;
    Vec3 world;
    Vec2 screen;  // expected pixels, y up
};

TEST(Camera, MapsWorldToScreenForAnyWindowShape) {
    // For the moved camera a unit is 2340 / 8 = 292.5 px. The point lies 0 across and 3 - (-1) = 4
    // up from the camera, 4 * 292.5 = 1170 px above the centre row 1170, which gives (540, 2340).
    const CameraCase cases[] = {
        {"9:16 centre", 720, 1280, 5.f, {0, 0, -10}, {0, 0, 0}, {360, 640}},
        {"9:16 top right corner", 720, 1280, 5.f, {0, 0, -10}, {5.f * 720 / 1280, 5, 0}, {720, 1280}},
        {"9:19.5 moved camera", 1080, 2340, 4.f, {2, -1, -10}, {2, 3, 0}, {540, 2340}},
        {"3:4 tablet", 1536, 2048, 2.f, {0, 0, -10}, {-1, -1, 0}, {768 - 512, 1024 - 512}},
        {"wide desktop", 1920, 1080, 3.f, {0, 0, -10}, {1.5f, 0, 0}, {960 + 270, 540}},
    };
    for (const auto& c : cases) {
        golden::Scene scene(c.w, c.h, c.size);
        scene.Camera().gameObject().SetLocalPosition(c.camera);
        const Vec3 s = scene.Camera().WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 0.01f) << c.name;
        EXPECT_NEAR(s.y, c.screen.y, 0.01f) << c.name;
        // z carries the distance in front of the camera, 10 for each of these points.
        EXPECT_NEAR(s.z, c.world.z - c.camera.z, 1e-4f) << c.name;
        const Vec3 back = scene.Camera().ScreenToWorldPoint({c.screen.x, c.screen.y, 0});
        EXPECT_NEAR(back.x, c.world.x, 1e-3f) << c.name;
        EXPECT_NEAR(back.y, c.world.y, 1e-3f) << c.name;
        // The drawing matrix puts the same point on the same pixel, rows counted downwards.
        const Vec2 p = scene.Camera().WorldToPixelMatrix().Apply(c.world.XY());
        EXPECT_NEAR(p.x, c.screen.x, 0.01f) << c.name;
        // Screen y grows upwards and pixel rows grow downwards, so the top of the 2340 px window
        // is row 0 here.
        EXPECT_NEAR(p.y, static_cast<float>(c.h) - c.screen.y, 0.01f) << c.name;
    }
}

TEST(Camera, MainIsTheEarliestEnabledMarkedCamera) {
    golden::Scene scene(32, 32);
    Camera* first = &scene.Camera();
    // This camera is never marked by the test, yet it takes over once the first is unmarked: a new
    // camera counts as marked.
    auto& other = scene.Root("Other").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), first);
    first->SetMarkedMain(false);
    EXPECT_EQ(Camera::Main(), &other);
    first->SetMarkedMain(true);
    // The mark is back, but an inactive object takes its camera out of the choice.
    first->gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &other);
}

// The settings must be in place before Play, because a burst at time 0 is emitted by Play itself.
// The scene owns the returned system, so the reference must not outlive it.
ParticleSystem& MakeSystem(golden::Scene& scene, const ParticleSettings& s) {
    auto& ps = scene.Root("Particles").AddComponent<ParticleSystem>();
    ps.Settings() = s;
    ps.Play();
    return ps;
}

struct EmissionCase {
    const char* name;
    ParticleSettings settings;
    float seconds;
    int expectedCount;
    bool expectedEmitting;
};

// The default lifetime of 10 s outlasts the runs that use it, so their particle count equals the
// number emitted.
ParticleSettings With(float rate, std::vector<ParticleBurst> bursts, float duration, bool looping,
                      float lifetime = 10.f) {
    ParticleSettings s;
    s.rateOverTime = rate;
    s.bursts = std::move(bursts);
    s.duration = duration;
    s.looping = looping;
    s.startLifetime = lifetime;
    return s;
}

TEST(Particles, EmitByRateAndBurstsOverTheDuration) {
    // A burst is time, count, cycles and interval. {0, 5, 3, 0.2} fires at 0, 0.2 and 0.4 s,
    // giving 15 by 0.5 s. In the looping case a burst at 0.1 s with a duration of 0.5 s fires at
    // 0.1, 0.6 and 1.1 s, giving 3 * 4 = 12 by 1.25 s.
    const EmissionCase cases[] = {
        {"rate over one second", With(20, {}, 5, true), 1.f, 20, true},
        {"burst at the start comes at once", With(0, {{0.f, 12, 1, 0.1f}}, 1, false), 0.f, 12, true},
        {"burst cycles", With(0, {{0.f, 5, 3, 0.2f}}, 1, false), 0.5f, 15, true},
        {"non-looping stops at its duration", With(10, {}, 0.5f, false), 2.f, 5, false},
        {"looping repeats its bursts", With(0, {{0.1f, 4, 1, 0.1f}}, 0.5f, true), 1.25f, 12, true},
        {"particles end with their lifetime", With(10, {}, 1, false, 0.25f), 2.f, 0, false},
        {"the cap holds",
         [] {
             auto s = With(1000, {}, 5, true);
             s.maxParticles = 30;
             return s;
         }(),
         1.f, 30, true},
    };
    for (const auto& c : cases) {
        golden::Scene scene(32, 32);
        auto& ps = MakeSystem(scene, c.settings);
        // Adding 0.05 repeatedly drifts a little. The slack of 1e-4 keeps that from adding a step:
        // one second is 20 steps, and 0 seconds is none, leaving just what Play emitted.
        for (float t = 0; t < c.seconds - 1e-4f; t += 0.05f) ps.Simulate(0.05f);
        EXPECT_EQ(ps.ParticleCount(), c.expectedCount) << c.name;
        EXPECT_EQ(ps.IsEmitting(), c.expectedEmitting) << c.name;
    }
}

TEST(Particles, WorldSpaceParticlesStayBehindAMovingEmitterLocalOnesFollowIt) {
    for (ParticleSpace space : {ParticleSpace::World, ParticleSpace::Local}) {
        golden::Scene scene(32, 32);
        ParticleSettings s = With(0, {{0.f, 1, 1, 0.1f}}, 5, false);
        s.startSpeed = 0.f;
        s.space = space;
        auto& ps = MakeSystem(scene, s);
        // The particle has to exist before the emitter moves, or it would be born at the new place
        // in either space.
        ASSERT_EQ(ps.ParticleCount(), 1);
        ps.gameObject().SetLocalPosition({3, 0, 0});
        ps.Simulate(0.1f);
        // Stored positions are in the system's own space, so local ones go through the emitter's
        // transform before the two are compared.
        const Vec2 world = space == ParticleSpace::World
                               ? ps.Particles()[0].position
                               : ps.gameObject().TransformPoint(ps.Particles()[0].position);
        EXPECT_NEAR(world.x, space == ParticleSpace::World ? 0.f : 3.f, 1e-4f);
    }
}

TEST(Particles, StopEndsEmissionAndClearRemovesParticles) {
    golden::Scene scene(32, 32);
    auto& ps = MakeSystem(scene, With(50, {}, 5, true));
    ps.Simulate(0.5f);
    const int alive = ps.ParticleCount();
    // A rate of 50 over half a second gives about 25; the loose bound leaves room for rounding at
    // the step.
    EXPECT_GT(alive, 20);
    ps.Stop();
    ps.Simulate(0.5f);
    EXPECT_EQ(ps.ParticleCount(), alive) << "live particles finish their lives after a stop";
    EXPECT_TRUE(ps.IsAlive());
    ps.Stop(true);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
}

// Each run has a new scene but the same seed, so the sizes must match exactly and in order, not
// just stay within their range.
TEST(Particles, SameSeedSameParticlesAndRangesAreRespected) {
    ParticleSettings s = With(0, {{0.f, 50, 1, 0.1f}}, 1, false);
    s.startSpeed = MinMaxFloat(1.f, 2.f);
    s.startSize = MinMaxFloat(0.1f, 0.3f);
    s.randomSeed = 99;
    std::vector<float> first;
    for (int run = 0; run < 2; ++run) {
        golden::Scene scene(32, 32);
        auto& ps = MakeSystem(scene, s);
        std::vector<float> sizes;
        for (auto& p : ps.Particles()) {
            EXPECT_GE(p.velocity.Length(), 1.f - 1e-4f);
            EXPECT_LE(p.velocity.Length(), 2.f + 1e-4f);
            EXPECT_GE(p.size, 0.1f);
            EXPECT_LE(p.size, 0.3f);
            sizes.push_back(p.size);
        }
        if (run == 0)
            first = sizes;
        else
            EXPECT_EQ(sizes, first);
    }
}

TEST(Particles, GravityPullsDownAndDragSlows) {
    golden::Scene scene(32, 32);
    ParticleSettings s = With(0, {{0.f, 1, 1, 0.1f}}, 5, false);
    s.startSpeed = 0.f;
    s.gravityModifier = 1.f;
    auto& ps = MakeSystem(scene, s);
    for (int i = 0; i < 10; ++i) ps.Simulate(0.1f);
    EXPECT_NEAR(ps.Particles()[0].velocity.y, -9.81f, 1e-3f);
    // Falling for 1 s in steps of 0.1 covers 4.41 or 5.40 units, depending on whether position or
    // velocity is updated first, against 4.905 exactly. The bound holds for either order.
    EXPECT_LT(ps.Particles()[0].position.y, -4.f);
    ParticleSettings d = With(0, {{0.f, 1, 1, 0.1f}}, 5, false);
    d.startSpeed = 10.f;
    d.drag = 2.f;
    golden::Scene scene2(32, 32);
    auto& slowed = MakeSystem(scene2, d);
    for (int i = 0; i < 10; ++i) slowed.Simulate(0.1f);
    // Drag in proportion to speed leaves 10 * 0.8^10, about 1.07, in these steps, or 10 * e^-2,
    // about 1.35, in the exact solution; both are under the limit.
    EXPECT_LT(slowed.Particles()[0].velocity.Length(), 2.f);
}

TEST(Particles, CurvesAndGradientsInterpolateOverLife) {
    FloatCurve c{{{0.f, 1.f}, {0.5f, 0.5f}, {1.f, 0.f}}};
    EXPECT_FLOAT_EQ(c.Evaluate(0.f), 1.f);
    // Halfway between the keys at 0 and 0.5 the value is halfway between 1 and 0.5.
    EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 0.75f);
    EXPECT_FLOAT_EQ(c.Evaluate(1.f), 0.f);
    // A curve without keys gives 1 at the time asked, not 0.
    EXPECT_FLOAT_EQ(FloatCurve{}.Evaluate(0.3f), 1.f);
    ColorGradient g{{{0.f, Color(1, 1, 1, 1)}, {1.f, Color(1, 0, 0, 0)}}};
    EXPECT_FLOAT_EQ(g.Evaluate(0.5f).g, 0.5f);
    EXPECT_FLOAT_EQ(g.Evaluate(0.5f).a, 0.5f);
}

TEST(Particles, RunningSystemsAskForFramesIdleOnesDoNot) {
    golden::Scene scene(32, 32);
    // Three particles live 0.3 s after a burst at the start, and emission ends at 0.2 s, so the
    // system runs out by itself.
    auto& ps = MakeSystem(scene, With(0, {{0.f, 3, 1, 0.1f}}, 0.2f, false, 0.3f));
    scene.Step(2);
    const auto drawing = Renderer::Current().FramesDrawn();
    scene.Step(3);
    EXPECT_EQ(Renderer::Current().FramesDrawn(), drawing + 3);
    scene.Step(40);  // every particle has ended
    EXPECT_FALSE(ps.IsAlive());
    const auto idle = Renderer::Current().FramesDrawn();
    scene.Step(5);
    EXPECT_EQ(Renderer::Current().FramesDrawn(), idle);
}

struct OversizeCase {
    const char* name;
    float emitterX;  // world units; the view spans -1..1
    float size;      // world units; 32 px per unit
    bool centreLit;
};

TEST(Particles, NoParticleIsDrawnManyTimesTheScreen) {
    // A particle of 20 units is 640 px on a 64 px target; drawn whole, one just left of
    // the view would still cover its centre. Capped at twice the target it stays outside.
    const OversizeCase cases[] = {
        {"an ordinary particle in view", 0.f, 0.5f, true},
        {"a giant one in view is still drawn", 0.f, 20.f, true},
        {"a giant one beside the view stays beside it", -3.5f, 20.f, false},
    };
    // Numbers for the last case: the emitter is at 32 - 3.5 * 32 = -80 px. Whole, the particle
    // reaches 320 px to each side, up to 240, and covers the centre at 32. Capped at 128 px it
    // ends at -80 + 64 = -16, left of the target.
    for (const auto& c : cases) {
        golden::Scene scene(64, 64, 1.f);
        ParticleSettings s = With(0, {{0.f, 1, 1, 0.1f}}, 5, false);
        s.startSpeed = 0.f;
        s.startSize = c.size;
        s.space = ParticleSpace::World;
        s.blend = ParticleBlend::Add;
        // MakeSystem is not used because the emitter must be moved before Play: a world-space
        // particle stays where it was born.
        auto& ps = scene.Root("Particles").AddComponent<ParticleSystem>();
        ps.gameObject().SetLocalPosition({c.emitterX, 0, 0});
        ps.Settings() = s;
        engine::LogCapture log;
        ps.Play();
        scene.Step(2);
        ASSERT_EQ(ps.ParticleCount(), 1) << c.name;
        const std::uint32_t centre = scene.PixelAt(32, 32);
        const int green = static_cast<int>((centre >> 8) & 0xFF);
        // The background's green is about 26 of 255; the margin of 20 keeps small rounding
        // differences from counting as lit.
        const int clearGreen = static_cast<int>(0.1f * 255.f + 0.5f);
        EXPECT_EQ(green > clearGreen + 20, c.centreLit) << c.name << ": centre green " << green;
        // 128 px at 32 px per unit is 4 units, so only the sizes above that are capped and logged.
        EXPECT_EQ(log.Contains("drawn at most 128 px"), c.size > 4.f) << c.name;
    }
}

}  // namespace
