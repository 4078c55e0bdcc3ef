#pragma once
// A game message that waits in the queue, across frames and logins, until a user is bound
// (the runtime's user-initialised flag); messages of this kind keep their arrival order.

#include "libQorSDK/core/internal/IQorMessage.h"

class KQMessageUserShouldInited : public IQorMessage {
public:
    // False while there is no runtime or no bound user. Runs under the queue's lock.
    bool ReadyForHandle() override;
};
