#pragma once
// A game message that does its own step and then queues the next message of the chain, so
// the steps run at successive drains.

#include <memory>

#include "libQorSDK/core/internal/IQorMessage.h"

class KQChainMessage : public IQorMessage {
public:
    explicit KQChainMessage(std::shared_ptr<IQorMessage> next = nullptr);
    // The own step, then the next message (when held) goes through the runtime's message
    // front.
    void Handle() override;

protected:
    virtual void HandleSelf() = 0;

private:
    std::shared_ptr<IQorMessage> m_pNext;
};
