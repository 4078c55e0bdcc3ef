/*
 * Keeps the device settings in memory and moves them to and from a store as one JSON object. Init
 * has to come first, since it attaches the store that Save writes to and fills the fields through
 * Parse. toJSON and Parse must name the same members, because both the stored record and Clone
 * pass through them. Apply pushes the current switches to the audio manager and the notification
 * schedule but does not save, so changing a switch takes a Save as well as an Apply.
 */
#include "KQSetting.h"

#include "Classes/Audio/KQAudioManager.h"
#include "Classes/Base/IStore.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// The stored record is outside input: a member of the wrong type is logged by name and the
// field keeps its value, so one bad member never costs the others. A missing member is null,
// which reads as false, 0 or "".
void LogInvalidMember(const char* key) {
    QorLog(2, "KQSetting::Parse, invalid member %s ignored", key);
}

void ReadBool(const Json::Value& value, const char* key, bool& field) {
    const Json::Value& member = value[key];
    // JsonCpp also converts numbers and null to bool, so a stored 1 reads as true, while the
    // string "true" is logged and ignored.
    if (member.isConvertibleTo(Json::booleanValue)) {
        field = member.asBool();
    } else {
        LogInvalidMember(key);
    }
}

void ReadInt(const Json::Value& value, const char* key, int& field) {
    const Json::Value& member = value[key];
    // Reals within int range are accepted and truncated, so 2.7 reads as 2; a larger number is
    // logged instead of making asInt throw.
    if (member.isConvertibleTo(Json::intValue)) {
        field = member.asInt();
    } else {
        LogInvalidMember(key);
    }
}

void ReadString(const Json::Value& value, const char* key, std::string& field) {
    const Json::Value& member = value[key];
    // Stricter than the two readers above: a number is refused here although JsonCpp could turn it
    // into text.
    if (member.isNull() || member.isString()) {
        field = member.asString();
    } else {
        LogInvalidMember(key);
    }
}

}  // namespace

KQSetting::KQSetting() : JsonStreaming(this) {}

std::shared_ptr<KQSetting> KQSetting::Create() {
    // The constructor is private, so make_shared cannot be used. Ownership by a shared_ptr is what
    // lets Apply call shared_from_this.
    return std::shared_ptr<KQSetting>(new KQSetting());
}

bool KQSetting::Init(IStore* store) {
    // The raw pointer is used at once and kept for every later Save, so it must not be null and
    // the store must outlive this record.
    m_pStore = store;
    Parse(fromJsonStream(store->Retrive()));
    return true;
}

void KQSetting::Save() {
    // A failed write is only logged; the fields keep their new values in memory.
    if (m_pStore != nullptr && !m_pStore->Store(*this)) {
        QorLog(2, "KQSetting::Save, the settings could not be stored");
    }
}

std::shared_ptr<KQSetting> KQSetting::Clone() const {
    std::shared_ptr<KQSetting> clone = Create();
    // Copying by way of JSON means a field left out of toJSON or Parse would silently fall back to
    // its default in the copy. The store is not part of the JSON, so saving the copy writes
    // nothing until Init is called on it.
    clone->Parse(toJSON());
    return clone;
}

Json::Value KQSetting::toJSON() const {
    Json::Value value(Json::objectValue);
    value["Music"] = m_bMusic;
    value["Sound"] = m_bSound;
    value["ToU"] = m_bToU;
    value["Notify"] = m_bNotify;
    value["Logined"] = m_bLogined;
    value["WeekEventId"] = m_iWeekEventId;
    value["BalloonEventId"] = m_iBalloonEventId;
    value["AudioVersion"] = m_iAudioVersion;
    value["WeekEventGroup"] = m_iWeekEventGroup;
    value["SocialLogin"] = m_iSocialLogin;
    // The array is created before the loop, so an empty set is written as an empty array and not
    // as null.
    Json::Value& events = value["matEventsRecord"] = Json::Value(Json::arrayValue);
    for (const std::string& name : m_kMATEventsRecord) {
        events.append(name);
    }
    value["DeepLinkType"] = m_strDeepLinkType;
    value["DeepLinkData"] = m_strDeepLinkData;
    value["GroupKeys"] = m_strGroupKeys;
    value["ABTestLevelId"] = m_iABTestLevelId;
    value["ABTestLevelGroupId"] = m_iABTestLevelGroupId;
    value["DataGuid"] = m_strDataGuid;
    return value;
}

