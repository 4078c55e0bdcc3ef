#pragma once
// The game's front to the SDK's main-thread message queue: work that must run on the main
// thread, or only once a user is bound, goes in as a message and runs at the next drain.
//
//   runtime->GetGameMessages().AddMessage(std::make_shared<KQCustomMessage>([] { ... }));

#include <memory>

class IQorMessage;

class KQGameMessages {
public:
    KQGameMessages() = default;
    KQGameMessages(const KQGameMessages&) = delete;
    KQGameMessages& operator=(const KQGameMessages&) = delete;

    // Any thread. Adds to the queue of QorSDKUtil; a message whose non-zero unique code is
    // already queued is dropped there.
    void AddMessage(std::shared_ptr<IQorMessage> message) const;
};
