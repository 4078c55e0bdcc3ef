#pragma once
// A base for objects that listen on the event bus: at most one registration per event id,
// all of them ended when the object is destroyed (or by ClearEventConnection).
// Registering again for an id replaces the old function (logged at level 2).

#include <boost/signals2/connection.hpp>
#include <map>

#include "QorEventManager.h"

class QorEventListener {
public:
    QorEventListener() = default;
    virtual ~QorEventListener();
    QorEventListener(const QorEventListener&) = delete;
    QorEventListener& operator=(const QorEventListener&) = delete;

    virtual void ListenOnEvent(int id, const QorEventCallback& callback);
    // Ends the registration for the id; logs at level 2 when there is none.
    void StopListen(int id);
    void ClearEventConnection();

private:
    std::map<int, boost::signals2::connection> m_kConnections;
};
