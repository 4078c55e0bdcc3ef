#pragma once
// The game's message that runs one callback on the main thread (an empty callback does
// nothing): the SDK's function message under the game's name. Producers give it a unique
// code when later copies should be dropped while one is queued.
//
//   auto message = std::make_shared<KQCustomMessage>([] { ... });
//   message->SetUniqueCode(99999);

#include "libQorSDK/core/internal/QorCustomMessage.h"

class KQCustomMessage : public QorCustomMessage {
public:
    using QorCustomMessage::QorCustomMessage;
};
