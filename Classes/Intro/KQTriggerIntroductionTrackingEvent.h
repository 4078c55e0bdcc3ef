/*
 * Keeps its own copy of the tutorial's name, so the event does not depend on the table row, and
 * gives its fixed id to the base class.
 */
#pragma once
// Tracking event 10003: a tutorial started, with its name.

#include <string>

#include "Classes/MatchKernel/Data/KQGameEvent.h"

class KQTriggerIntroductionTrackingEvent : public KQTrackingEvent {
public:
    static constexpr int kTrackingId = 10003;

    explicit KQTriggerIntroductionTrackingEvent(std::string introName)
        : KQTrackingEvent(kTrackingId), m_strIntroName(std::move(introName)) {}

    const std::string& GetIntroName() const { return m_strIntroName; }

private:
    std::string m_strIntroName;
};
