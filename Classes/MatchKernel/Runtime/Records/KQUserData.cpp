#include "KQUserData.h"

#include <algorithm>
#include <utility>

#include "Classes/Base/IStore.h"
#include "Classes/MatchKernel/Runtime/Records/KQArchiveVersion.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserDataJson.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int32_t kItemKinds = 5;

// Every item kind, none owned.
std::map<KQITEM_TYPES, ITEM_DATA> NoItems() {
    std::map<KQITEM_TYPES, ITEM_DATA> items;
    for (int32_t kind = 0; kind < kItemKinds; ++kind) {
        items[static_cast<KQITEM_TYPES>(kind)] = ITEM_DATA();
    }
    return items;
}

// A boolean member taken only when it is a JSON boolean.
bool StrictBool(const Json::Value& value, const char* key) {
    const Json::Value& member = value[key];
    return member.isBool() && member.asBool();
}

template <typename Key, typename Record>
Json::Value MapToJson(const std::map<Key, Record>& records) {
    Json::Value value(Json::objectValue);
    for (const auto& [key, record] : records) {
        value[std::to_string(key)] = record.toJSON();
    }
    return value;
}

// Reads each member named by a decimal id into a record of the map; the map is emptied
// first. Null reads as empty; another kind than an object logs the message and reads as empty.
template <typename Key, typename Record>
void MapFromJson(const Json::Value& member, std::map<Key, Record>& records, const char* message) {
    records.clear();
    if (member.isNull()) {
        return;
    }
    if (!member.isObject()) {
        QorLog(2, "%s", message);
        return;
    }
    for (const std::string& name : member.getMemberNames()) {
        int32_t id = 0;
        if (!KQUserDataParseId(name, id)) {
            QorLog(2, "KQUserData::Parse, skipping a member name that is not an id (%zu bytes)",
                   name.size());
            continue;
        }
        records[static_cast<Key>(id)].Parse(member[name]);
    }
}

// "reward,campaign"; further numbers are ignored.
bool ParseCampaignKey(const std::string& name, std::pair<int32_t, int32_t>& key) {
    const size_t comma = name.find(',');
    if (comma == std::string::npos) {
        return false;
    }
    const size_t next = name.find(',', comma + 1);
    const std::string second =
        name.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1);
    return KQUserDataParseId(name.substr(0, comma), key.first) &&
           KQUserDataParseId(second, key.second);
}

}  // namespace

std::shared_ptr<KQUserData> KQUserData::Create() {
    return std::shared_ptr<KQUserData>(new KQUserData());
}

KQUserData::KQUserData()
    : m_mapItems(NoItems()), m_pArchiveVersion(std::make_unique<KQArchiveVersion>()) {}

KQUserData::~KQUserData() = default;

bool KQUserData::Init(IStore* store) {
    if (store == nullptr) {
        QorLog(2, "KQUserData::Init, no store given");
        return false;
    }
    KQUserDataBase::Init(store);
    Json::Value value;
    // A damaged row would otherwise stop every launch; the player starts afresh.
    if (!ReadStoredObject(*store, value, "Init", "reading a fresh record")) {
        value = Create()->toJSON();
    }
    Parse(value);
    return Init();
}

bool KQUserData::Init() {
    OnDataUpdated();
    return true;
}

bool KQUserData::InitWithExistJson(IStore* store, const Json::Value& value) {
    if (!value.isObject()) {
        QorLog(2,
               "KQUserData::InitWithExistJson, the copy is not a JSON object; the record is "
               "unchanged");
        return false;
    }
    Parse(value);
    Init();
    KQUserDataBase::Init(store);
    return true;
}

bool KQUserData::Save() {
    return StoreRecord();
}

bool KQUserData::Load() {
    IStore* store = GetStore();
    if (store == nullptr) {
        QorLog(2, "KQUserData::Load, no store attached");
        return false;
    }
    Json::Value value;
    if (!ReadStoredObject(*store, value, "Load", "the record is unchanged")) {
        return false;
    }
    Parse(value);
    return true;
}

bool KQUserData::ReadStoredObject(IStore& store, Json::Value& value, const char* operation,
                                  const char* outcome) const {
    const std::string text = store.Retrive();
    // Parsed here rather than streamed, so that a refusal is this one line.
    if (!ParseJsonText(text, value, true) || !value.isObject()) {
        QorLog(2, "KQUserData::%s, the stored record (%zu bytes) is not a JSON object; %s",
               operation, text.size(), outcome);
        return false;
    }
    return true;
}

