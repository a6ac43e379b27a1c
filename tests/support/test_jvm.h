#pragma once
// One Java VM per test program, started on first use with the tests' own Java classes
// (stand-ins with the host classes' names and signatures) on its class path. A VM cannot
// be started twice in one process, so it lives until the program ends.
#include <jni.h>

namespace test_support {

// Null when the VM does not start (the reason is printed).
JavaVM* TestJavaVm();

}  // namespace test_support
