#pragma once
// The worker that hands push-notification values to the platform, one at a time and in the
// order they were pushed, so that the main thread never waits for the platform. Each wake
// drains the whole queue; after an exit request the values pushed before it are still handed
// over, then run returns. The owner requests the exit and waits for the thread.
//
//   worker.pushPnThreadData(createPnUserData(id, PN_USER_FIELD_CURRENT_LEVEL, value, true));
//   worker.setShouldExit();
//   worker.wait();

#include <deque>
#include <memory>

#include "Classes/MatchKernel/Runtime/Session/KQPnThreadData.h"
#include "libQorSDK/core/internal/QorConditionVariable.h"
#include "libQorSDK/core/internal/QorMutex.h"
#include "libQorSDK/core/internal/QorThread.h"

class KQPnThread : public QorThread {
public:
    // Any thread.
    void pushPnThreadData(std::shared_ptr<KQPnThreadData> data);
    void setShouldExit();

    void* run(void* parameter) override;

private:
    void DrainQueue();
    // The next queued value, or null when the queue is empty.
    std::shared_ptr<KQPnThreadData> TakeNext();
    bool ShouldExit();
    static void HandOver(const KQPnThreadData& data);

    std::deque<std::shared_ptr<KQPnThreadData>> m_kQueue;
    QorMutex m_kQueueMutex;
    QorMutex m_kExitMutex;
    QorConditionVariable m_kWake{false, false};
    bool m_bShouldExit = false;
};