void KQUserData::OnSessionCleared() {}

std::shared_ptr<KQUserData> KQUserData::GetAsUserData() {
    return std::static_pointer_cast<KQUserData>(shared_from_this());
}

Json::Value KQUserData::toJSON() const {
    Json::Value value(Json::objectValue);
    value["items"] = MapToJson(m_mapItems);
    value["records"] = MapToJson(m_mapLevelRecords);
    value["BoostItems"] = MapToJson(m_mapBoostItems);
    value["ObstacleData"] = m_obstacleLevelData.toJSON();
    value["NoHeartMode"] = m_noHeartMode.toJSON();
    value["curLevelId"] = m_iCurrentLevelId;
    Json::Value& intros = value["introIsShowed"] = Json::Value(Json::arrayValue);
    for (int32_t id : m_setIntroIsShowed) {
        intros.append(id);
    }
    value["BlockMessage"] = m_bBlockMessage;
    value["isPaid"] = m_bIsPaid;
    value["CrystalCount"] = m_iCrystalCount;
    value["FruitCount"] = m_iFruitCount;
    value["MoongrassCount"] = m_iMoongrassCount;
    value["CurrentLife"] = m_iCurrentLife;
    value["LastLifeModifiedTime"] = m_iLastLifeModifiedTime;
    value["MaxLifeCount"] = m_iMaxLifeCount;
    value["RewardItems"] = MapToJson(m_mapRewardItems);
    Json::Value& campaigns = value["CampaignRewardItems"] = Json::Value(Json::objectValue);
    for (const auto& [key, record] : m_mapCampaignRewardItems) {
        campaigns[std::to_string(key.first) + "," + std::to_string(key.second)] = record.toJSON();
    }
    value["lifeExhaustEvent"] = m_lifeExhaustEvent.toJSON();
    value["DailyMission"] = m_dailyMission.toJSON();
    value["pnLoginReward"] = m_pnLoginReward.toJSON();
    value["DailyEvent"] = m_dailyEvents.toJSON();
    value["BalloonEvent"] = m_balloonEvent.toJSON();
    // Position = kind, so that reading back puts every count on its own kind.
    Json::Value& balloonItems = value["BalloonItems"];
    if (!m_mapBalloonItems.empty()) {
        balloonItems = Json::Value(Json::arrayValue);
        for (int32_t kind = 0; kind < kItemKinds; ++kind) {
            const auto found = m_mapBalloonItems.find(static_cast<KQITEM_TYPES>(kind));
            balloonItems.append(found == m_mapBalloonItems.end() ? 0 : found->second);
        }
    }
    value["DailyRewardUpdateDate"] = m_strDailyRewardUpdateDate;
    value["pnLoginRewardWeekId"] = m_iPnLoginRewardWeekId;
    value["SocialUserId"] = m_strSocialUserId;
    Json::Value& medals = value["medal"] = Json::Value(Json::arrayValue);
    for (int32_t count : m_aMedals) {
        medals.append(count);
    }
    value["CrystalUsed"] = m_iCrystalUsed;
    value["MoongrassUsed"] = m_iMoongrassUsed;
    value["WeekEventLastScore"] = m_iWeekEventLastScore;
    value["RewardCrystal"] = m_iRewardCrystal;
    value["MailCrystal"] = m_iMailCrystal;
    value["IAPCrystal"] = m_iIAPCrystal;
    value["AvatarFrames"] = m_avatarFrames.toJSON();
    value["MaxFrameIdInStore"] = m_iMaxFrameIdInStore;
    value["CurFrame"] = m_iCurFrame;
    value["CurFrameTime"] = m_iCurFrameTime;
    value["RefusePublishCount"] = m_iRefusePublishCount;
    value["NextPublishTime"] = m_iNextPublishTime;
    value["LoginRewardStartTime"] = m_iLoginRewardStartTime;
    value["LoginRewardLastTime"] = m_iLoginRewardLastTime;
    value["LoginSocialNetworkDate"] = m_strLoginSocialNetworkDate;
    value["LoginSocialNetworkTimesInOneDay"] = m_iLoginSocialNetworkTimesInOneDay;
    value["FacebookLiked"] = m_bFacebookLiked;
    value["FacebookLikeDialogPopUpDate"] = m_strFacebookLikeDialogPopUpDate;
    value["SpecialOfferIndex"] = m_iSpecialOfferIndex;
    value["SpecialOfferStartTime"] = m_iSpecialOfferStartTime;
    value["SpecialOfferPurchaseTime"] = m_iSpecialOfferPurchaseTime;
    value["BuyingSpecialOfferNow"] = m_bBuyingSpecialOfferNow;
    value["ExclusiveOfferState"] = m_iExclusiveOfferState;
    value["ExclusiveOfferEffectiveTime"] = m_iExclusiveOfferEffectiveTime;
    value["m_bStarterPackEffective"] = m_bStarterPackEffective;
    value["StarterPackEffectiveTime"] = m_iStarterPackEffectiveTime;
    value["m_bStarterPackPurchase"] = m_bStarterPackPurchase;
    value["WeekendSalePurchase"] = m_bWeekendSalePurchase;
    value["WeekendSaleAutoShowTime"] = m_iWeekendSaleAutoShowTime;
    value["ShowRewardedVideoDate"] = m_strShowRewardedVideoDate;
    value["ShowRewardedVideoTimes"] = m_iShowRewardedVideoTimes;
    value["CurrentLevelHelpCount"] = m_iCurrentLevelHelpCount;
    value["TryRatedInAppStore"] = m_bTryRatedInAppStore;
    value["LastDenyRateTime"] = m_iLastDenyRateTime;
    value["BuyClampBeforLevel"] = m_bBuyClampBeforLevel;
    value["ArchiveVersion"] = m_pArchiveVersion->toJSON();
    return value;
}

