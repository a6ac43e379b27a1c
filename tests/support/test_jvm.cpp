#include "tests/support/test_jvm.h"

#include <cstdio>
#include <string>

// The VM catches its own SIGSEGVs (null checks in compiled Java code): the address
// sanitizer must leave that signal to it. Its heap lives until the program ends and is not
// the game's, so the leak checker is told to look past the VM's own allocations.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1";
}
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjli.so\nleak:libjava.so\n";
}

namespace test_support {

JavaVM* TestJavaVm() {
    static JavaVM* vm = []() -> JavaVM* {
        std::string classPath = std::string("-Djava.class.path=") + SLEUTH_JNI_TEST_CLASSES;
        std::string heap = "-Xmx64m";
        std::string signals = "-Xrs";  // the VM leaves SIGINT/SIGTERM/SIGQUIT to the program
        JavaVMOption options[3];
        options[0].optionString = classPath.data();
        options[1].optionString = heap.data();
        options[2].optionString = signals.data();
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 3;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        const jint status = JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args);
        if (status != JNI_OK) {
            std::fprintf(stderr, "test VM did not start (JNI_CreateJavaVM returned %d)\n",
                         static_cast<int>(status));
            return nullptr;
        }
        return created;
    }();
    return vm;
}

}  // namespace test_support
