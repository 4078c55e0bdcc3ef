/*
 * Builds a settable event from a POSIX condition, a mutex and a flag. The flag holds the state and
 * is read and written under the mutex, while the condition only wakes sleepers to look at it
 * again. Failed calls are logged and reported as false, except in the constructor and destructor,
 * which have no result to return.
 */
#include "QorConditionVariable.h"

#include <cstring>

#include "QorLog.h"

namespace {

// Logs a failed POSIX call; true when it worked.
bool Succeeded(int error, const char* operation) {
    if (error != 0) {
        QorLog(2, "QorConditionVariable: %s failed: %s", operation, std::strerror(error));
    }
    return error == 0;
}

}  // namespace

QorConditionVariable::QorConditionVariable(bool manualReset, bool initiallySignalled)
    : m_bManualReset(manualReset), m_bSignalled(initiallySignalled) {
    Succeeded(pthread_cond_init(&m_hCondition, nullptr), "creating the condition");
    Succeeded(pthread_mutex_init(&m_hMutex, nullptr), "creating the mutex");
}

QorConditionVariable::~QorConditionVariable() {
    pthread_cond_destroy(&m_hCondition);
    pthread_mutex_destroy(&m_hMutex);
}

bool QorConditionVariable::block() {
    if (!Succeeded(pthread_mutex_lock(&m_hMutex), "lock")) {
        return false;
    }
    bool ok = true;
    // A loop, because a wait may wake without a signal, or another thread may have consumed the
    // flag first.
    while (!m_bSignalled && ok) {
        ok = Succeeded(pthread_cond_wait(&m_hCondition, &m_hMutex), "wait");
    }
    if (ok && !m_bManualReset) {
        m_bSignalled = false;
    }
    // The unlock comes first in the expression so that it runs even after a failed wait.
    return Succeeded(pthread_mutex_unlock(&m_hMutex), "unlock") && ok;
}

bool QorConditionVariable::signal() {
    if (!Succeeded(pthread_mutex_lock(&m_hMutex), "lock")) {
        return false;
    }
    bool ok = true;
    // Signals do not add up: with automatic reset, two signals before a block release only one
    // block.
    if (!m_bSignalled) {
        ok = Succeeded(m_bManualReset ? pthread_cond_broadcast(&m_hCondition)
                                      : pthread_cond_signal(&m_hCondition),
                       "wake");
        // Setting the flag after the wake is enough, since a woken thread cannot test it until the
        // mutex is unlocked below.
        m_bSignalled = true;
    }
    return Succeeded(pthread_mutex_unlock(&m_hMutex), "unlock") && ok;
}

bool QorConditionVariable::unsignal() {
    if (!Succeeded(pthread_mutex_lock(&m_hMutex), "lock")) {
        return false;
    }
    m_bSignalled = false;
    return Succeeded(pthread_mutex_unlock(&m_hMutex), "unlock");
}
