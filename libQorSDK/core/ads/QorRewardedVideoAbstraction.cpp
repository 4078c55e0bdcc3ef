/*
 * Forwards rewarded-video calls to one provider object, which the constructor picks by name and
 * which may be null. Calls on it test the pointer first, so showing without a provider does
 * nothing.
 */
#include "QorRewardedVideoAbstraction.h"

#include <utility>

#include "libQorSDK/core/internal/QorLog.h"

QorRewardedVideoAbstraction::QorRewardedVideoAbstraction(std::string provider)
    : m_strProvider(std::move(provider)) {
    if (m_strProvider == "applovin" || m_strProvider == "fyber" || m_strProvider == "supersonic") {
        m_pImplementor = QorRewardedVideoImplementor::Create(m_strProvider);
    } else {
        QorLog(2, "%s:%d, %s", "QorRewardedVideoAbstraction", 42,
               ("incorrect rewarded video provider: " + m_strProvider).c_str());
    }
}

void QorRewardedVideoAbstraction::init(std::map<std::string, std::string> config) {
    m_mapConfig = std::move(config);
    if (m_pImplementor) {
        m_pImplementor->init(m_mapConfig);
    }
}

bool QorRewardedVideoAbstraction::isRewardedVideoReady() {
    return m_pImplementor && m_pImplementor->isRewardedVideoReady();
}

void QorRewardedVideoAbstraction::showRewardedVideo() {
    if (m_pImplementor) {
        m_pImplementor->showRewardedVideo();
    }
}

std::unique_ptr<QorRewardedVideoImplementor> QorRewardedVideoAbstraction::SetImplementor(
    std::unique_ptr<QorRewardedVideoImplementor> implementor) {
    // After the swap the parameter holds the old provider, so returning it passes ownership to the
    // caller. The new one is not given the kept configuration; that takes another init.
    std::swap(m_pImplementor, implementor);
    return implementor;
}
