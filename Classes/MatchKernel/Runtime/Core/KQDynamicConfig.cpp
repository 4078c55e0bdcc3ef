/*
 * Merges server tuning values over built-in defaults and answers questions about them. Init parses
 * the stored record through the same Parse that takes a server reply, so both obey the same
 * checks; Parse changes memory only, and Save stores the result. Parse and toJSON must agree on
 * key names and shapes, because what one writes the other reads at the next start. The ad slot
 * methods first turn a slot number into its name and then ask the slot configuration.
 */
#include "KQDynamicConfig.h"

#include <charconv>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Classes/Base/IStore.h"
#include "Classes/MatchKernel/Runtime/Session/KQAdSlots.h"
#include "libQorSDK/core/ads/QorAdController.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"

namespace {

// The reply is outside input: values of the wrong type are logged by key and skipped.
void LogInvalid(const char* key) {
    QorLog(2, "DYNAMIC_CONFIG::Parse, invalid %s value ignored", key);
}

// True only when the whole text is one number that fits: "15" gives 15, while "15a", "" and an
// overflowing number fail. The out value counts only on true, since "15a" still writes 15 before
// the end check fails.
bool ParseDecimal(const std::string& text, int32_t& out) {
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && last == end && !text.empty();
}

std::vector<std::string> StringsOf(const Json::Value& array, const char* key) {
    std::vector<std::string> strings;
    for (const Json::Value& element : array) {
        // A bad element costs only itself; the remaining texts keep their order.
        if (element.isString()) {
            strings.push_back(element.asString());
        } else {
            LogInvalid(key);
        }
    }
    return strings;
}

// A boolean member, taken when it is one; a present member of another type is logged.
void ReadBool(const Json::Value& value, const char* key, bool& field) {
    const Json::Value& member = value[key];
    if (member.isBool()) {
        field = member.asBool();
    } else if (!member.isNull()) {
        LogInvalid(key);
    }
}

// Level (member name in decimal) -> shows; an object replaces the whole map.
void ReadShowLimits(const Json::Value& member, std::map<int32_t, int32_t>& limits) {
    constexpr const char* key = "rewarded_video_max_show_time";
    if (!member.isObject()) {
        if (!member.isNull()) {
            LogInvalid(key);
        }
        return;
    }
    // Cleared only once the member is known to be an object. An empty object therefore removes the
    // defaults as well, and every level then gets 0 shows.
    limits.clear();
    for (auto it = member.begin(); it != member.end(); ++it) {
        int32_t level = 0;
        // Both the name and the value must be usable: {"15": 2, "x": 3} keeps 15 -> 2 and logs one
        // invalid entry.
        if (ParseDecimal(it.name(), level) && it->isInt()) {
            limits[level] = it->asInt();
        } else {
            LogInvalid(key);
        }
    }
}

// Name -> texts; an object replaces the whole map, and an empty list adds no entry.
void ReadNotifications(const Json::Value& member,
                       std::map<std::string, std::vector<std::string>>& notifications) {
    constexpr const char* key = "local_notification";
    if (!member.isObject()) {
        if (!member.isNull()) {
            LogInvalid(key);
        }
        return;
    }
    notifications.clear();
    for (auto it = member.begin(); it != member.end(); ++it) {
        if (!it->isArray()) {
            LogInvalid(key);
            continue;
        }
        std::vector<std::string> texts = StringsOf(*it, key);
        // Also skips a list whose elements were all of the wrong type, so a name in the map has at
        // least one text.
        if (!texts.empty()) {
            notifications[it.name()] = std::move(texts);
        }
    }
}

// A present member empties the list; an array then fills it.
void ReadStringList(const Json::Value& member, const char* key, std::vector<std::string>& list) {
    if (member.isNull()) {
        return;
    }
    list.clear();
    if (member.isArray()) {
        list = StringsOf(member, key);
    } else {
        LogInvalid(key);
    }
}

// Follows the rule of ReadStringList: missing or null keeps the list, anything else replaces it.
// [0, "x", 6] gives 0 and 6 with one log line, and a plain number leaves the list empty.
void ReadIntList(const Json::Value& member, const char* key, std::vector<int32_t>& list) {
    if (member.isNull()) {
        return;
    }
    list.clear();
    if (!member.isArray()) {
        LogInvalid(key);
        return;
    }
    for (const Json::Value& element : member) {
        if (element.isInt()) {
            list.push_back(element.asInt());
        } else {
            LogInvalid(key);
        }
    }
}

}  // namespace

