#include "QorJniHelper.h"

#include <atomic>
#include <vector>

#include "QorJniEnv.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

std::atomic<JavaVM*> g_vm{nullptr};

bool IsHighSurrogate(jchar unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(jchar unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void AppendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

// False at an unpaired surrogate or U+0000, which native text cannot carry.
bool Utf16ToUtf8(const std::vector<jchar>& units, std::string& out) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        const jchar unit = units[i];
        if (unit == 0 || IsLowSurrogate(unit)) {
            return false;
        }
        if (!IsHighSurrogate(unit)) {
            AppendUtf8(out, unit);
            continue;
        }
        if (i + 1 == units.size() || !IsLowSurrogate(units[i + 1])) {
            return false;
        }
        const char32_t point = 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00);
        AppendUtf8(out, point);
        ++i;
    }
    return true;
}

// One code point from text at i (advancing i); U+FFFD for a byte that starts none.
char32_t NextPoint(const std::string& text, std::size_t& i) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    char32_t point = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        point = lead & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + extra >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        point = (point << 6) | (byte(i + k) & 0x3F);
    }
    const char32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (point < least[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += extra + 1;
    return point;
}

std::vector<jchar> Utf8ToUtf16(const std::string& text) {
    std::vector<jchar> units;
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t point = NextPoint(text, i);
        if (point < 0x10000) {
            units.push_back(static_cast<jchar>(point));
        } else {
            units.push_back(static_cast<jchar>(0xD800 + ((point - 0x10000) >> 10)));
            units.push_back(static_cast<jchar>(0xDC00 + ((point - 0x10000) & 0x3FF)));
        }
    }
    return units;
}

}  // namespace

void QorJniHelper::setJavaVM(JavaVM* vm) {
    g_vm = vm;
}

JavaVM* QorJniHelper::getJavaVM() {
    return g_vm;
}

JNIEnv* QorJniHelper::getEnv() {
    JNIEnv* env = nullptr;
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
    if (static_cast<std::size_t>(length) > kMaxTextChars) {
        QorLog(2, "%s: the Java text of %d characters is longer than %zu", where,
               static_cast<int>(length), kMaxTextChars);
        return fallback;
    }
    std::vector<jchar> units(static_cast<std::size_t>(length));
    env->GetStringRegion(text, 0, length, units.data());
    if (clearException(env, where)) {
        return fallback;
    }
    std::string out;
    if (!Utf16ToUtf8(units, out)) {
        QorLog(2, "%s: the Java text holds a character native text cannot carry", where);
        return fallback;
    }
    return out;
}

std::string QorJniHelper::callTextMethod(JNIEnv* env, jobject object, const char* method,
                                         const std::string& fallback) {
    jclass owner = env->GetObjectClass(object);
    jmethodID id = env->GetMethodID(owner, method, "()Ljava/lang/String;");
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
    const std::vector<jchar> units = Utf8ToUtf16(text);
    jstring string = env->NewString(units.data(), static_cast<jsize>(units.size()));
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
