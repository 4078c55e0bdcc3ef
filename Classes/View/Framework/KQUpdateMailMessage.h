#pragma once
// The social requests that arrived, turned into mails of the player's inbox, on the render
// thread when the runtime drains its message queue. Nothing happens while the social manager
// is not logged in; otherwise every request is handled by its type and the whole list is
// handed back as consumed, also when it was empty. The request's "param1" to "param3" come
// from outside: their leading digits are read with an optional sign, and a value beyond the
// range of int is clamped to it.
//
//   runtime->GetGameMessages().AddMessage(std::make_shared<KQUpdateMailMessage>());

#include <cstdint>
#include <functional>
#include <string>

#include "libQorSDK/core/internal/IQorMessage.h"

class KQMailManager;
class KQSocialManager;

class KQUpdateMailMessage : public IQorMessage {
public:
    // What the handling reaches; Handle takes them from the runtime.
    struct Peers {
        KQSocialManager* socialManager = nullptr;
        KQMailManager* mailManager = nullptr;
        // The player already sent this friend a heart today.
        std::function<bool(const std::string& friendId)> sentHeartToday;
        // The friend helped with the current obstacle level.
        std::function<void(const std::string& friendId)> addObstacleHelper;
        // Takes one help request when one can be received; whether it did.
        std::function<bool()> receiveHelp;
        // The mail count on the map.
        std::function<void()> updateMailUI;
    };

    void Handle() override;
    static void HandleRequests(const Peers& peers);

    // The decimal value of the leading digits after blanks and an optional sign; 0 when there
    // are none; clamped to the range of int.
    static int32_t ParseLeadingInt(const std::string& text);
};
