#pragma once
// The one Java VM of a JNI test program, run with -Xcheck:jni, with the game library loaded
// into it through the app's class loader (so its load hook runs as on the phone), and the
// journal of the Java stand-ins under tests/java.
//
// Every helper checks for a Java exception after each JNI call and throws std::runtime_error
// naming the step, so a broken stand-in fails the test instead of confusing the next call.

#include <jni.h>

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class JavaVm {
public:
    // Creates the VM with the class path and loads the library; throws on failure.
    static void Start(const std::string& classPath, const std::string& library);
    // The calling thread's environment (the main thread is attached by Start).
    static JNIEnv* env();

    // A new local String from UTF-16 units (lone surrogates allowed, for hostile texts).
    static jstring NewUtf16(const std::u16string& units);
    static jstring NewText(const std::string& text);
    static jobject NewBoolean(bool value);
    static jobject NewIntArray(const std::vector<int>& values);
    // A new java.util.HashMap of the pairs (values may be null).
    static jobject NewHashMap(const std::vector<std::pair<std::string, jobject>>& pairs);
    // A new object of the class through the constructor of that signature.
    static jobject NewObject(const char* className, const char* signature, ...);

    // Calls a static method of a Java class; the typed forms for the results tests read.
    static void CallStaticVoid(const char* className, const char* method, const char* signature,
                               ...);
    static int CallStaticInt(const char* className, const char* method, const char* signature, ...);
    static bool CallStaticBoolean(const char* className, const char* method, const char* signature,
                                  ...);
    // The text of a returned String ("<null>" for null).
    static std::string CallStaticText(const char* className, const char* method,
                                      const char* signature, ...);

    // The value as the journal writes arguments (kq.test.Journal.show).
    static std::string Show(jobject value);

    // Throws when a Java exception is pending (cleared first), naming the step.
    static void Check(JNIEnv* env, const std::string& step);
};

// A frame of local references on the calling thread while it lives: the references a test
// makes go with it.
class LocalFrame {
public:
    explicit LocalFrame(int capacity = 16);
    ~LocalFrame();
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
};

// The stand-ins' journal (kq.test.Journal).
class JavaJournal {
public:
    static void Reset();
    static void Answer(const std::string& method, jobject value);
    static void AnswerText(const std::string& method, const std::string& text);
    static void Raise(const std::string& method);
    // The ids of the Java threads that made the calls not yet taken.
    static std::vector<long> CallThreadIds();
    // The calls since the last take, as "method 'text' Integer:3 ..." in UTF-8 (a lone
    // surrogate shows as "?").
    static std::vector<std::string> Take();
    static bool LastThreadAlive();
};

}  // namespace testing_support
