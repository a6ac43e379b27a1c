/*
 * Keeps one engine runtime alive from first use until process exit.
 */
#include "fuzz/fuzz_support.h"

#include "engine/core/runtime.h"

namespace fuzz {

void EnsureRuntime() {
    static engine::Runtime runtime;
    (void)runtime;
}

}  // namespace fuzz
