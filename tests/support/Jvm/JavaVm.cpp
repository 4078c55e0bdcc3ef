/*
 * Starts one Java VM for the process and wraps JNI calls so that a pending Java exception becomes
 * a C++ one. Start must run first, because env() needs the VM pointer it stores, and helpers that
 * are given no environment ask env() for one. The static-call helpers look up class and method by
 * name, pass their variable arguments on, drop the class reference and then check for an
 * exception. JavaJournal builds on these pieces to drive the journal class on the Java side, while
 * LocalFrame releases the local references made during its life.
 */
#include "JavaVm.h"

#include <cstdarg>
#include <stdexcept>

namespace testing_support {

namespace {

constexpr const char* kJournal = "kq/test/Journal";

JavaVM* g_vm = nullptr;

struct StaticMethod {
    jclass owner;
    jmethodID method;
};

// The caller owns the returned class reference and must delete it after the call. Each lookup is
// checked before the next one, since few JNI functions may be called while an exception is
// pending.
StaticMethod Find(JNIEnv* env, const char* className, const char* method, const char* signature) {
    jclass owner = env->FindClass(className);
    JavaVm::Check(env, std::string("FindClass ") + className);
    jmethodID id = env->GetStaticMethodID(owner, method, signature);
    JavaVm::Check(env, std::string("GetStaticMethodID ") + className + "." + method);
    return {owner, id};
}

// The text of a Java string of ASCII; the string's reference is released.
std::string TextOf(JNIEnv* env, jstring text) {
    if (!text) {
        return "<null>";
    }
    const char* chars = env->GetStringUTFChars(text, nullptr);
    JavaVm::Check(env, "GetStringUTFChars");
    // Copied before the release, after which chars is no longer valid.
    std::string out(chars);
    env->ReleaseStringUTFChars(text, chars);
    env->DeleteLocalRef(text);
    return out;
}

}  // namespace

void JavaVm::Start(const std::string& classPath, const std::string& library) {
    // Kept in a named string because the option below holds only a pointer into it, which must
    // stay valid until the VM has been created.
    std::string classPathOption = "-Djava.class.path=" + classPath;
    JavaVMOption options[] = {{const_cast<char*>(classPathOption.c_str()), nullptr},
                              {const_cast<char*>("-Xcheck:jni"), nullptr}};
    JavaVMInitArgs arguments{};
    arguments.version = JNI_VERSION_1_8;
    arguments.nOptions = 2;
    arguments.options = options;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&env), &arguments) != JNI_OK) {
        throw std::runtime_error("JNI_CreateJavaVM failed");
    }
    jstring path = NewText(library);
    CallStaticVoid("kq/test/NativeLibrary", "load", "(Ljava/lang/String;)V", path);
    env->DeleteLocalRef(path);
}

JNIEnv* JavaVm::env() {
    JNIEnv* env = nullptr;
    // GetEnv does not attach the thread, so a native thread unknown to the VM ends in the throw
    // below instead of being joined to it.
    if (!g_vm || g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8) != JNI_OK) {
        throw std::runtime_error("no JNI environment on this thread");
    }
    return env;
}

// ExceptionDescribe prints the Java stack trace, which the C++ exception does not carry, as it
// names just the step. Clearing comes before the throw so that later JNI calls on this thread can
// work.
void JavaVm::Check(JNIEnv* env, const std::string& step) {
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        throw std::runtime_error("Java exception in " + step);
    }
}

jstring JavaVm::NewUtf16(const std::u16string& units) {
    JNIEnv* e = env();
    jstring text = e->NewString(reinterpret_cast<const jchar*>(units.data()),
                                static_cast<jsize>(units.size()));
    Check(e, "NewString");
    return text;
}

// NewStringUTF reads modified UTF-8 up to the first zero byte, so characters beyond the basic
// plane need NewUtf16.
jstring JavaVm::NewText(const std::string& text) {
    JNIEnv* e = env();
    jstring out = e->NewStringUTF(text.c_str());
    Check(e, "NewStringUTF");
    return out;
}

