#pragma once
// A message that, once handled, queues the next one of its chain, so that each link runs at a
// later drain of the SDK message queue than the one before it.

#include <memory>
#include <utility>

#include "libQorSDK/core/internal/IQorMessage.h"

class QorChainMessage : public IQorMessage {
public:
    explicit QorChainMessage(std::shared_ptr<IQorMessage> next = nullptr)
        : m_pNext(std::move(next)) {}

    void Handle() override;

protected:
    virtual void doHandle() = 0;

private:
    std::shared_ptr<IQorMessage> m_pNext;
};
