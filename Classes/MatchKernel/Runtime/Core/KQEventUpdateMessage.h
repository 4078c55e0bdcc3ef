#pragma once
// The holiday-event reply of the game server, handed to the crystal store logic on the main
// thread (nothing while that logic does not exist).

#include <json/value.h>

#include "libQorSDK/core/internal/IQorMessage.h"

class KQEventUpdateMessage : public IQorMessage {
public:
    explicit KQEventUpdateMessage(Json::Value reply);
    void Handle() override;

private:
    Json::Value m_kReply;
};
