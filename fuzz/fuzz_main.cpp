// One libFuzzer target: SLEUTH_FUZZ_ENTRY names the entry of fuzz_entries.h it feeds.
#include <cstdlib>

#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Nothing opens a window or a sound device while fuzzing.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::SLEUTH_FUZZ_ENTRY(data, size);
}
