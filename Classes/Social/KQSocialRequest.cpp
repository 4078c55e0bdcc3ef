/*
 * Turns a social request into a JSON object and back, and maps type texts to type numbers. toJSON
 * and Parse use the same eight member names, so a name changed in just one of them loses that
 * member. Reading does not fail: input that cannot be used becomes default values.
 */
#include "KQSocialRequest.h"

#include <array>
#include <utility>

#include "libQorSDK/core/internal/QorJsonText.h"

namespace {

// The position of a text is its Type value, so order and count must follow the enum: "beat" stands
// at index 2, which is kBeat.
constexpr std::array<const char*, 18> kTypeTexts = {
    "ask heart",   "give heart",      "beat",           "give unlock",
    "ask unlock",  "give crystal",    "give fruit",     "give item",
    "give boost",  "give medal",      "give moongrass", "ask help",
    "give help",   "reward heart",    "reward crystal", "reward fruit",
    "reward item", "reward moongrass"};

// A missing member comes back from the const lookup as null, which is no int and so gives 0.
int32_t IntOf(const Json::Value& value, const char* key) {
    const Json::Value& member = value[key];
    return member.isInt() ? member.asInt() : 0;
}

}  // namespace

// On a miss type keeps the caller's value, so the result has to be checked first.
bool KQSocialRequest::TypeOfText(const std::string& text, int32_t& type) {
    for (size_t index = 0; index < kTypeTexts.size(); ++index) {
        if (text == kTypeTexts[index]) {
            type = static_cast<int32_t>(index);
            return true;
        }
    }
    return false;
}

Json::Value KQSocialRequest::toJSON() const {
    Json::Value value(Json::objectValue);
    value["type"] = m_iType;
    // The key's spelling is what stored records hold.
    value["firend_id"] = m_strFriendId;
    value["req_id"] = m_strRequestId;
    value["msg"] = m_strMessage;
    value["param1"] = m_strParam1;
    value["param2"] = m_strParam2;
    value["param3"] = m_strParam3;
    value["source"] = m_iSource;
    return value;
}

void KQSocialRequest::Parse(const Json::Value& value) {
    // Members can be looked up by name only in an object or null, so other values stop here.
    if (!value.isObject()) {
        *this = KQSocialRequest();
        return;
    }
    m_iType = IntOf(value, "type");
    m_strFriendId = JsonMemberText(value, "firend_id");
    m_strRequestId = JsonMemberText(value, "req_id");
    m_strMessage = JsonMemberText(value, "msg");
    m_strParam1 = JsonMemberText(value, "param1");
    m_strParam2 = JsonMemberText(value, "param2");
    m_strParam3 = JsonMemberText(value, "param3");
    m_iSource = IntOf(value, "source");
}
