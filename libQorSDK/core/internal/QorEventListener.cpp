/*
 * Keeps the bus connection of each event id in a map, so that a registration can be replaced or
 * ended by its id. Connections are made through the shared QorEventManager, and the destructor
 * ends those that remain.
 */
#include "QorEventListener.h"

#include "QorLog.h"

QorEventListener::~QorEventListener() {
    ClearEventConnection();
}

void QorEventListener::ListenOnEvent(int id, const QorEventCallback& callback) {
    auto found = m_kConnections.find(id);
    if (found != m_kConnections.end()) {
        // Destroying a boost connection object does not disconnect it, so erasing the entry alone
        // would leave the old function being called.
        found->second.disconnect();
        m_kConnections.erase(found);
        QorLog(2, "Will overwrite an event listener for event %d", id);
    }
    m_kConnections[id] = QorEventManager::GetInstance()->addEventCallback(id, callback);
}

void QorEventListener::StopListen(int id) {
    auto found = m_kConnections.find(id);
    if (found == m_kConnections.end()) {
        QorLog(2, "No listeners found for event %d", id);
        return;
    }
    found->second.disconnect();
    m_kConnections.erase(found);
}

void QorEventListener::ClearEventConnection() {
    for (auto& [id, connection] : m_kConnections) {
        connection.disconnect();
    }
    m_kConnections.clear();
}