// The base takes this pointer before the members below are constructed, so its constructor must
// not read the configuration through it.
DYNAMIC_CONFIG::DYNAMIC_CONFIG() : JsonStreaming(this) {}

DYNAMIC_CONFIG::~DYNAMIC_CONFIG() = default;

Json::Value DYNAMIC_CONFIG::toJSON() const {
    Json::Value value(Json::objectValue);
    value["ad_interval"] = m_iAdInterval;
    value["ad_slots_prob"] = m_kAdSlotsProb.toJSON();
    value["kakao_ios_sendheart"] = m_bKakaoIosSendHeart;
    value["paid_user_crosspromote"] = m_bPaidUserCrossPromote;
    value["life_recover_seconds"] = m_iLifeRecoverSeconds;
    value["rewarded_video_provider"] = m_strRewardedVideoProvider;
    // Starts as an object even when there are no limits: a null would make Parse keep the
    // defaults, and a map emptied by the server would return at the next start as 15 -> 2 and so
    // on. The lists and notifications below are written empty for the same reason.
    Json::Value& maxShows = value["rewarded_video_max_show_time"] = Json::objectValue;
    for (const auto& [level, shows] : m_kRewardedVideoMaxShowTime) {
        // JSON member names are text, so the level is written in decimal, the form ParseDecimal
        // reads back.
        maxShows[std::to_string(level)] = shows;
    }
    value["report_client_err"] = m_bReportClientErr;
    Json::Value& notifications = value["local_notification"] = Json::objectValue;
    for (const auto& [name, texts] : m_kLocalNotification) {
        Json::Value& list = notifications[name] = Json::arrayValue;
        for (const std::string& text : texts) {
            list.append(text);
        }
    }
    Json::Value& units = value["admobUnits"] = Json::arrayValue;
    for (const std::string& unit : m_kAdmobUnits) {
        units.append(unit);
    }
    value["admobUnitsConfigs"] = m_kAdmobUnitsConfigs;
    Json::Value& days = value["weekend_sale_days"] = Json::arrayValue;
    for (int32_t day : m_kWeekendSaleDays) {
        days.append(day);
    }
    value["admobCacheStrategy"] = m_iAdmobCacheStrategy;
    return value;
}

void DYNAMIC_CONFIG::Parse(const Json::Value& value) {
    // Has to come before the lookups, since jsoncpp does not allow indexing an array, number or
    // text by member name.
    if (!value.isObject()) {
        QorLog(2, "DYNAMIC_CONFIG::Parse, invalid dynamic config");
        return;
    }
    if (value["ad_interval"].isInt()) {
        m_iAdInterval = value["ad_interval"].asInt();
    } else {
        QorLog(2, "DYNAMIC_CONFIG::Parse, no ad_interval value exist!");
    }
    if (value["paid_user_crosspromote"].isBool()) {
        m_bPaidUserCrossPromote = value["paid_user_crosspromote"].asBool();
    } else {
        QorLog(2, "DYNAMIC_CONFIG::Parse, no paid_user_crosspromote value exist");
    }
    const Json::Value& lifeRecover = value["life_recover_seconds"];
    // The range check keeps the getter's promise of a value above 0: a 0 or -5 is logged and the
    // current value, 1800 at first, stays.
    if (lifeRecover.isInt() && lifeRecover.asInt() > 0) {
        m_iLifeRecoverSeconds = lifeRecover.asInt();
    } else {
        QorLog(2, "ignore invalid life_recover_seconds");
    }
    if (value["rewarded_video_provider"].isString()) {
        m_strRewardedVideoProvider = value["rewarded_video_provider"].asString();
    } else {
        QorLog(2, "DYNAMIC_CONFIG::Parse, no rewarded_video_provider value exist");
    }
    if (value["ad_slots_prob"].isObject()) {
        m_kAdSlotsProb.Parse(value["ad_slots_prob"]);
    } else if (!value["ad_slots_prob"].isNull()) {
        LogInvalid("ad_slots_prob");
    }
    ReadBool(value, "kakao_ios_sendheart", m_bKakaoIosSendHeart);
    ReadShowLimits(value["rewarded_video_max_show_time"], m_kRewardedVideoMaxShowTime);
    ReadBool(value, "report_client_err", m_bReportClientErr);
    ReadNotifications(value["local_notification"], m_kLocalNotification);
    ReadStringList(value["admobUnits"], "admobUnits", m_kAdmobUnits);
    // Taken with any type, even an explicit null, because the type is checked when
    // GetAdmobUnitsConfigs reads it.
    if (value.isMember("admobUnitsConfigs")) {
        m_kAdmobUnitsConfigs = value["admobUnitsConfigs"];
    }
    ReadIntList(value["weekend_sale_days"], "weekend_sale_days", m_kWeekendSaleDays);
    const Json::Value& cacheStrategy = value["admobCacheStrategy"];
    if (cacheStrategy.isInt()) {
        m_iAdmobCacheStrategy = cacheStrategy.asInt();
    } else if (!cacheStrategy.isNull()) {
        LogInvalid("admobCacheStrategy");
    }
}

