// Waiting on an effect's completion: the stream may be missing (nothing was shown), end,
// fail, or end after some values; in every case the continuation runs exactly once.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/rx/subject.h"
#include "game/level_ui/completion_wait.h"

using engine::rx::Subject;
using engine::rx::Unit;

namespace {

struct WaitCase {
    const char* name;
    bool missing;                                   // no completion at all
    std::function<void(Subject<Unit>&)> afterWait;  // what the stream does then
    int runsBefore;                                 // continuation runs before the stream acts
};

TEST(CompletionWait, TheContinuationRunsOnceWhateverTheStreamDoes) {
    const WaitCase cases[] = {
        {"missing: done at once", true, [](Subject<Unit>&) {}, 1},
        {"ends", false, [](Subject<Unit>& s) { s.OnCompleted(); }, 0},
        {"fails", false,
         [](Subject<Unit>& s) { s.OnError(std::make_exception_ptr(std::runtime_error("gone"))); }, 0},
        {"values then the end", false,
         [](Subject<Unit>& s) {
             s.OnNext(Unit{});
             s.OnNext(Unit{});
             s.OnCompleted();
         },
         0},
    };
    for (const auto& c : cases) {
        Subject<Unit> stream;
        int runs = 0;
        const auto completion = c.missing ? engine::rx::Observable<Unit>() : stream.AsObservable();
        auto sub = game::WhenDone(completion, [&] { ++runs; });
        EXPECT_EQ(runs, c.runsBefore) << c.name;
        c.afterWait(stream);
        EXPECT_EQ(runs, 1) << c.name;
        sub.Dispose();
    }
}

}  // namespace
