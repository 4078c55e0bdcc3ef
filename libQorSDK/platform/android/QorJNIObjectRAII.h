#pragma once
// Releases one local reference (a Java string, array or object) when the scope ends.

#include <jni.h>

#include "libQorSDK/core/internal/QorNonCopyable.h"

class QorJNIObjectRAII : public qorsdk::noncopyable {
public:
    QorJNIObjectRAII(JNIEnv* env, jobject object) : m_pEnv(env), m_pObject(object) {}
    ~QorJNIObjectRAII() override {
        if (m_pEnv && m_pObject) {
            m_pEnv->DeleteLocalRef(m_pObject);
        }
    }

    jobject get() const { return m_pObject; }

private:
    JNIEnv* m_pEnv;
    jobject m_pObject;
};