void KQUserData::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        QorLog(2, "Invalid json value for KQUserData! (JSON type %d); the record is unchanged",
               static_cast<int>(value.type()));
        return;
    }
    m_iCurrentLevelId = KQUserDataInt(value, "curLevelId");
    m_bBlockMessage = StrictBool(value, "BlockMessage");
    m_bIsPaid = StrictBool(value, "isPaid");
    m_iCrystalCount = KQUserDataInt(value, "CrystalCount");
    m_iFruitCount = KQUserDataInt(value, "FruitCount");
    m_iMoongrassCount = KQUserDataInt(value, "MoongrassCount");
    m_iCurrentLife = KQUserDataInt(value, "CurrentLife");
    m_iLastLifeModifiedTime = KQUserDataInt(value, "LastLifeModifiedTime");
    m_iMaxLifeCount = KQUserDataInt(value, "MaxLifeCount");
    m_strDailyRewardUpdateDate = KQUserDataString(value, "DailyRewardUpdateDate");
    m_iPnLoginRewardWeekId = KQUserDataInt(value, "pnLoginRewardWeekId");
    m_strSocialUserId = KQUserDataString(value, "SocialUserId");
    m_iCrystalUsed = KQUserDataInt(value, "CrystalUsed");
    m_iMoongrassUsed = KQUserDataInt(value, "MoongrassUsed");
    m_iWeekEventLastScore = KQUserDataInt(value, "WeekEventLastScore");
    m_iRewardCrystal = KQUserDataInt(value, "RewardCrystal");
    m_iMailCrystal = KQUserDataInt(value, "MailCrystal");
    // Records of versions before the purchase counter count every crystal as bought.
    m_iIAPCrystal = value["IAPCrystal"].isInt() ? value["IAPCrystal"].asInt()
                                                : m_iCrystalCount + m_iCrystalUsed;
    m_iMaxFrameIdInStore = KQUserDataInt(value, "MaxFrameIdInStore");
    m_iCurFrame = KQUserDataInt(value, "CurFrame");
    m_iCurFrameTime = KQUserDataInt(value, "CurFrameTime");
    m_iRefusePublishCount = KQUserDataInt(value, "RefusePublishCount");
    m_iNextPublishTime = KQUserDataInt(value, "NextPublishTime");
    m_iLoginRewardStartTime = KQUserDataInt(value, "LoginRewardStartTime");
    m_iLoginRewardLastTime = KQUserDataInt(value, "LoginRewardLastTime");
    m_strLoginSocialNetworkDate = KQUserDataString(value, "LoginSocialNetworkDate");
    m_iLoginSocialNetworkTimesInOneDay = KQUserDataInt(value, "LoginSocialNetworkTimesInOneDay");
    m_bFacebookLiked = StrictBool(value, "FacebookLiked");
    m_strFacebookLikeDialogPopUpDate = KQUserDataString(value, "FacebookLikeDialogPopUpDate");
    m_iSpecialOfferIndex = KQUserDataInt(value, "SpecialOfferIndex");
    m_iSpecialOfferStartTime = KQUserDataInt(value, "SpecialOfferStartTime");
    m_iSpecialOfferPurchaseTime = KQUserDataInt(value, "SpecialOfferPurchaseTime");
    m_bBuyingSpecialOfferNow = KQUserDataBool(value, "BuyingSpecialOfferNow");
    m_iExclusiveOfferState = KQUserDataInt(value, "ExclusiveOfferState");
    m_iExclusiveOfferEffectiveTime = KQUserDataInt(value, "ExclusiveOfferEffectiveTime");
    m_bStarterPackEffective = KQUserDataBool(value, "m_bStarterPackEffective");
    m_iStarterPackEffectiveTime = KQUserDataInt(value, "StarterPackEffectiveTime");
    m_bStarterPackPurchase = KQUserDataBool(value, "m_bStarterPackPurchase");
    m_bWeekendSalePurchase = KQUserDataBool(value, "WeekendSalePurchase");
    m_iWeekendSaleAutoShowTime = KQUserDataInt(value, "WeekendSaleAutoShowTime");
    m_strShowRewardedVideoDate = KQUserDataString(value, "ShowRewardedVideoDate");
    m_iShowRewardedVideoTimes = KQUserDataInt(value, "ShowRewardedVideoTimes");
    m_iCurrentLevelHelpCount = KQUserDataInt(value, "CurrentLevelHelpCount");
    m_bTryRatedInAppStore = KQUserDataBool(value, "TryRatedInAppStore");
    m_iLastDenyRateTime = KQUserDataInt(value, "LastDenyRateTime");
    m_bBuyClampBeforLevel = KQUserDataBool(value, "BuyClampBeforLevel");

    ParseNestedRecords(value);
    ParseCollections(value);
    ClampLives();
}

