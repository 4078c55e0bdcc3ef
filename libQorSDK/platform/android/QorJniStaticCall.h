#pragma once
// One call of a static Java method, looked up by class path, name and signature. The
// arguments it makes (texts, arrays) and the objects it returns are local references
// released when the call goes out of scope, before the class reference.
//
//   QorJniStaticCall call(kBridge, "getLanguage", "()Ljava/lang/String;");
//   std::string language = call.callText("Unknown language");
//
// A missing class or method is logged (level 2, "Can not find method %s.%s", unless the
// caller logs its own line) and every call then answers its fallback without calling. A Java
// exception raised by the call is logged and cleared and the call answers its fallback.

#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "QorJNIMethodRAII.h"
#include "QorJNIObjectRAII.h"
#include "QorJniHelper.h"
#include "libQorSDK/core/internal/QorLog.h"

class QorJniStaticCall {
public:
    enum class MissLog { Default, Caller };

    QorJniStaticCall(const char* className, const char* methodName, const char* signature,
                     MissLog missLog = MissLog::Default);

    bool found() const { return m_kInfo.methodID != nullptr; }
    JNIEnv* env() const { return m_kInfo.env; }

    // Arguments, released with the call.
    jstring text(const std::string& value);
    jobjectArray texts(const std::vector<std::string>& values);
    // Keeps any local reference until the call ends; answers it.
    jobject keep(jobject local);

    template <class... Args>
    bool callVoid(Args... args) {
        if (!found()) {
            return false;
        }
        m_kInfo.env->CallStaticVoidMethod(m_kInfo.classID, m_kInfo.methodID, args...);
        return !raised();
    }

    template <class... Args>
    bool callBoolean(bool fallback, Args... args) {
        if (!found()) {
            return fallback;
        }
        const jboolean result =
            m_kInfo.env->CallStaticBooleanMethod(m_kInfo.classID, m_kInfo.methodID, args...);
        return raised() ? fallback : result == JNI_TRUE;
    }

    template <class... Args>
    jint callInt(jint fallback, Args... args) {
        if (!found()) {
            return fallback;
        }
        const jint result =
            m_kInfo.env->CallStaticIntMethod(m_kInfo.classID, m_kInfo.methodID, args...);
        return raised() ? fallback : result;
    }

    template <class... Args>
    jlong callLong(jlong fallback, Args... args) {
        if (!found()) {
            return fallback;
        }
        const jlong result =
            m_kInfo.env->CallStaticLongMethod(m_kInfo.classID, m_kInfo.methodID, args...);
        return raised() ? fallback : result;
    }

    // The returned object, kept until the call ends; null when none came back.
    template <class... Args>
    jobject callObject(Args... args) {
        if (!found()) {
            return nullptr;
        }
        jobject result =
            m_kInfo.env->CallStaticObjectMethod(m_kInfo.classID, m_kInfo.methodID, args...);
        return raised() ? nullptr : keep(result);
    }

    // The returned text; fallback for a missing method, an exception or an unusable string
    // (a null one logs "failed to call method %s.%s").
    template <class... Args>
    std::string callText(const std::string& fallback, Args... args) {
        if (!found()) {
            return fallback;
        }
        auto result = static_cast<jstring>(callObject(args...));
        if (!result) {
            QorLog(2, "failed to call method %s.%s", m_kClass.c_str(), m_kMethod.c_str());
            return fallback;
        }
        return QorJniHelper::jstring2string(m_kInfo.env, result, fallback, m_kMethod.c_str());
    }

private:
    // True (logged, cleared) when the call raised a Java exception.
    bool raised();

    std::string m_kClass;
    std::string m_kMethod;
    QorJniMethodInfo m_kInfo;
    QorJNIMethodRAII m_kMethodGuard{m_kInfo};
    // After the method guard, so that the arguments go first.
    std::vector<std::unique_ptr<QorJNIObjectRAII>> m_kObjects;
};
