#include "QorSDKUtil.h"

QorSDKUtil* QorSDKUtil::getInstance() {
    // Leaked on purpose: log lines may arrive from static destructors at exit.
    static QorSDKUtil* const instance = new QorSDKUtil();
    return instance;
}

QorSDKUtil::QorSDKUtil() { initPlatformUtil(); }

void QorSDKUtil::initPlatformUtil() { m_pPlatformUtil = CreatePlatformUtil(); }

QorPlatformUtil* QorSDKUtil::GetPlatformUtil() const { return m_pPlatformUtil.get(); }

std::unique_ptr<QorPlatformUtil> QorSDKUtil::SetPlatformUtil(
    std::unique_ptr<QorPlatformUtil> util) {
    m_pPlatformUtil.swap(util);
    return util;
}

void QorSDKUtil::qorNsLog(const std::string& text) {
    if (m_pPlatformUtil) {
        m_pPlatformUtil->qorNsLog(text);
    }
}