const char* KQUserData::FindMistypedMember(const Json::Value& value) {
    using Kind = bool (Json::Value::*)() const;
    static constexpr std::pair<const char*, Kind> kMembers[] = {
        {"SocialUserId", &Json::Value::isString}, {"curLevelId", &Json::Value::isInt},
        {"CrystalCount", &Json::Value::isInt},    {"ArchiveVersion", &Json::Value::isObject},
        {"records", &Json::Value::isObject},      {"items", &Json::Value::isObject},
    };
    for (const auto& [name, isKind] : kMembers) {
        const Json::Value& member = value[name];
        if (!member.isNull() && !(member.*isKind)()) {
            return name;
        }
    }
    return nullptr;
}

void KQUserData::ParseNestedRecords(const Json::Value& value) {
    // A record missing from the value keeps its current contents.
    const auto parseWhenObject = [&value](const char* key, IJsonSerializable& record) {
        if (value[key].isObject()) {
            record.Parse(value[key]);
        }
    };
    parseWhenObject("ObstacleData", m_obstacleLevelData);
    parseWhenObject("NoHeartMode", m_noHeartMode);
    parseWhenObject("DailyMission", m_dailyMission);
    parseWhenObject("pnLoginReward", m_pnLoginReward);
    parseWhenObject("DailyEvent", m_dailyEvents);
    parseWhenObject("lifeExhaustEvent", m_lifeExhaustEvent);
    parseWhenObject("AvatarFrames", m_avatarFrames);

    // The other balloon fields come from the event server.
    const Json::Value& everPlayed = KQUserDataMember(value["BalloonEvent"], "iEverPlayed");
    if (everPlayed.isInt() && everPlayed.asInt() > 0) {
        m_balloonEvent.m_iEverPlayed = 1;
    }

    m_pArchiveVersion->clear();
    if (value["ArchiveVersion"].isObject()) {
        m_pArchiveVersion->Parse(value["ArchiveVersion"]);
    }
}

