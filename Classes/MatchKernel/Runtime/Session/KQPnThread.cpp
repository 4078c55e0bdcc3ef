/*
 * Carries push values from producer threads to the platform through a mutex-guarded queue. Pushing
 * appends and signals; the run loop blocks, drains the queue, then looks at the exit flag. Queue
 * and flag have a mutex each, and the two are never held together. An exit request signals too,
 * because a worker blocked on an empty queue would otherwise not get to the flag.
 */
#include "KQPnThread.h"

#include <utility>

#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"

void KQPnThread::pushPnThreadData(std::shared_ptr<KQPnThreadData> data) {
    {
        const QorGuard lock(m_kQueueMutex);
        m_kQueue.push_back(std::move(data));
    }
    m_kWake.signal();
}

void KQPnThread::setShouldExit() {
    {
        const QorGuard lock(m_kExitMutex);
        m_bShouldExit = true;
    }
    m_kWake.signal();
}

void* KQPnThread::run(void* /*parameter*/) {
    for (;;) {
        m_kWake.block();
        DrainQueue();
        if (ShouldExit()) {
            // A value pushed between the drain and the exit request was pushed before it.
            DrainQueue();
            return nullptr;
        }
    }
}

// Stops at the first null from TakeNext, so a pushed pointer must not be null: it would read as an
// empty queue.
void KQPnThread::DrainQueue() {
    while (const std::shared_ptr<KQPnThreadData> data = TakeNext()) {
        HandOver(*data);
    }
}

std::shared_ptr<KQPnThreadData> KQPnThread::TakeNext() {
    const QorGuard lock(m_kQueueMutex);
    if (m_kQueue.empty()) {
        return nullptr;
    }
    // Moved out before pop_front destroys the slot, so the value outlives the lock.
    std::shared_ptr<KQPnThreadData> data = std::move(m_kQueue.front());
    m_kQueue.pop_front();
    return data;
}

bool KQPnThread::ShouldExit() {
    const QorGuard lock(m_kExitMutex);
    return m_bShouldExit;
}

// Outside the queue lock: producers never wait for the platform.
void KQPnThread::HandOver(const KQPnThreadData& data) {
    QorSDKUtil* sdk = QorSDKUtil::getInstance();
    switch (data.m_iKind) {
        case KQPnThreadData::KIND_INSTALLATION:
            sdk->SetPnValue(data.m_strInstallationKey, data.m_kValue, data.m_eValueType,
                            data.m_bFlag);
            break;
        case KQPnThreadData::KIND_USER:
            sdk->SetPnUserValue(data.m_strUserKey, data.m_eUserField, data.m_kValue, data.m_bFlag);
            break;
        default:
            QorLog(2, "%s:%d, incorrect pn data type. check it, please", "run", __LINE__);
            break;
    }
}
