/*
 * Emits, moves and draws particles. Play, Emit and Simulate all create them through EmitOne, which
 * takes start values from one seeded generator, so the order of those draws decides what a given
 * seed shows. Update calls Simulate, which adds the particles that are due, then moves, ages and
 * removes them; Draw sends the rest as one batch of textured quads. World-space particles are
 * converted once at birth, while local ones pass through the owner's transform when drawn.
 */
#include "engine/render/particle_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/comfort.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/draw_util.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

// How long a trail particle lives, with less motion, against its own lifetime.
constexpr float kCalmTrailLifetime = 0.3f;

// Seeds for systems that have none of their own: a fixed sequence, so every headless
// run shows the same particles.
struct ParticleSeeds {
    // Taken when a system first needs a random number, not when it is created, so the order of
    // first use matters.
    std::uint32_t next = 20240601u;
};

// The soft round dot drawn when a system has no picture.
struct DefaultParticleTexture {
    TexturePtr texture;
    Texture* Get() {
        if (texture) return texture.get();
        constexpr int n = 64;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return nullptr;
        auto* px = static_cast<std::uint32_t*>(s->pixels);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                const float d = std::sqrt(dx * dx + dy * dy);
                const float a = Clamp01(1.f - d);
                // Alpha is the square of a: where a is 0.5 it is 0.25 * 255, stored as 64. Pitch
                // is in bytes, hence the division by 4.
                px[y * (s->pitch / 4) + x] =
                    (static_cast<std::uint32_t>(a * a * 255.f + 0.5f) << 24) | 0x00FFFFFFu;
            }
        std::string error;
        texture = Texture::FromSurface(s, &error);
        SDL_FreeSurface(s);
        return texture.get();
    }
};

Vec2 Rotate(Vec2 v, float degrees) {
    const float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Square root of the area scale: 2 by 8 gives 4, and a mirrored transform still gives a positive
// size.
float UniformScale(const Affine2D& m) {
    return std::sqrt(std::fabs(m.Determinant()));
}

}  // namespace

// Keys must be in ascending time; ages outside them take the nearest end's value. Keys (0, 1) and
// (1, 0) give 0.75 at 0.25. Two keys at one time make a step, with the earlier value still holding
// at that exact time.
float FloatCurve::Evaluate(float t) const {
    if (keys.empty()) return 1.f;
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].first) {
            const auto& [t0, v0] = keys[i - 1];
            const auto& [t1, v1] = keys[i];
            return t1 > t0 ? Lerp(v0, v1, (t - t0) / (t1 - t0)) : v1;
        }
    return keys.back().second;
}

Color ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].first) {
            const auto& [t0, c0] = keys[i - 1];
            const auto& [t1, c1] = keys[i];
            return t1 > t0 ? Color::Lerp(c0, c1, (t - t0) / (t1 - t0)) : c1;
        }
    return keys.back().second;
}

ParticleSystem::ParticleSystem() = default;

void ParticleSystem::SetSprite(SpritePtr sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    texture_.Reset();
    Redraw();
}

// Seeds on the first call, so a later change of randomSeed has no effect. Dropping 8 of the 32
// bits leaves 24, which a float holds exactly, so the result stays below 1.
float ParticleSystem::Random01() {
    if (!seeded_) {
        std::uint32_t seed = settings_.randomSeed;
        if (seed == 0) seed = Runtime::Current().Service<ParticleSeeds>().next++;
        rng_.seed(seed);
        seeded_ = true;
    }
    return static_cast<float>(rng_() >> 8) / 16777216.f;
}

// A constant uses up no random number, so turning it into a range shifts the later draws of the
// same seed.
float ParticleSystem::Sample(const MinMaxFloat& v) {
    if (v.min == v.max) return v.min;
    return Lerp(v.min, v.max, Random01());
}

void ParticleSystem::Awake() {
    if (settings_.playOnAwake) Play();
}

void ParticleSystem::Play() {
    emitting_ = true;
    time_ = 0.f;
    emitCarry_ = 0.f;
    delayLeft_ = settings_.startDelay;
    // Bursts at time 0 come out at once, not a frame later.
    if (delayLeft_ <= 0.f) RunEmission(-1e-6f, 0.f);
    Redraw();
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) Clear();
    Redraw();
}

