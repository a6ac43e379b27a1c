/*
 * Drives the frame loop: Step reads the clock once, derives the frame's times and runs the phases,
 * each a pass over the sorted hooks followed by the scene's pending destroys. The scene joins in
 * through two hooks registered by the constructor. A new Runtime becomes the current one and
 * remembers its predecessor, so nested runtimes must be destroyed in reverse order of creation.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/core/log.h"

namespace engine {
namespace {
Runtime* gCurrent = nullptr;
}  // namespace

SteadyClock::SteadyClock()
    : startNanos_(std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count()) {}

double SteadyClock::Now() {
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::steady_clock::now().time_since_epoch())
                         .count();
    // Subtracting as integers first keeps the nanoseconds that a large clock value would lose as a
    // double.
    return static_cast<double>(now - startNanos_) * 1e-9;
}

Runtime::Runtime(std::unique_ptr<ClockSource> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<SteadyClock>()),
      mainThread_(std::this_thread::get_id()),
      previous_(gCurrent) {
    gCurrent = this;
    scene_ = std::make_unique<Scene>("Main");
    // The baseline for the first Step; without it a clock already reading 5 would make the first
    // frame 5 seconds long before the cap.
    lastNow_ = clock_->Now();
    frame_.realtime = lastNow_;
    AddHook(Phase::Update, hook_order::kComponents, [this] { scene_->RunStartsAndUpdates(); });
    AddHook(Phase::LateUpdate, hook_order::kLateComponents, [this] { scene_->RunLateUpdates(); });
}

Runtime::~Runtime() {
    // The scene goes first, while its destroy callbacks can still reach the services and the
    // current runtime.
    scene_.reset();
    // Services go in reverse order of creation: later ones may use earlier ones.
    while (!serviceOrder_.empty()) {
        auto last = serviceOrder_.back();
        serviceOrder_.pop_back();
        // The map holds a second reference, which must go too, or reset below would not end the
        // service in its turn.
        for (auto it = services_.begin(); it != services_.end(); ++it)
            if (it->second == last) {
                services_.erase(it);
                break;
            }
        last.reset();
    }
    hooks_.clear();
    if (gCurrent == this) gCurrent = previous_;
}

Runtime& Runtime::Current() {
    if (!gCurrent) throw std::logic_error("no engine runtime exists");
    return *gCurrent;
}

bool Runtime::HasCurrent() {
    return gCurrent != nullptr;
}

int Runtime::AddHook(Phase phase, int order, std::function<void()> hook) {
    const int id = nextHookId_++;
    hooks_.push_back({id, phase, order, std::move(hook)});
    hooksDirty_ = true;
    return id;
}

void Runtime::RemoveHook(int id) {
    // Only emptied here, since a phase may be walking the vector by index; RunPhase erases it
    // later.
    for (auto& h : hooks_)
        if (h.id == id) h.fn = nullptr;
    hooksDirty_ = true;
}

void Runtime::Step() {
    const double now = clock_->Now();
    // A clock that steps back gives a zero step. After a 2 second stall with the default cap,
    // deltaTime and time advance by a third of a second and realtime by 2; the rest is dropped,
    // not caught up.
    const double elapsed = std::max(0.0, now - lastNow_);
    lastNow_ = now;
    const double step = std::min<double>(elapsed, maxDelta_);
    frame_.deltaTime = static_cast<float>(step);
    frame_.time += step;  // summed in double: a long run does not drift from the clock
    frame_.realtime = now;
    ++frame_.frameCount;
    for (Phase phase : {Phase::Input, Phase::Initialization, Phase::Update, Phase::LateUpdate, Phase::Render})
        RunPhase(phase);
}

void Runtime::RunPhase(Phase phase) {
    // Checked before each phase, so a Render hook added during Update still runs in the same
    // frame.
    if (hooksDirty_) {
        hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [](const Hook& h) { return !h.fn; }),
                     hooks_.end());
        // The stable sort keeps hooks of equal phase and order in the order they were added.
        std::stable_sort(hooks_.begin(), hooks_.end(), [](const Hook& a, const Hook& b) {
            return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
        });
        hooksDirty_ = false;
    }
    // Hooks added while the phase runs wait for the next frame (they are appended past
    // the snapshot's end); removed ones stop at once.
    const size_t count = hooks_.size();
    for (size_t i = 0; i < count; ++i) {
        if (hooks_[i].phase != phase || !hooks_[i].fn) continue;
        auto fn = hooks_[i].fn;  // the hook may remove itself or add others while it runs
        try {
            fn();
        } catch (const std::exception& e) {
            // One failing hook does not stop the later ones.
            Log::Error(std::string("frame step failed: ") + e.what());
        }
    }
    scene_->ProcessPendingDestroys();
}

void Runtime::RequestQuit(int exitCode) {
    quitRequested_ = true;
    exitCode_ = exitCode;
}

}  // namespace engine
