#pragma once
// A POSIX thread whose body is the virtual run. Joinable unless marked detached before start.
// Owners of a joinable thread make run return and call wait before the object goes: by the
// time the base destructor runs, the derived part (and its run) is already destroyed. The
// destructor still joins a joinable thread as a last resort, with an error line when run had
// not yet returned; it never detaches.

#include <pthread.h>

#include <atomic>
#include <memory>

class QorThread {
public:
    QorThread() = default;
    virtual ~QorThread();
    QorThread(const QorThread&) = delete;
    QorThread& operator=(const QorThread&) = delete;

    // The thread's body; its result is the thread's exit value.
    virtual void* run(void* parameter) = 0;

    // Starts run(parameter) on a new thread; true when it started. False, with a log line,
    // when the thread cannot be created or a joinable thread has not been waited for or let go.
    bool start(void* parameter);
    // Lets a joinable thread run on by itself (detached) and clears the running flag.
    void stop();
    // Detaches a running thread; later starts create detached threads.
    void detach();
    // Joins a running joinable thread and returns its exit value as an int; else 0 at once.
    int wait();

    static void sleep(unsigned microseconds);
    void* getThreadFuncParam() const { return m_pThreadParam; }

private:
    static void* threadMain(void* start);

    pthread_t m_hThread{};
    bool m_bRunning = false;
    bool m_bDetached = false;
    void* m_pThreadParam = nullptr;
    // True while run executes; shared with the thread, which may outlive a detached object.
    std::shared_ptr<std::atomic<bool>> m_pRunActive;
};