// The store must not be null, is not owned, and has to outlive this object's last Save. The answer
// is true even when the record is no object; the defaults then stay in force.
bool DYNAMIC_CONFIG::Init(IStore* store) {
    m_pStore = store;
    Parse(fromJsonStream(store->Retrive()));
    return true;
}

bool DYNAMIC_CONFIG::Save() {
    if (m_pStore == nullptr) {
        QorLog(2, "DYNAMIC_CONFIG::Save, no store");
        return false;
    }
    return m_pStore->Store(*this);
}

std::string DYNAMIC_CONFIG::GetAdmobUnitsConfigs() const {
    // The held value may be of any type, so the array check guards the output, and an empty array
    // gives "" rather than "[]".
    if (m_kAdmobUnitsConfigs.isArray() && !m_kAdmobUnitsConfigs.empty()) {
        return StyledJsonText(m_kAdmobUnitsConfigs);
    }
    return "";
}

int32_t DYNAMIC_CONFIG::GetRewardedVideoMaxShowTimeByLevelId(int32_t levelId) const {
    // The first key above the level, so the entry before it is the one that applies. With the
    // defaults, level 30 finds 35 and steps back to 25, giving 3; level 15 finds 25 and gives 2;
    // level 100 finds the end and gives 10. Level 10 finds the first key and gives 0, as does an
    // empty map, so std::prev is not called at the beginning.
    auto above = m_kRewardedVideoMaxShowTime.upper_bound(levelId);
    return above == m_kRewardedVideoMaxShowTime.begin() ? 0 : std::prev(above)->second;
}

bool DYNAMIC_CONFIG::IsAdSlotEnabled(int slot) const {
    // A null name marks a number outside the slots and must not reach the lookup by name.
    const char* name = kq_GetAdSlotsName(slot);
    if (name == nullptr) {
        QorLog(2, "%s, no such ad slot %d", "IsAdSlotEnabled", slot);
        return false;
    }
    return m_kAdSlotsProb.IsAdSlotEnabled(name);
}

void DYNAMIC_CONFIG::ApplyAdChannelWeights(int slot) const {
    const char* name = kq_GetAdSlotsName(slot);
    // Null either because the number has no name or because the configuration has no slot of that
    // name; both end in the same log line and leave the controller's weights alone.
    std::shared_ptr<QorAdSlot> adSlot = name ? m_kAdSlotsProb.GetAdSlot(name) : nullptr;
    if (!adSlot) {
        QorLog(2, "%s, Failed to apply ad channel weights %d, no such ad slot",
               "ApplyAdChannelWeights", slot);
        return;
    }
    adSlot->ApplyChannelWeights(*QorSDKUtil::getInstance()->GetAdController());
}
