#pragma once
// An analytics tracking id on the bus with the level it concerns (the pre-level dialog's play,
// close and booster purchase, ...).
//
//   QorEventManager::GetInstance()->DispatchEvent(KQLevelIdTrackingEvent(10008, levelId));

#include <cstdint>

#include "Classes/MatchKernel/Data/KQGameEvent.h"

class KQLevelIdTrackingEvent : public KQTrackingEvent {
public:
    KQLevelIdTrackingEvent(int trackingId, int32_t levelId)
        : KQTrackingEvent(trackingId), m_iLevelId(levelId) {}
    int32_t GetLevelId() const { return m_iLevelId; }

private:
    int32_t m_iLevelId;
};
