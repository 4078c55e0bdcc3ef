#pragma once
// The SDK's analytics client: session starts, session ends and payments, posted as JSON
// records through the post function the game registers (QorBINetwork). The session's
// identity (user id, session id, level, vip level) is kept between calls for the process.
// Render thread, except setLevel and the network registration, which are safe from any
// thread.

#include <string>

#include "QorBINetwork.h"

class QorBIAnalytics {
public:
    using PostCompletion = QorBINetwork::PostCompletion;
    using PostFunction = QorBINetwork::PostFunction;

    struct AccountInfo {
        std::string appVersion;
        std::string userId;
        std::string serverId;
        std::string socialType;
        std::string socialId;
        std::string gender;
        std::string birthday;
        std::string email;
        int installTime = 0;
        int level = 0;
        int vipLevel = 0;
        bool newUser = false;
    };

    struct PaymentInfo {
        // In the store currency's whole units (4.99 for 4.99 dollars).
        float amount = 0;
        std::string currency;
        std::string paymentProcessor;
        std::string productType;
        std::string productId;
        std::string productName;
        std::string transactionId;
        std::string coinsIn;
        std::string crystalsIn;
    };

    // Keeps the function (replacing an earlier one; an empty one clears it) and whether the
    // records go to the beta server.
    static void RegisterNetWork(PostFunction post, bool beta = false);
    // The registered function, or an empty one.
    static PostFunction GetNetWork();

    // A new session for the account: a new session id, and a session-start record.
    static void onSessionStart(const AccountInfo& account);
    // A session-end record, when a session has a user id.
    static void onSessionEnd();
    // A payment record; "amount" is in cents, rounded to the nearest.
    static void onPay(const PaymentInfo& payment);

    // The player's current level and vip level, as decimal text in the later records.
    static void setLevel(int levelId);
    static void setVipLevel(int vipLevel);
    static std::string getLevel();

    // Forgets the function and the session (tests).
    static void ResetForTests();
};