void KQSetting::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        QorLog(2, "Invalid json value for KQSetting!");
        return;
    }
    ReadBool(value, "Music", m_bMusic);
    ReadBool(value, "Sound", m_bSound);
    ReadBool(value, "ToU", m_bToU);
    ReadBool(value, "Notify", m_bNotify);
    ReadBool(value, "Logined", m_bLogined);
    ReadInt(value, "WeekEventId", m_iWeekEventId);
    ReadInt(value, "BalloonEventId", m_iBalloonEventId);
    ReadInt(value, "AudioVersion", m_iAudioVersion);
    ReadInt(value, "WeekEventGroup", m_iWeekEventGroup);
    ReadInt(value, "SocialLogin", m_iSocialLogin);

    // Cleared first so that the stored names replace the current ones instead of being merged with
    // them.
    m_kMATEventsRecord.clear();
    const Json::Value& events = value["matEventsRecord"];
    if (events.isArray()) {
        for (const Json::Value& name : events) {
            if (name.isString()) {
                m_kMATEventsRecord.insert(name.asString());
            } else {
                // Only the bad element is dropped; the other names are still read.
                LogInvalidMember("matEventsRecord");
            }
        }
    } else if (!events.isNull()) {
        LogInvalidMember("matEventsRecord");
    }

    ReadString(value, "DeepLinkType", m_strDeepLinkType);
    ReadString(value, "DeepLinkData", m_strDeepLinkData);
    ReadString(value, "GroupKeys", m_strGroupKeys);
    ReadInt(value, "ABTestLevelId", m_iABTestLevelId);
    ReadInt(value, "ABTestLevelGroupId", m_iABTestLevelGroupId);
    // Once generated the device id is kept: a record without one does not clear it.
    const Json::Value& guid = value["DataGuid"];
    if (guid.isString()) {
        m_strDataGuid = guid.asString();
    } else if (!guid.isNull()) {
        LogInvalidMember("DataGuid");
    }
}

void KQSetting::Apply() {
    // The audio part runs even without a runtime; only the notifications depend on it.
    KQAudioManager::ApplySetting(shared_from_this());
    if (std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance()) {
        runtime->ScheduleLocalNotifaction();
    } else {
        QorLog(2, "KQSetting::Apply, no runtime to reschedule local notifications");
    }
}

void KQSetting::SetLogined(bool logined) {
    QorLog("Setting login");
    m_bLogined = logined;
    Save();
}

void KQSetting::SetSocialLoginType(int type) {
    m_iSocialLogin = type;
    Save();
}

void KQSetting::SetWeekEventId(int id) {
    m_iWeekEventId = id;
    Save();
}

void KQSetting::SetWeekEventGroup(int group) {
    m_iWeekEventGroup = group;
    Save();
}

void KQSetting::SetBalloonEventId(int id) {
    m_iBalloonEventId = id;
    Save();
}

bool KQSetting::IsMATEventRecorded(const std::string& name) const {
    return m_kMATEventsRecord.count(name) != 0;
}

bool KQSetting::RecordMATEvent(const std::string& name) {
    // insert reports whether the name was new, so a repeated name returns here without another
    // write.
    if (!m_kMATEventsRecord.insert(name).second) {
        return false;
    }
    QorLog("Setting mat event");
    Save();
    return true;
}

void KQSetting::SetDeepLink(const std::string& type, const std::string& data) {
    m_strDeepLinkType = type;
    m_strDeepLinkData = data;
    Save();
}

void KQSetting::ResetDeepLink() {
    SetDeepLink("", "");
}

void KQSetting::SetGroupKeys(const std::string& keys) {
    m_strGroupKeys = keys;
    Save();
}

void KQSetting::SetABTestLevelInfo(int levelId, int groupId) {
    m_iABTestLevelId = levelId;
    // Only one pair is kept, so setting another level forgets the group of the previous one.
    m_iABTestLevelGroupId = groupId;
    Save();
}

int KQSetting::GetABTestLevelGroupId(int levelId) const {
    // After SetABTestLevelInfo(40, 2), level 40 gives 2 and level 41 gives -1.
    return levelId == m_iABTestLevelId ? m_iABTestLevelGroupId : -1;
}

std::string KQSetting::GetDeviceUniqueId() {
    // An empty id means none was generated yet. The new one is saved before it is returned, so
    // that the next start can read the same id.
    if (m_strDataGuid.empty()) {
        m_strDataGuid = KQPlatformUtil::GenerateGUID();
        Save();
    }
    return m_strDataGuid;
}
