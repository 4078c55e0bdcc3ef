#include "KQTargetLayer.h"

#include "libQorSDK/core/internal/QorLog.h"

KQTargetLayer::KQTargetLayer()
    : m_pNormalTargetGroup(engine::makeRc<TargetGroupBase>(this)),
      m_pNormalProgressGroup(engine::makeRc<ProgressGroupBase>(this)) {
    m_pTargetGroup = m_pNormalTargetGroup.get();
    m_pProgressGroup = m_pNormalProgressGroup.get();
}

void KQTargetLayer::TargetGroupBase::TargetCallback(engine::Object* hitInfo) {
    const auto* hit = dynamic_cast<const TARGET_HIT_INFO*>(hitInfo);
    if (!hit) {
        QorLog(2, "%s:%d, %s", "TargetCallback", __LINE__, "Not a target hit");
        return;
    }
    m_vecHits.emplace_back(hit->m_iTargetIndex, hit->m_iCount);
}

void KQTargetLayer::ProgressGroupBase::UpdateMove(float delay, int moves) {
    m_vecMoves.emplace_back(delay, moves);
}
