#pragma once
// Particle systems: emission over time and in bursts, start values that are constants or
// random ranges, size and colour over each particle's life, gravity and drag, simulation
// in the system's own space (particles move with it) or in the world (they stay where
// they were emitted: trails), a duration that loops or ends, and a picture per particle.
// Every length and speed is in the system's local units and scales with its transform,
// so a template behaves the same under a map object and under an interface cell.
// Particle systems draw in the sorted pass at their own sorting layer and order.
//
// Content (all fields optional):
//   { "type": "ParticleSystem", "duration": 1, "looping": false, "playOnAwake": true,
//     "startDelay": 0, "startLifetime": [0.4, 0.8], "startSpeed": 3, "startSize": [0.1, 0.3],
//     "startRotation": [0, 360], "angularVelocity": 90, "startColor": "#FFE080",
//     "gravityModifier": 0.5, "drag": 1, "simulationSpace": "World", "maxParticles": 200,
//     "rateOverTime": 0, "bursts": [{ "time": 0, "count": 16, "cycles": 1, "interval": 0.1 }],
//     "shape": { "type": "Circle", "radius": 0.2, "angle": 25, "rotation": 0 },
//     "sizeOverLifetime": [[0, 1], [1, 0]], "colorOverLifetime": [[0, "#FFFFFF"], [1, "#FFFFFF00"]],
//     "blend": "Add", "sprite": "art/star.svg", "sortingLayer": "Ui", "sortingOrder": 1, "randomSeed": 7 }
// A number may be a range [min, max]; a colour may be { "random": [from, to] }.

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderable.h"
#include "engine/render/sprite.h"

namespace engine {

struct MinMaxFloat {
    float min = 0.f, max = 0.f;
    MinMaxFloat() = default;
    MinMaxFloat(float v) : min(v), max(v) {}  // NOLINT: a constant reads naturally
    MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
};

struct MinMaxColor {
    Color min = Color::White(), max = Color::White();
    MinMaxColor() = default;
    MinMaxColor(Color c) : min(c), max(c) {}  // NOLINT
    MinMaxColor(Color a, Color b) : min(a), max(b) {}
};

// Piecewise-linear keys over a particle's normalised age (0–1); no keys means 1.
struct FloatCurve {
    std::vector<std::pair<float, float>> keys;
    float Evaluate(float t) const;
};
struct ColorGradient {
    std::vector<std::pair<float, Color>> keys;
    Color Evaluate(float t) const;
};

struct ParticleBurst {
    float time = 0.f;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
};

enum class ParticleSpace { Local = 0, World = 1 };
enum class ParticleShape { Point = 0, Circle = 1, Cone = 2 };
enum class ParticleBlend { Alpha = 0, Add = 1 };

struct ParticleSettings {
    float duration = 5.f;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0.f;
    MinMaxFloat startLifetime{5.f};
    MinMaxFloat startSpeed{5.f};
    MinMaxFloat startSize{1.f};
    MinMaxFloat startRotation{0.f};    // degrees
    MinMaxFloat angularVelocity{0.f};  // degrees per second
    MinMaxColor startColor;
    float gravityModifier = 0.f;  // times 9.81 local units per second squared, downwards
    float drag = 0.f;             // fraction of speed lost per second
    ParticleSpace space = ParticleSpace::Local;
    int maxParticles = 1000;
    float rateOverTime = 10.f;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 0.f;
    float shapeAngle = 25.f;    // cone half-angle, degrees
    float shapeRotation = 0.f;  // direction of the cone, degrees clockwise from up
    FloatCurve sizeOverLifetime;
    ColorGradient colorOverLifetime;
    ParticleBlend blend = ParticleBlend::Alpha;
    std::uint32_t randomSeed = 0;  // 0: a seed of its own (runs stay repeatable)
};

class ParticleSystem : public Renderable {
  public:
    ParticleSystem();

    ParticleSettings& Settings() { return settings_; }
    const ParticleSettings& Settings() const { return settings_; }
    void SetSprite(SpritePtr sprite);
    const SpritePtr& GetSprite() const { return sprite_; }

    // Starts (or resumes) emitting from the start of the duration.
    void Play();
    // Ends emission; live particles finish their lives (or vanish with `clear`).
    void Stop(bool clear = false);
    void Clear();
    void Emit(int count);
    bool IsEmitting() const { return emitting_; }
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    float PlaybackTime() const { return time_; }
    // Advances the simulation by `seconds` (what each frame does with its time step).
    void Simulate(float seconds);

    struct Particle {
        Vec2 position;  // local or world units, by the simulation space
        Vec2 velocity;
        float size = 1.f;
        float rotation = 0.f;
        float angularVelocity = 0.f;
        Color color;
        float age = 0.f;
        float lifetime = 1.f;
    };
    const std::vector<Particle>& Particles() const { return particles_; }

    // No particle is drawn wider than this many times the target's longer side: one that
    // big is a mistake upstream (a scale applied twice), and triangles that large only
    // cost fill time and strain the software rasteriser.
    static constexpr float kMaxScreensPerParticle = 2.f;

    void Draw(DrawContext& ctx) override;

  protected:
    void Awake() override;
    void Update() override;
    bool WantsUpdate() const override { return true; }

  private:
    void EmitOne();
    float Random01();
    float Sample(const MinMaxFloat& v);
    void RunEmission(float from, float to);

    ParticleSettings settings_;
    SpritePtr sprite_;
    SpriteTexture texture_;
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float time_ = 0.f;
    float delayLeft_ = 0.f;
    float emitCarry_ = 0.f;
    std::mt19937 rng_;
    bool seeded_ = false;
    bool warnedOversize_ = false;
};

}  // namespace engine
