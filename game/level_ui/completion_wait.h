#pragma once
// Waiting on a completion (a one-shot stream without payload). A completion may be
// missing when there was nothing to wait for (an effect that showed nothing): that
// counts as done at once. The continuation runs exactly once, when the stream ends
// (completes or fails), so a failed wait never leaves the game stuck.

#include <functional>
#include <memory>

#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"

namespace game {

inline engine::rx::Disposable WhenDone(const engine::rx::Observable<engine::rx::Unit>& completion,
                                       std::function<void()> then) {
    if (!completion.IsValid()) {
        if (then) then();
        return engine::rx::Disposable::Empty();
    }
    auto once = std::make_shared<std::function<void()>>(std::move(then));
    auto run = [once] {
        if (!*once) return;
        auto f = std::move(*once);
        *once = nullptr;
        f();
    };
    return completion.Subscribe(
        nullptr, [run](std::exception_ptr) { run(); }, run);
}

}  // namespace game