void ParticleSystem::Clear() {
    if (particles_.empty()) return;
    particles_.clear();
    Redraw();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
    Redraw();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= settings_.maxParticles) return;
    Particle p;
    Vec2 dir{0.f, 1.f};
    Vec2 pos;
    switch (settings_.shape) {
        case ParticleShape::Point: {
            const float a = Random01() * 2 * kPi;
            dir = {std::cos(a), std::sin(a)};
            break;
        }
        case ParticleShape::Circle: {
            const float a = Random01() * 2 * kPi;
            dir = {std::cos(a), std::sin(a)};
            // The square root spreads particles evenly over the disc: a random 0.25 lands at half
            // the radius, which encloses a quarter of the area.
            pos = dir * (settings_.shapeRadius * std::sqrt(Random01()));
            break;
        }
        case ParticleShape::Cone: {
            const float spread = (Random01() * 2 - 1) * settings_.shapeAngle;
            // shapeRotation runs clockwise from up while Rotate turns counter-clockwise with y up,
            // hence the minus: 90 points right.
            dir = Rotate({0.f, 1.f}, -(settings_.shapeRotation + spread));
            const float offset = (Random01() * 2 - 1) * settings_.shapeRadius;
            pos = Rotate({offset, 0.f}, -settings_.shapeRotation);
            break;
        }
    }
    const float speed = Sample(settings_.startSpeed);
    p.velocity = dir * speed;
    p.position = pos;
    p.size = Sample(settings_.startSize);
    p.rotation = Sample(settings_.startRotation);
    p.angularVelocity = Sample(settings_.angularVelocity);
    const float c = Random01();
    p.color = Color::Lerp(settings_.startColor.min, settings_.startColor.max, c);
    // The floor keeps Draw's age / lifetime from dividing by zero.
    p.lifetime = std::max(1e-3f, Sample(settings_.startLifetime));
    // Particles left in the world behind a moving emitter draw its trail; with less
    // motion the trail stays short (the emitter itself keeps its time).
    if (settings_.space == ParticleSpace::World && ReducedMotion()) p.lifetime *= kCalmTrailLifetime;
    if (settings_.space == ParticleSpace::World && Owner()) {
        const Affine2D& m = gameObject().LocalToWorld();
        p.position = m.Apply(p.position);
        p.velocity = m.ApplyVector(p.velocity);
        p.size *= UniformScale(m);
    }
    particles_.push_back(p);
}

// Emission for the playback interval (from, to], both inside one cycle of the duration.
void ParticleSystem::RunEmission(float from, float to) {
    // Callers pass a slightly negative start to mean time 0 itself: the rate is skipped, and
    // bursts at 0 pass the strict test below.
    if (settings_.rateOverTime > 0.f && to > from && from >= 0.f) {
        // Fractions are carried over: rate 10 over 0.25 s makes 2.5, so 2 come now and 0.5 waits.
        // Without this, short frames would emit none.
        emitCarry_ += settings_.rateOverTime * (to - from);
        const int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        for (int i = 0; i < n; ++i) EmitOne();
    }
    for (const ParticleBurst& b : settings_.bursts)
        for (int k = 0; k < std::max(1, b.cycles); ++k) {
            // Time 0.2 with 3 cycles and interval 0.1 fires at 0.2, 0.3 and 0.4. The test excludes
            // the start and includes the end, so adjoining steps do not fire a burst twice.
            const float at = b.time + static_cast<float>(k) * b.interval;
            if (at > from && at <= to)
                for (int i = 0; i < b.count; ++i) EmitOne();
        }
}

