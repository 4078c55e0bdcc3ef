#pragma once
// An application event: an id and, in derived classes, a payload. Receivers cast to the
// class that the id implies. Game events use ids 0 to 14, tracking events 10000 and above.

class QorEvent {
public:
    explicit QorEvent(int id) : m_iEventId(id) {}
    virtual ~QorEvent() = default;

    int GetEventId() const { return m_iEventId; }

private:
    int m_iEventId;
};
