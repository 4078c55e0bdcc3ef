#pragma once
// The native side's access to the Java VM: the VM handed over at load, static-method lookup
// by class path, name and signature, text conversion both ways, and the clearing of pending
// Java exceptions, which must not outlive the JNI call that raised them.
//
// Texts from Java are outside input: a null string, one longer than kMaxTextChars UTF-16
// units, or one holding an unpaired surrogate or U+0000 gives the caller's default, logged.
// Texts to Java are UTF-8; bytes that are not UTF-8 become U+FFFD.

#include <jni.h>

#include <cstddef>
#include <string>

struct QorJniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

class QorJniHelper {
public:
    static constexpr std::size_t kMaxTextChars = 64 * 1024;

    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment (attaching the thread when needed), or null.
    static JNIEnv* getEnv();

    // Fills info with a local class reference and the static method id; false, with nothing
    // to release, when the VM, the class or the method cannot be had.
    static bool getStaticMethodInfo(QorJniMethodInfo& info, const char* className,
                                    const char* methodName, const char* signature);

    // The text of a Java string, or fallback (logged, naming where) when it is unusable.
    static std::string jstring2string(JNIEnv* env, jstring text, const std::string& fallback,
                                      const char* where);
    // What the object's method of signature "()Ljava/lang/String;" answers, or fallback
    // (logged) when the method is missing, raises or answers an unusable text.
    static std::string callTextMethod(JNIEnv* env, jobject object, const char* method,
                                      const std::string& fallback);
    // A new local Java string, or null (pending exception cleared and logged).
    static jstring newString(JNIEnv* env, const std::string& text);

    // A new local Java string decoded by Java from the text's bytes in the charset (the
    // activity's texts are read as "GBK"), or null (logged).
    static jstring newStringInCharset(JNIEnv* env, const std::string& text, const char* charset);

    // True when a Java exception was pending: it is cleared and logged with where.
    static bool clearException(JNIEnv* env, const char* where);
    // The same without a log line, for lookups whose failure the caller reports itself.
    static bool dropException(JNIEnv* env);
};
