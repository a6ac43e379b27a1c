#pragma once
// The runtime: one scene, the injected clock and the frame loop with its phases, plus
// typed services that modules create on first use (the message broker, the tween
// list, the renderer...). Everything engine-wide hangs off the current runtime, so a
// test that makes a fresh Runtime starts from a clean world.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <typeindex>
#include <vector>

#include "engine/core/scene.h"

namespace engine {

// Where frame times come from. Game code never reads the wall clock; it reads Time.
class ClockSource {
  public:
    virtual ~ClockSource() = default;
    // Seconds since start-up, read once at the start of each frame.
    virtual double Now() = 0;
};

// Real time from a steady clock.
class SteadyClock : public ClockSource {
  public:
    SteadyClock();
    double Now() override;

  private:
    std::int64_t startNanos_;
};

// Virtual time for headless runs and tests: each frame advances by a fixed step.
class FixedStepClock : public ClockSource {
  public:
    explicit FixedStepClock(double step = 1.0 / 60.0) : step_(step) {}
    double Now() override { return now_; }
    void Advance() { now_ += step_; }
    void AdvanceBy(double seconds) { now_ += seconds; }
    double Step() const { return step_; }

  private:
    double step_;
    double now_ = 0.0;
};

enum class Phase { Input = 0, Initialization = 1, Update = 2, LateUpdate = 3, Render = 4 };

// Order of the built-in steps inside the update and late-update phases.
namespace hook_order {
constexpr int kMainThreadQueue = 100;  // deliveries handed over from other threads
constexpr int kTimers = 200;           // frame and seconds timers
constexpr int kEveryUpdate = 300;      // every-frame streams
constexpr int kComponents = 400;       // Start, then Update
constexpr int kTweens = 500;
constexpr int kEveryLateUpdate = 100;
constexpr int kLateComponents = 200;
}  // namespace hook_order

struct FrameTime {
    double time = 0.0;      // game time since start (sum of frame times)
    float deltaTime = 0.f;  // this frame's time step
    double realtime = 0.0;  // real time since start-up (virtual in headless runs)
    std::int64_t frameCount = 0;
};

class Runtime {
  public:
    explicit Runtime(std::unique_ptr<ClockSource> clock = nullptr);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    Scene& GetScene() { return *scene_; }
    ClockSource& Clock() { return *clock_; }
    const FrameTime& Frame() const { return frame_; }

    // Runs one frame: advances the clock's reading into Time, then every phase in
    // order; pending destroys are processed at the end of each phase.
    void Step();
    int AddHook(Phase phase, int order, std::function<void()> hook);
    void RemoveHook(int id);

    // Largest time step a frame may take (a long stall must not teleport animations).
    void SetMaxDeltaTime(float seconds) { maxDelta_ = seconds; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int TargetFrameRate() const { return targetFrameRate_; }

    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

    // Something visible changed: the next render must draw.
    void RequestRedraw() { ++redrawRevision_; }
    std::uint64_t RedrawRevision() const { return redrawRevision_; }

    void RequestQuit(int exitCode = 0);
    bool QuitRequested() const { return quitRequested_; }
    int ExitCode() const { return exitCode_; }

    // A service of type T, created on first use and destroyed with the runtime, after
    // the scene and in reverse order of creation.
    template <class T>
    T& Service() {
        std::unique_lock lock(servicesMutex_);
        auto it = services_.find(std::type_index(typeid(T)));
        if (it != services_.end()) return *static_cast<T*>(it->second.get());
        lock.unlock();  // a service's constructor may ask for other services
        auto owned = std::make_shared<T>();
        T& ref = *owned;
        lock.lock();
        if (auto again = services_.find(std::type_index(typeid(T))); again != services_.end())
            return *static_cast<T*>(again->second.get());
        services_[std::type_index(typeid(T))] = owned;
        serviceOrder_.push_back(owned);
        return ref;
    }
    template <class T>
    T* FindService() {
        std::lock_guard lock(servicesMutex_);
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

  private:
    struct Hook {
        int id;
        Phase phase;
        int order;
        std::function<void()> fn;
    };
    void RunPhase(Phase phase);

    std::unique_ptr<ClockSource> clock_;
    std::unique_ptr<Scene> scene_;
    FrameTime frame_;
    double lastNow_ = 0.0;
    float maxDelta_ = 1.f / 3.f;
    int targetFrameRate_ = 60;
    std::vector<Hook> hooks_;
    bool hooksDirty_ = false;
    int nextHookId_ = 1;
    std::thread::id mainThread_;
    std::uint64_t redrawRevision_ = 1;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    std::mutex servicesMutex_;
    std::map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::shared_ptr<void>> serviceOrder_;
    Runtime* previous_ = nullptr;
};

// Read-only view of the current frame's clock, for game code.
struct Time {
    static float DeltaTime() { return Runtime::Current().Frame().deltaTime; }
    static double Seconds() { return Runtime::Current().Frame().time; }
    static double RealtimeSinceStartup() { return Runtime::Current().Frame().realtime; }
    static std::int64_t FrameCount() { return Runtime::Current().Frame().frameCount; }
};

}  // namespace engine
