#include "QorThread.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

#include "QorLog.h"

namespace {

// Handed to the new thread, which owns and deletes it.
struct ThreadStart {
    QorThread* thread;
    void* parameter;
    std::shared_ptr<std::atomic<bool>> runActive;
};

}  // namespace

QorThread::~QorThread() {
    if (!m_bRunning || m_bDetached) {
        return;
    }
    if (m_pRunActive->load()) {
        QorLog(2, "QorThread: destroyed while its thread still runs; joining it");
    }
    const int error = pthread_join(m_hThread, nullptr);
    if (error != 0) {
        QorLog(2, "QorThread: cannot join the thread: %s", std::strerror(error));
    }
}

bool QorThread::start(void* parameter) {
    // A joinable handle that was never joined would be lost; a detached one needs no join.
    if (m_bRunning && !m_bDetached) {
        QorLog(2, "QorThread: start while a started thread is neither waited for nor stopped");
        return false;
    }
    m_pThreadParam = parameter;
    m_pRunActive = std::make_shared<std::atomic<bool>>(true);
    auto* begin = new ThreadStart{this, parameter, m_pRunActive};

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    if (m_bDetached) {
        pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    }
    const int error = pthread_create(&m_hThread, &attributes, &QorThread::threadMain, begin);
    pthread_attr_destroy(&attributes);
    if (error != 0) {
        QorLog(2, "QorThread: cannot create a thread: %s", std::strerror(error));
        delete begin;
        m_pRunActive->store(false);
    }
    m_bRunning = error == 0;
    return m_bRunning;
}

void QorThread::stop() {
    if (m_bRunning && !m_bDetached) {
        detach();
    }
    m_bRunning = false;
}

void QorThread::detach() {
    if (m_bRunning && !m_bDetached) {
        const int error = pthread_detach(m_hThread);
        if (error != 0) {
            QorLog(2, "QorThread: cannot detach the thread: %s", std::strerror(error));
        }
    }
    m_bDetached = true;
}

int QorThread::wait() {
    if (!m_bRunning || m_bDetached) {
        return 0;
    }
    void* result = nullptr;
    const int error = pthread_join(m_hThread, &result);
    // The handle is spent once joined; a second wait must not join it again.
    m_bRunning = false;
    if (error != 0) {
        QorLog(2, "QorThread: cannot join the thread: %s", std::strerror(error));
        return 0;
    }
    return static_cast<int>(reinterpret_cast<std::intptr_t>(result));
}

void QorThread::sleep(unsigned microseconds) {
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}

void* QorThread::threadMain(void* start) {
    const std::unique_ptr<ThreadStart> begin(static_cast<ThreadStart*>(start));
    void* result = begin->thread->run(begin->parameter);
    // Only the shared flag is touched after run: a detached object may already be gone.
    begin->runActive->store(false);
    return result;
}