jobject JavaVm::NewBoolean(bool value) {
    return NewObject("java/lang/Boolean", "(Z)V", static_cast<jboolean>(value));
}

jobject JavaVm::NewIntArray(const std::vector<int>& values) {
    JNIEnv* e = env();
    jintArray array = e->NewIntArray(static_cast<jsize>(values.size()));
    Check(e, "NewIntArray");
    std::vector<jint> units(values.begin(), values.end());
    e->SetIntArrayRegion(array, 0, static_cast<jsize>(units.size()), units.data());
    Check(e, "SetIntArrayRegion");
    return array;
}

jobject JavaVm::NewHashMap(const std::vector<std::pair<std::string, jobject>>& pairs) {
    jobject map = NewObject("java/util/HashMap", "()V");
    JNIEnv* e = env();
    jclass owner = e->GetObjectClass(map);
    jmethodID put =
        e->GetMethodID(owner, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
    e->DeleteLocalRef(owner);
    Check(e, "HashMap.put");
    for (const auto& [key, value] : pairs) {
        jstring javaKey = NewText(key);
        jobject previous = e->CallObjectMethod(map, put, javaKey, value);
        Check(e, "HashMap.put");
        // The put call returns the value the key had before: a reference when a key repeats, null
        // otherwise. Releasing references on each turn keeps a large map from piling them up in
        // the local frame.
        e->DeleteLocalRef(previous);
        e->DeleteLocalRef(javaKey);
    }
    return map;
}

std::string JavaVm::Show(jobject value) {
    return CallStaticText(kJournal, "show", "(Ljava/lang/Object;)Ljava/lang/String;", value);
}

// The variable arguments are read by the types in the signature, and the compiler cannot check
// that the two agree. A constructor's signature ends in V, as in (Z)V for a Boolean made from a
// bool.
jobject JavaVm::NewObject(const char* className, const char* signature, ...) {
    JNIEnv* e = env();
    jclass owner = e->FindClass(className);
    Check(e, std::string("FindClass ") + className);
    jmethodID init = e->GetMethodID(owner, "<init>", signature);
    Check(e, std::string("constructor of ") + className);
    va_list arguments;
    va_start(arguments, signature);
    jobject object = e->NewObjectV(owner, init, arguments);
    va_end(arguments);
    e->DeleteLocalRef(owner);
    Check(e, std::string("new ") + className);
    return object;
}

void JavaVm::CallStaticVoid(const char* className, const char* method, const char* signature, ...) {
    JNIEnv* e = env();
    const StaticMethod found = Find(e, className, method, signature);
    va_list arguments;
    va_start(arguments, signature);
    e->CallStaticVoidMethodV(found.owner, found.method, arguments);
    va_end(arguments);
    // JNI allows this deletion with an exception pending; doing it before the check means the
    // reference is released even when Check throws.
    e->DeleteLocalRef(found.owner);
    Check(e, std::string(className) + "." + method);
}

int JavaVm::CallStaticInt(const char* className, const char* method, const char* signature, ...) {
    JNIEnv* e = env();
    const StaticMethod found = Find(e, className, method, signature);
    va_list arguments;
    va_start(arguments, signature);
    const jint result = e->CallStaticIntMethodV(found.owner, found.method, arguments);
    va_end(arguments);
    e->DeleteLocalRef(found.owner);
    Check(e, std::string(className) + "." + method);
    return result;
}

bool JavaVm::CallStaticBoolean(const char* className, const char* method, const char* signature,
                               ...) {
    JNIEnv* e = env();
    const StaticMethod found = Find(e, className, method, signature);
    va_list arguments;
    va_start(arguments, signature);
    const jboolean result = e->CallStaticBooleanMethodV(found.owner, found.method, arguments);
    va_end(arguments);
    e->DeleteLocalRef(found.owner);
    Check(e, std::string(className) + "." + method);
    return result == JNI_TRUE;
}

std::string JavaVm::CallStaticText(const char* className, const char* method, const char* signature,
                                   ...) {
    JNIEnv* e = env();
    const StaticMethod found = Find(e, className, method, signature);
    va_list arguments;
    va_start(arguments, signature);
    auto result =
        static_cast<jstring>(e->CallStaticObjectMethodV(found.owner, found.method, arguments));
    va_end(arguments);
    e->DeleteLocalRef(found.owner);
    Check(e, std::string(className) + "." + method);
    // Reached only without an exception; TextOf also deletes the returned string's reference.
    return TextOf(e, result);
}

// A failed push leaves an OutOfMemoryError pending, which Check turns into a throw; the destructor
// then does not run and pops no frame.
LocalFrame::LocalFrame(int capacity) {
    JNIEnv* e = JavaVm::env();
    if (e->PushLocalFrame(capacity) != JNI_OK) {
        JavaVm::Check(e, "PushLocalFrame");
    }
}

LocalFrame::~LocalFrame() {
    // Passing null carries no reference out of the frame, so the local references made in it
    // become invalid.
    JavaVm::env()->PopLocalFrame(nullptr);
}

void JavaJournal::Reset() {
    JavaVm::CallStaticVoid(kJournal, "reset", "()V");
}

// The caller keeps its reference to value; only the name made here is released.
void JavaJournal::Answer(const std::string& method, jobject value) {
    jstring name = JavaVm::NewText(method);
    JavaVm::CallStaticVoid(kJournal, "answer", "(Ljava/lang/String;Ljava/lang/Object;)V", name,
                           value);
    JavaVm::env()->DeleteLocalRef(name);
}

void JavaJournal::AnswerText(const std::string& method, const std::string& text) {
    jstring value = JavaVm::NewText(text);
    Answer(method, value);
    JavaVm::env()->DeleteLocalRef(value);
}

void JavaJournal::Raise(const std::string& method) {
    jstring name = JavaVm::NewText(method);
    JavaVm::CallStaticVoid(kJournal, "raise", "(Ljava/lang/String;)V", name);
    JavaVm::env()->DeleteLocalRef(name);
}

std::vector<long> JavaJournal::CallThreadIds() {
    JNIEnv* e = JavaVm::env();
    const StaticMethod found = Find(e, kJournal, "callThreadIds", "()[J");
    auto ids = static_cast<jlongArray>(e->CallStaticObjectMethod(found.owner, found.method));
    e->DeleteLocalRef(found.owner);
    JavaVm::Check(e, "Journal.callThreadIds");
    std::vector<jlong> values(static_cast<std::size_t>(e->GetArrayLength(ids)));
    e->GetLongArrayRegion(ids, 0, static_cast<jsize>(values.size()), values.data());
    JavaVm::Check(e, "GetLongArrayRegion");
    e->DeleteLocalRef(ids);
    return {values.begin(), values.end()};
}

// Fetches the journal as one byte array instead of a string, which avoids JNI's modified UTF-8,
// and splits it at newlines. Each call has to end in a newline, as a last piece without one is
// dropped: two lines give two entries, and an empty array gives an empty list.
std::vector<std::string> JavaJournal::Take() {
    JNIEnv* e = JavaVm::env();
    const StaticMethod found = Find(e, kJournal, "takeUtf8", "()[B");
    auto bytes = static_cast<jbyteArray>(e->CallStaticObjectMethod(found.owner, found.method));
    e->DeleteLocalRef(found.owner);
    JavaVm::Check(e, "Journal.takeUtf8");
    std::string text(static_cast<std::size_t>(e->GetArrayLength(bytes)), '\0');
    e->GetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()),
                          reinterpret_cast<jbyte*>(text.data()));
    JavaVm::Check(e, "GetByteArrayRegion");
    e->DeleteLocalRef(bytes);
    std::vector<std::string> calls;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        calls.push_back(text.substr(start, end - start));
    }
    return calls;
}

bool JavaJournal::LastThreadAlive() {
    return JavaVm::CallStaticBoolean(kJournal, "lastThreadAlive", "()Z");
}

}  // namespace testing_support
