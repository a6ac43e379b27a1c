// Message broker and every-frame stream dispatch beside a plain vector of callbacks
// doing the same work. bench/ratios.sh prints the ratios.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/rx/rx.h"

namespace {

struct Message {
    int kind;
    int value;
};

constexpr int kSubscribers = 32;

// Kinds cycle through 0 to 3 and each is wanted by 8 of the 32 handlers, so every message costs 32
// tests and 8 additions. With n = 5 the kind is 1 and the sum grows by 8 * 5 = 40.
void BM_Publish__baseline(benchmark::State& state) {
    std::vector<std::function<void(const Message&)>> handlers;
    long sum = 0;
    for (int i = 0; i < kSubscribers; ++i)
        handlers.emplace_back([&sum, i](const Message& m) {
            if (m.kind == i % 4) sum += m.value;
        });
    int n = 0;
    for (auto _ : state) {
        Message m{n & 3, n};
        for (auto& h : handlers) h(m);
        ++n;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_Publish__baseline);

void BM_Publish__broker(benchmark::State& state) {
    // Created before the default broker is fetched, and kept alive for the whole run.
    engine::Runtime rt;
    auto& broker = engine::rx::MessageBroker::Default();
    long sum = 0;
    // The same test and addition as the baseline, split into a filter and a subscriber.
    for (int i = 0; i < kSubscribers; ++i)
        broker.Receive<Message>()
            .Where([i](const Message& m) { return m.kind == i % 4; })
            .Subscribe([&sum](const Message& m) { sum += m.value; });
    int n = 0;
    for (auto _ : state) {
        broker.Publish(Message{n & 3, n});
        ++n;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_Publish__broker);

// Without a filter, all 32 handlers add the frame number on every iteration.
void BM_FrameDispatch__baseline(benchmark::State& state) {
    std::vector<std::function<void(long)>> handlers;
    long sum = 0;
    for (int i = 0; i < kSubscribers; ++i) handlers.emplace_back([&sum](long f) { sum += f; });
    long frame = 0;
    for (auto _ : state) {
        for (auto& h : handlers) h(frame);
        ++frame;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_FrameDispatch__baseline);

// The runtime is never stepped, so the loop times the subject's fan-out to its subscribers and not
// the rest of a frame.
void BM_FrameDispatch__every_update(benchmark::State& state) {
    engine::Runtime rt;
    engine::rx::Subject<std::int64_t> everyFrame;  // the scheduler's every-frame subject, driven directly
    long sum = 0;
    for (int i = 0; i < kSubscribers; ++i)
        everyFrame.AsObservable().Subscribe([&sum](std::int64_t f) { sum += f; });
    std::int64_t frame = 0;
    for (auto _ : state) everyFrame.OnNext(frame++);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_FrameDispatch__every_update);

}  // namespace

BENCHMARK_MAIN();
