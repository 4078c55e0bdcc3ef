#pragma once
// The main-thread message queue: any thread adds, the render thread drains once per frame.
//
// Adding: a message whose unique code is not 0 and equals the code of a queued message is
// dropped (logged "Duplicate message: %d"); otherwise it is appended. Draining takes, in
// order, every queued message whose ReadyForHandle answers true, releases the lock, then
// runs each one's Handle and lets it go. Messages that are not ready keep their place (and
// their code) for a later drain; messages added during a drain run at the next one at the
// earliest.

#include <functional>
#include <list>
#include <memory>

#include "IQorMessage.h"
#include "QorMutex.h"

class QorMessageQueue {
public:
    QorMessageQueue() = default;
    QorMessageQueue(const QorMessageQueue&) = delete;
    QorMessageQueue& operator=(const QorMessageQueue&) = delete;

    // Any thread. A null message is refused with an error line.
    void AddMessage(std::shared_ptr<IQorMessage> message);
    // Any thread: wraps the function in a QorCustomMessage (code 0).
    void AddFunction(std::function<void()> function);
    // Render thread only.
    void HandleMessages();

private:
    QorMutex m_kMutex;
    std::list<std::shared_ptr<IQorMessage>> m_kMessages;
};