void KQUserData::ParseCollections(const Json::Value& value) {
    const Json::Value& items = value["items"];
    MapFromJson(items, m_mapItems, "Invalid user data json data");
    if (!items.isObject() && !items.isNull()) {
        m_mapItems = NoItems();
    }
    MapFromJson(value["records"], m_mapLevelRecords, "KQUserData::Parse, invalid level records");
    MapFromJson(value["BoostItems"], m_mapBoostItems, "Invalid boost item data");
    MapFromJson(value["RewardItems"], m_mapRewardItems, "KQUserData::Parse, invalid rewards");

    m_mapCampaignRewardItems.clear();
    const Json::Value& campaigns = value["CampaignRewardItems"];
    if (campaigns.isObject()) {
        for (const std::string& name : campaigns.getMemberNames()) {
            std::pair<int32_t, int32_t> key;
            if (ParseCampaignKey(name, key)) {
                m_mapCampaignRewardItems[key].Parse(campaigns[name]);
            }
        }
    }

    m_setIntroIsShowed.clear();
    const Json::Value& intros = value["introIsShowed"];
    if (intros.isArray()) {
        for (const Json::Value& id : intros) {
            if (id.isConvertibleTo(Json::intValue)) {
                m_setIntroIsShowed.insert(id.asInt());
            }
        }
    } else {
        QorLog(2, "intro is showed: not an array; no introduction counts as shown");
    }

    const Json::Value& medals = value["medal"];
    for (Json::ArrayIndex index = 0; index < m_aMedals.size(); ++index) {
        m_aMedals[index] = KQUserDataElementInt(medals, index);
    }

    // A record without balloon items (the first load) gives one of each.
    m_mapBalloonItems.clear();
    const Json::Value& balloonItems = value["BalloonItems"];
    if (balloonItems.isNull()) {
        for (int32_t kind = 0; kind < kItemKinds; ++kind) {
            m_mapBalloonItems[static_cast<KQITEM_TYPES>(kind)] = 1;
        }
    } else if (balloonItems.isArray()) {
        for (Json::ArrayIndex kind = 0; kind < kItemKinds && kind < balloonItems.size(); ++kind) {
            if (balloonItems[kind].isInt()) {
                m_mapBalloonItems[static_cast<KQITEM_TYPES>(kind)] = balloonItems[kind].asInt();
            }
        }
    }
}

void KQUserData::ClampLives() {
    const int32_t maxLives = std::clamp(m_iMaxLifeCount, 1, kMaxLifeLimit);
    const int32_t lives = std::clamp(m_iCurrentLife, 0, maxLives);
    if (maxLives != m_iMaxLifeCount || lives != m_iCurrentLife) {
        QorLog(2, "KQUserData::Parse, lives %d of %d out of range; now %d of %d", m_iCurrentLife,
               m_iMaxLifeCount, lives, maxLives);
        m_iMaxLifeCount = maxLives;
        m_iCurrentLife = lives;
    }
}

std::shared_ptr<KQUserData> KQUserData::Clone() const {
    std::shared_ptr<KQUserData> clone = Create();
    clone->m_mapItems = m_mapItems;
    clone->m_mapLevelRecords = m_mapLevelRecords;
    clone->m_mapBoostItems = m_mapBoostItems;
    clone->m_mapRewardItems = m_mapRewardItems;
    clone->m_mapCampaignRewardItems = m_mapCampaignRewardItems;
    clone->m_iCurrentLevelId = m_iCurrentLevelId;
    clone->m_iCrystalCount = m_iCrystalCount;
    clone->m_iFruitCount = m_iFruitCount;
    clone->m_iCurrentLife = m_iCurrentLife;
    clone->m_iMaxLifeCount = m_iMaxLifeCount;
    clone->m_iLastLifeModifiedTime = m_iLastLifeModifiedTime;
    clone->m_setIntroIsShowed = m_setIntroIsShowed;
    clone->m_lifeExhaustEvent = m_lifeExhaustEvent;
    clone->m_dailyMission = m_dailyMission;
    clone->m_pnLoginReward = m_pnLoginReward;
    clone->m_iWeekEventLastScore = m_iWeekEventLastScore;
    *clone->m_pArchiveVersion = *m_pArchiveVersion;
    return clone;
}

void KQUserData::SetBuyClampBeforeLevel(bool bought) {
    ScopeGuard guard = GuardChange();
    m_bBuyClampBeforLevel = bought;
}

bool KQUserData::GetBuyClampBeforeLevel() const {
    return m_bBuyClampBeforLevel;
}
