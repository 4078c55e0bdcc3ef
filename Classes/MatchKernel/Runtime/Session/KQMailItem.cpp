/*
 * Converts a mail to and from its stored JSON object. Read checks the keys, then the type, then
 * the consumed flag, and builds the mail only when all of them pass, so one damaged mail costs
 * just itself and the caller goes on with the next.
 */
#include "KQMailItem.h"

#include "libQorSDK/core/internal/QorLog.h"

namespace {

// Names the first key that is missing or of the wrong kind; null when all are sound.
const char* BadKey(const Json::Value& value) {
    // A missing key reads as null and so fails the kind check as well. The keys returned are
    // string literals, so the pointer stays valid. "expire" is not checked here because Read has a
    // default for it.
    for (const char* key : {"id", "friend", "message"}) {
        if (!value[key].isString()) {
            return key;
        }
    }
    for (const char* key : {"type", "tag", "tag2", "tag3"}) {
        if (!value[key].isInt()) {
            return key;
        }
    }
    if (!value["consumed"].isBool()) {
        return "consumed";
    }
    return nullptr;
}

}  // namespace

Json::Value KQMailItem::toJSON() const {
    Json::Value value(Json::objectValue);
    value["id"] = m_strId;
    value["type"] = static_cast<int32_t>(m_eType);
    value["friend"] = m_strFriend;
    value["consumed"] = m_bConsumed;
    value["tag"] = m_iTag;
    value["tag2"] = m_iTag2;
    value["tag3"] = m_iTag3;
    value["message"] = m_strMessage;
    value["expire"] = m_iExpire;
    return value;
}

std::shared_ptr<KQMailItem> KQMailItem::Read(const Json::Value& value, const std::string& userId,
                                             Json::ArrayIndex index, int32_t defaultExpire) {
    if (!value.isObject()) {
        QorLog(2, "KQMailItem, mail %u of user %s is not an object; skipped", index,
               userId.c_str());
        return nullptr;
    }
    if (const char* key = BadKey(value)) {
        QorLog(2, "KQMailItem, mail %u of user %s lacks a sound \"%s\"; skipped", index,
               userId.c_str(), key);
        return nullptr;
    }
    const int32_t type = value["type"].asInt();
    // Checked before the cast below, so that the switch over types meets known values only: 17 is
    // the last accepted, 18 is refused.
    if (type < 0 || type >= KQMAIL_TYPE_COUNT) {
        QorLog(2, "KQMailItem, mail %u of user %s has the unknown type %d; skipped", index,
               userId.c_str(), type);
        return nullptr;
    }
    // Consumed mails leave the inbox; one stored as consumed would be granted twice.
    if (value["consumed"].asBool()) {
        QorLog(2, "KQMailItem, mail %u of user %s is stored as consumed; skipped", index,
               userId.c_str());
        return nullptr;
    }
    auto mail = std::make_shared<KQMailItem>();
    mail->m_strId = value["id"].asString();
    mail->m_eType = static_cast<KQMAIL_MESSAGE_TYPE>(type);
    mail->m_strFriend = value["friend"].asString();
    mail->m_iTag = value["tag"].asInt();
    mail->m_iTag2 = value["tag2"].asInt();
    mail->m_iTag3 = value["tag3"].asInt();
    mail->m_strMessage = value["message"].asString();
    // A time already past is accepted here; dropping expired mails is left to the inbox.
    mail->m_iExpire = value["expire"].isInt() ? value["expire"].asInt() : defaultExpire;
    return mail;
}
