/*
 * Wraps the pthread mutex calls and logs their failures instead of throwing. QorGuard pairs
 * acquire and release through its constructor and destructor, so an early return also unlocks.
 */
#include "QorMutex.h"

#include <cerrno>
#include <cstring>

#include "QorLog.h"

QorMutex::QorMutex() {
    // The pthread functions return their error code rather than setting errno, so it goes straight
    // to strerror.
    const int error = pthread_mutex_init(&m_hMutex, nullptr);
    if (error != 0) {
        QorLog(2, "QorMutex: cannot create the mutex: %s", std::strerror(error));
    }
}

QorMutex::~QorMutex() {
    // The mutex must be unlocked by now; POSIX leaves destroying a locked one undefined.
    pthread_mutex_destroy(&m_hMutex);
}

bool QorMutex::acquire(bool block) {
    const int error = block ? pthread_mutex_lock(&m_hMutex) : pthread_mutex_trylock(&m_hMutex);
    // A busy mutex is the expected answer of a try-lock, not an error.
    if (error != 0 && error != EBUSY) {
        QorLog(2, "QorMutex: cannot lock the mutex: %s", std::strerror(error));
    }
    return error == 0;
}

void QorMutex::release() {
    const int error = pthread_mutex_unlock(&m_hMutex);
    if (error != 0) {
        QorLog(2, "QorMutex: cannot unlock the mutex: %s", std::strerror(error));
    }
}

QorGuard::QorGuard(QorMutex& mutex) : m_kMutex(mutex) {
    m_kMutex.acquire(true);
}

QorGuard::~QorGuard() {
    m_kMutex.release();
}
