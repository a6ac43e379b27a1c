// Linked into every test program: the environment the tests expect, set before main for
// runs started without ctest (and for the variables ctest fails to pass on).
#include <cstdlib>

namespace {

struct TestEnvironment {
    TestEnvironment() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SLEUTH_SOURCE_DIR", SLEUTH_TEST_SOURCE_DIR, 0);
    }
};
const TestEnvironment kEnvironment;

}  // namespace
