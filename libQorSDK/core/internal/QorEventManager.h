#pragma once
// The process-wide application-event bus (Boost.Signals2): one signal per event id.
//
//   QorEventManager::GetInstance()->addEventCallback(7, [](const QorEvent& e) { ... });
//   QorEventManager::GetInstance()->DispatchEvent(QorLoginSuccessEvent(userId));
//
// DispatchEvent calls every function connected for the event's id, in connection order, on
// the caller's thread, and answers 0 when the id never had a signal, else 1 (even when every
// connection has ended since). Connecting or disconnecting during a dispatch counts from the
// next dispatch on. Safe from any thread; created on first use, never destroyed.

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "QorEvent.h"

using QorEventCallback = std::function<void(const QorEvent&)>;
using QorEventSignal = boost::signals2::signal<void(const QorEvent&)>;

class QorEventManager {
public:
    static QorEventManager* GetInstance();
    // Drops every signal, and with them every connection (tests).
    static void ResetForTests();

    QorEventManager(const QorEventManager&) = delete;
    QorEventManager& operator=(const QorEventManager&) = delete;

    // Creates the id's signal when needed and connects the function at the end of its list.
    boost::signals2::connection addEventCallback(int id, const QorEventCallback& callback);
    int DispatchEvent(const QorEvent& event);

private:
    QorEventManager() = default;

    std::mutex m_kMutex;
    std::map<int, std::shared_ptr<QorEventSignal>> m_kSignals;
};
