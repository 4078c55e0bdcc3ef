#pragma once
// A POSIX mutex (default attributes, not recursive) and QorGuard, its scoped lock.

#include <pthread.h>

class QorMutex {
public:
    QorMutex();
    virtual ~QorMutex();
    QorMutex(const QorMutex&) = delete;
    QorMutex& operator=(const QorMutex&) = delete;

    // Locks, waiting when block is true, else only when free; true when the mutex was taken.
    virtual bool acquire(bool block);
    virtual void release();

private:
    pthread_mutex_t m_hMutex;
};

// Holds the mutex from construction to destruction.
class QorGuard {
public:
    explicit QorGuard(QorMutex& mutex);
    ~QorGuard();
    QorGuard(const QorGuard&) = delete;
    QorGuard& operator=(const QorGuard&) = delete;

private:
    QorMutex& m_kMutex;
};
