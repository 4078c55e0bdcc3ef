// The main of a JNI test program: the Java VM is started before the tests (not while they are
// only listed), with the class path and game library the program was built for.

#include <gtest/gtest.h>

#include "JavaVm.h"

#if defined(__SANITIZE_ADDRESS__)
// The VM uses SIGSEGV itself (null checks, safepoints), so the sanitizer leaves that signal to
// it; the environment's options still apply on top of these.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1";
}

// The VM keeps its class, method-id and thread tables, and the inflaters of the class path's
// jar, until the process ends, where LeakSanitizer cannot see their roots: what the VM and its
// own native libraries allocate is not the tests' leak.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libzip.so\nleak:libz.so.1\n";
}
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!GTEST_FLAG_GET(list_tests)) {
        testing_support::JavaVm::Start(KQ_JAVA_CLASS_PATH, KQ_GAME_LIBRARY);
    }
    return RUN_ALL_TESTS();
}
