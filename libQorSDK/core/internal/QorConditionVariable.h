#pragma once
// An event that releases waiting threads once set. With automatic reset each signal releases
// one block, which clears the flag; with manual reset the flag stays set until unsignal.
// A signal before any block is kept until consumed or cleared.

#include <pthread.h>

class QorConditionVariable {
public:
    QorConditionVariable(bool manualReset, bool initiallySignalled);
    virtual ~QorConditionVariable();
    QorConditionVariable(const QorConditionVariable&) = delete;
    QorConditionVariable& operator=(const QorConditionVariable&) = delete;

    // Waits until signalled (automatic reset: and clears the flag). True when all calls worked.
    virtual bool block();
    // Sets the flag and wakes all waiters (manual) or one (automatic); nothing when already set.
    virtual bool signal();
    // Clears the flag.
    virtual bool unsignal();

private:
    bool m_bManualReset;
    bool m_bSignalled;
    pthread_cond_t m_hCondition;
    pthread_mutex_t m_hMutex;
};
