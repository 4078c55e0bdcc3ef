#pragma once
// One mail of the inbox and the mails of one user. A mail is stored as an object of the nine
// keys of its fields ("id", "consumed", "type", "friend", "expire", "tag", "tag2", "tag3",
// "message"); stored mails are outside input and are checked as they are read.

#include <json/value.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum KQMAIL_MESSAGE_TYPE : int32_t {
    KQMAIL_HEART_RECEIVED = 0,         // a friend gave one heart
    KQMAIL_HEART_SENT = 1,             // a heart the player sent, with its fruit reward
    KQMAIL_HEART_REQUEST = 2,          // a friend asks for one heart
    KQMAIL_UNLOCK_REQUEST = 3,         // a friend asks to unlock a level
    KQMAIL_INVITE_ACCEPTED = 4,        // a friend joined after the player's invitation
    KQMAIL_LIVES = 5,                  // tag: count
    KQMAIL_CRYSTALS = 6,               // tag: amount; tag2: rank, tag3: event of a rank reward
    KQMAIL_ITEMS = 7,                  // tag: item type 0..4, tag2: count
    KQMAIL_MOONGRASS = 8,              // tag: amount
    KQMAIL_FRUIT = 9,                  // tag: amount
    KQMAIL_OVERTAKEN = 10,             // a friend overtook the player on a level
    KQMAIL_SERVER_CRYSTALS = 11,       // as 6
    KQMAIL_SERVER_FRUIT = 12,          // as 9
    KQMAIL_SERVER_ITEMS = 13,          // as 7
    KQMAIL_MEDALS = 14,                // tag: count, tag2: rank, tag3: event of a rank reward
    KQMAIL_SERVER_MOONGRASS = 15,      // as 8
    KQMAIL_HELP_REQUEST = 16,          // a friend asks for help; message: a localization key
    KQMAIL_EXTRA_MOVES_RECEIVED = 17,  // a friend gave extra moves
    KQMAIL_TYPE_COUNT = 18
};

// tag3 of a rank reward: the event it belongs to.
constexpr int32_t KQMAIL_RANK_WEEK_EVENT = 1;
constexpr int32_t KQMAIL_RANK_BALLOON_EVENT = 2;

struct KQMailItem {
    std::string m_strId;  // server or request id; empty for local mails
    bool m_bConsumed = false;
    KQMAIL_MESSAGE_TYPE m_eType = KQMAIL_HEART_RECEIVED;
    std::string m_strFriend;  // sender's social user id; "0" for local mails
    int32_t m_iExpire = 0;    // seconds since 1970; removed after this time
    int32_t m_iTag = 0;
    int32_t m_iTag2 = 0;
    int32_t m_iTag3 = 0;
    std::string m_strMessage;

    Json::Value toJSON() const;
    // The mail of a stored object; null, with one line naming the user, the position and the
    // key, when the value is not an object, a key is missing or of the wrong kind, the type is
    // unknown or the mail was already consumed. Without an integer "expire" it expires at
    // defaultExpire.
    static std::shared_ptr<KQMailItem> Read(const Json::Value& value, const std::string& userId,
                                            Json::ArrayIndex index, int32_t defaultExpire);
};

// The mails of one user, oldest first.
struct KQMailList {
    std::string m_strUserId;
    std::vector<std::shared_ptr<KQMailItem>> m_kItems;
};