// Emission comes before motion, so particles created in this step also move and age by the whole
// dt.
void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.f) return;
    if (emitting_) {
        float step = dt;
        if (delayLeft_ > 0.f) {
            const float used = std::min(delayLeft_, step);
            delayLeft_ -= used;
            step -= used;
            if (delayLeft_ <= 0.f) RunEmission(-1e-6f, 0.f);
        }
        // One long step may cross cycle ends: at 0.8 of duration 1, a step of 0.5 covers 0.8 to 1,
        // wraps, then runs to 0.3.
        while (step > 0.f && emitting_) {
            // The floor gives each pass of a zero-length cycle some time to use up, so the loop
            // ends.
            const float duration = std::max(settings_.duration, 1e-3f);
            const float to = std::min(time_ + step, duration);
            // Float rounding can leave time_ unchanged, and the loop would then never finish.
            if (to <= time_ && time_ < duration) break;  // a step too small to move the clock
            RunEmission(time_, to);
            step -= to - time_;
            time_ = to;
            if (time_ >= duration) {
                if (settings_.looping) {
                    time_ = 0.f;
                    RunEmission(-1e-6f, 0.f);
                } else {
                    emitting_ = false;
                }
            }
        }
    }
    const float gravity = 9.81f * settings_.gravityModifier;
    Vec2 g{0.f, -gravity};
    // World velocities were scaled at birth, so gravity needs the owner's scale too, or the arc
    // would change shape.
    if (settings_.space == ParticleSpace::World && Owner()) g = g * UniformScale(gameObject().LocalToWorld());
    // Drag 1 with dt 0.1 keeps 0.9 of the speed; the clamp at 0 stops a long step from reversing
    // the motion.
    const float keep = std::max(0.f, 1.f - settings_.drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + g * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

// The step that removes the last particle still redraws, which clears it from the screen; after
// that Update does nothing until particles are emitted again.
void ParticleSystem::Update() {
    if (!IsAlive()) return;
    Simulate(Time::DeltaTime());
    Redraw();
}

void ParticleSystem::Draw(DrawContext& ctx) {
    if (particles_.empty()) return;
    const Affine2D local = gameObject().LocalToWorld();
    const Affine2D toPixel =
        settings_.space == ParticleSpace::Local ? ctx.worldToPixel * local : ctx.worldToPixel;
    const float sizeScale = settings_.space == ParticleSpace::Local ? UniformScale(local) : 1.f;
    const float pixelsPerUnit = UniformScale(ctx.worldToPixel);
    // The largest size (in the particles' units) whose drawing stays within the cap.
    const float pixelsPerSize = sizeScale * pixelsPerUnit;
    const float maxPixels = kMaxScreensPerParticle * static_cast<float>(std::max(ctx.width, ctx.height));
    // A target whose longer side is 1920 caps at 3840 px; at 100 px per unit that is size 38.4. A
    // zero scale gives 0, and every particle is skipped.
    const float maxSize = pixelsPerSize > 0.f ? maxPixels / pixelsPerSize : 0.f;
    float largest = 0.f;
    for (const Particle& p : particles_) largest = std::max(largest, p.size);
    if (largest > maxSize && maxPixels > 0.f && !warnedOversize_) {
        warnedOversize_ = true;
        Log::Warning("particles of '" + gameObject().Path() + "' would be drawn " +
                     std::to_string(static_cast<int>(largest * pixelsPerSize)) + " px wide; drawn at most " +
                     std::to_string(static_cast<int>(maxPixels)) + " px");
    }
    largest = std::min(largest, maxSize);
    Texture* tex = nullptr;
    Rect source{0, 0, 64, 64};
    if (sprite_) {
        const float designPixels = std::max(sprite_->PixelSize().x, sprite_->PixelSize().y);
        // Pixels needed over the picture's longer side: size 0.5 at 100 px per unit with a 200 px
        // picture asks for 50 / 200 = 0.25.
        const auto r = texture_.Resolve(*sprite_, largest * sizeScale * pixelsPerUnit / designPixels,
                                        TextureLook::Normal);
        tex = r.texture;
        source = r.source;
    } else {
        tex = Runtime::Current().Service<DefaultParticleTexture>().Get();
    }
    if (!tex || ctx.dryRun) return;
    const float tw = static_cast<float>(tex->Width()), th = static_cast<float>(tex->Height());
    const float u0 = source.x / tw, u1 = (source.x + source.width) / tw;
    const float v0 = source.y / th, v1 = (source.y + source.height) / th;
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    verts.reserve(particles_.size() * 4);
    idx.reserve(particles_.size() * 6);
    const float aspect = source.height > 0 ? source.width / source.height : 1.f;
    for (const Particle& p : particles_) {
        const float t = Clamp01(p.age / p.lifetime);
        // Capped again because the curve may raise the size above its start value.
        const float size = std::min(p.size * settings_.sizeOverLifetime.Evaluate(t), maxSize);
        Color c = p.color * settings_.colorOverLifetime.Evaluate(t);
        c.a *= ctx.alpha;
        if (size <= 0.f || c.a <= 0.f) continue;
        const SDL_Color col{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
        // The longer side of the picture is the particle's size.
        const float hw = size * 0.5f * (aspect >= 1.f ? 1.f : aspect);
        const float hh = size * 0.5f * (aspect >= 1.f ? 1.f / aspect : 1.f);
        const Vec2 corners[4] = {{-hw, hh}, {hw, hh}, {hw, -hh}, {-hw, -hh}};
        const Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        const int base = static_cast<int>(verts.size());
        for (int i = 0; i < 4; ++i) {
            const Vec2 q = toPixel.Apply(p.position + Rotate(corners[i], -p.rotation));
            verts.push_back({{q.x, q.y}, col, {uv[i].x, uv[i].y}});
        }
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // A copy, so the blend mode does not reach the caller's context; a mask pass keeps the mode it
    // was given.
    DrawContext c = ctx;
    if (settings_.blend == ParticleBlend::Add && !ctx.forMask) c.blend = SDL_BLENDMODE_ADD;
    DrawTriangles(c, tex->Sdl(), verts, idx);
}

}  // namespace engine
