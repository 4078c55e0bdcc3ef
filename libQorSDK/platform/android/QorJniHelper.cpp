/*
 * Keeps the process's VM pointer, from which getEnv obtains each thread's environment for the
 * lookups and conversions. Texts cross as UTF-16 units instead of JNI's modified UTF-8, which
 * encodes U+0000 and characters beyond U+FFFF differently from standard UTF-8. Methods given an
 * environment must run on the thread it belongs to.
 */
#include "QorJniHelper.h"

#include <atomic>

#include "QorJniEnv.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorUtf16.h"

namespace {

std::atomic<JavaVM*> g_vm{nullptr};

}  // namespace

void QorJniHelper::setJavaVM(JavaVM* vm) {
    g_vm = vm;
}

JavaVM* QorJniHelper::getJavaVM() {
    return g_vm;
}

JNIEnv* QorJniHelper::getEnv() {
    JNIEnv* env = nullptr;
    // The leading :: picks the free function of QorJniEnv.h; without it the name would resolve to
    // this member, which takes no argument.
    return ::getEnv(&env) ? env : nullptr;
}

bool QorJniHelper::getStaticMethodInfo(QorJniMethodInfo& info, const char* className,
                                       const char* methodName, const char* signature) {
    JNIEnv* env = getEnv();
    if (!env) {
        return false;
    }
    jclass classID = env->FindClass(className);
    if (dropException(env) || !classID) {
        return false;
    }
    jmethodID methodID = env->GetStaticMethodID(classID, methodName, signature);
    if (dropException(env) || !methodID) {
        // info is still untouched here, so a guard on it would not see this reference; it has to
        // be released by hand.
        env->DeleteLocalRef(classID);
        return false;
    }
    info = {env, classID, methodID};
    return true;
}

std::string QorJniHelper::jstring2string(JNIEnv* env, jstring text, const std::string& fallback,
                                         const char* where) {
    if (!text) {
        QorLog(2, "%s: the Java text is null", where);
        return fallback;
    }
    const jsize length = env->GetStringLength(text);
    // Tested before the buffer is allocated, so Java cannot make native code reserve more than the
    // limit. Units are counted, not characters: 65536 units pass, 65537 give the fallback, and a
    // character outside the basic plane counts as two.
    if (static_cast<std::size_t>(length) > kMaxTextChars) {
        QorLog(2, "%s: the Java text of %d characters is longer than %zu", where,
               static_cast<int>(length), kMaxTextChars);
        return fallback;
    }
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    // The region call copies into our own buffer, so there are no pinned characters to release on
    // the paths below.
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (clearException(env, where)) {
        return fallback;
    }
    std::string out;
    if (!QorUtf16ToUtf8(units, out)) {
        QorLog(2, "%s: the Java text holds a character native text cannot carry", where);
        return fallback;
    }
    return out;
}

std::string QorJniHelper::callTextMethod(JNIEnv* env, jobject object, const char* method,
                                         const std::string& fallback) {
    jclass owner = env->GetObjectClass(object);
    jmethodID id = env->GetMethodID(owner, method, "()Ljava/lang/String;");
    // The id stays valid without this reference because the object keeps its class loaded.
    // DeleteLocalRef is one of the few JNI calls permitted while an exception is pending, so it
    // may come before the check.
    env->DeleteLocalRef(owner);
    if (dropException(env) || !id) {
        QorLog(2, "Can not find the method %s of the Java object", method);
        return fallback;
    }
    auto text = static_cast<jstring>(env->CallObjectMethod(object, id));
    if (clearException(env, method)) {
        return fallback;
    }
    std::string out = jstring2string(env, text, fallback, method);
    env->DeleteLocalRef(text);
    return out;
}

jstring QorJniHelper::newString(JNIEnv* env, const std::string& text) {
    const std::u16string units = QorUtf8ToUtf16(text);
    jstring string = env->NewString(reinterpret_cast<const jchar*>(units.data()),
                                    static_cast<jsize>(units.size()));
    if (clearException(env, "QorJniHelper::newString")) {
        return nullptr;
    }
    return string;
}

jstring QorJniHelper::newStringInCharset(JNIEnv* env, const std::string& text,
                                         const char* charset) {
    constexpr const char* kWhere = "QorJniHelper::newStringInCharset";
    jclass stringClass = env->FindClass("java/lang/String");
    if (clearException(env, kWhere) || !stringClass) {
        return nullptr;
    }
    jmethodID init = env->GetMethodID(stringClass, "<init>", "([BLjava/lang/String;)V");
    if (clearException(env, kWhere) || !init) {
        env->DeleteLocalRef(stringClass);
        return nullptr;
    }
    // The bytes cross unconverted and Java's String constructor decodes them. A charset name Java
    // does not know raises an exception there, which ends in a null result.
    jbyteArray bytes = env->NewByteArray(static_cast<jsize>(text.size()));
    jstring charsetName = newString(env, charset);
    jstring result = nullptr;
    if (!clearException(env, kWhere) && bytes && charsetName) {
        env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()),
                                reinterpret_cast<const jbyte*>(text.data()));
        if (!clearException(env, kWhere)) {
            result = static_cast<jstring>(env->NewObject(stringClass, init, bytes, charsetName));
            if (clearException(env, kWhere)) {
                result = nullptr;
            }
        }
    }
    env->DeleteLocalRef(charsetName);
    env->DeleteLocalRef(bytes);
    env->DeleteLocalRef(stringClass);
    return result;
}

bool QorJniHelper::clearException(JNIEnv* env, const char* where) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionClear();
    QorLog(2, "%s: a Java exception was raised and cleared", where);
    return true;
}

bool QorJniHelper::dropException(JNIEnv* env) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionClear();
    return true;
}
