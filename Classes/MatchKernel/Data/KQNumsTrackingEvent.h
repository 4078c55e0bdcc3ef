#pragma once
// An analytics tracking id on the bus with two counts (the friends' dialogs: the rows shown and
// the friends a request went to).
//
//   QorEventManager::GetInstance()->DispatchEvent(KQNumsTrackingEvent(10026, rows, asked));

#include "Classes/MatchKernel/Data/KQGameEvent.h"

class KQNumsTrackingEvent : public KQTrackingEvent {
public:
    KQNumsTrackingEvent(int trackingId, int first, int second)
        : KQTrackingEvent(trackingId), m_iFirst(first), m_iSecond(second) {}
    int GetFirst() const { return m_iFirst; }
    int GetSecond() const { return m_iSecond; }

private:
    int m_iFirst;
    int m_iSecond;
};
