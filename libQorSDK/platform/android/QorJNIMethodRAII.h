#pragma once
// Releases the local class reference of a static-method lookup when the scope ends; the
// method id is no reference and stays.

#include "QorJniHelper.h"
#include "libQorSDK/core/internal/QorNonCopyable.h"

class QorJNIMethodRAII : public qorsdk::noncopyable {
public:
    explicit QorJNIMethodRAII(QorJniMethodInfo& info) : m_rInfo(info) {}
    ~QorJNIMethodRAII() override {
        if (m_rInfo.env && m_rInfo.classID) {
            m_rInfo.env->DeleteLocalRef(m_rInfo.classID);
            m_rInfo.classID = nullptr;
        }
    }

private:
    QorJniMethodInfo& m_rInfo;
};
