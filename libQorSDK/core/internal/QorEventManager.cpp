#include "QorEventManager.h"

QorEventManager* QorEventManager::GetInstance() {
    // Never destroyed: listeners may end their connections during static destruction.
    static QorEventManager* const instance = new QorEventManager();
    return instance;
}

void QorEventManager::ResetForTests() {
    QorEventManager& manager = *GetInstance();
    std::map<int, std::shared_ptr<QorEventSignal>> dropped;
    {
        std::lock_guard lock(manager.m_kMutex);
        dropped.swap(manager.m_kSignals);
    }
    // Outside the lock: a connected function's captures may end connections as they go.
    for (auto& [id, signal] : dropped) {
        signal->disconnect_all_slots();
    }
}

boost::signals2::connection QorEventManager::addEventCallback(int id,
                                                              const QorEventCallback& callback) {
    std::shared_ptr<QorEventSignal> signal;
    {
        std::lock_guard lock(m_kMutex);
        std::shared_ptr<QorEventSignal>& slot = m_kSignals[id];
        if (!slot) {
            slot = std::make_shared<QorEventSignal>();
        }
        signal = slot;
    }
    return signal->connect(callback);
}

int QorEventManager::DispatchEvent(const QorEvent& event) {
    std::shared_ptr<QorEventSignal> signal;
    {
        std::lock_guard lock(m_kMutex);
        auto found = m_kSignals.find(event.GetEventId());
        if (found == m_kSignals.end()) {
            return 0;
        }
        signal = found->second;
    }
    // Outside the lock, so that the functions may register and dispatch themselves.
    (*signal)(event);
    return 1;
}
