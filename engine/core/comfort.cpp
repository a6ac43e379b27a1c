#include "engine/core/comfort.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/runtime.h"

namespace engine {
namespace {

struct ComfortState {
    float textScale = 1.f;
    bool reducedMotion = false;
};

// Counts changes in any runtime. Only ever compared for inequality, and read on every
// rectangle look-up, so it is a plain counter rather than a runtime service.
std::atomic<std::uint64_t> gRevision{0};

// Tools and tests without a runtime read the authored look.
const ComfortState& Read() {
    static const ComfortState kAuthored;
    return Runtime::HasCurrent() ? Runtime::Current().Service<ComfortState>() : kAuthored;
}

}  // namespace

float TextScale() {
    return Read().textScale;
}

void SetTextScale(float scale) {
    if (!Runtime::HasCurrent()) return;
    if (!std::isfinite(scale)) scale = 1.f;
    scale = std::clamp(scale, 0.5f, 3.f);
    auto& s = Runtime::Current().Service<ComfortState>();
    if (s.textScale == scale) return;
    s.textScale = scale;
    ++gRevision;
    Runtime::Current().RequestRedraw();
}

bool ReducedMotion() {
    return Read().reducedMotion;
}

void SetReducedMotion(bool reduced) {
    if (!Runtime::HasCurrent()) return;
    auto& s = Runtime::Current().Service<ComfortState>();
    if (s.reducedMotion == reduced) return;
    s.reducedMotion = reduced;
    ++gRevision;
}

std::uint64_t ComfortRevision() {
    return gRevision.load(std::memory_order_relaxed);
}

}  // namespace engine
