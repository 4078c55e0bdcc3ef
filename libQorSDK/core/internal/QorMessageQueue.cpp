/*
 * Collects messages under a lock and runs them outside it. HandleMessages first moves the ready
 * ones to a local list, then handles them one by one in queue order.
 */
#include "QorMessageQueue.h"

#include <utility>

#include "QorCustomMessage.h"
#include "QorLog.h"

void QorMessageQueue::AddMessage(std::shared_ptr<IQorMessage> message) {
    if (!message) {
        QorLog(2, "QorMessageQueue::AddMessage, null message refused");
        return;
    }
    QorGuard guard(m_kMutex);
    const int code = message->GetUniqueCode();
    // Code 0 skips the search, so messages from AddFunction are not dropped as duplicates.
    if (code != 0) {
        for (const std::shared_ptr<IQorMessage>& queued : m_kMessages) {
            if (queued->GetUniqueCode() == code) {
                QorLog(0, "Duplicate message: %d\r\n", code);
                return;
            }
        }
    }
    m_kMessages.push_back(std::move(message));
}

void QorMessageQueue::AddFunction(std::function<void()> function) {
    AddMessage(std::make_shared<QorCustomMessage>(std::move(function)));
}

void QorMessageQueue::HandleMessages() {
    std::list<std::shared_ptr<IQorMessage>> ready;
    {
        QorGuard guard(m_kMutex);
        for (auto it = m_kMessages.begin(); it != m_kMessages.end();) {
            // Taken before the splice, which moves the node into ready; stepping on from it
            // afterwards would walk the wrong list.
            auto next = std::next(it);
            // Runs with the lock held, and the mutex is not recursive, so ReadyForHandle must not
            // add messages to this queue.
            if ((*it)->ReadyForHandle()) {
                ready.splice(ready.end(), m_kMessages, it);
            }
            it = next;
        }
    }
    // Without the lock: a handler may add messages, and its own copy is gone from the queue.
    while (!ready.empty()) {
        // Being the loop's own, this reference is let go before the next message runs.
        std::shared_ptr<IQorMessage> message = std::move(ready.front());
        ready.pop_front();
        message->Handle();
    }
}
