// The player record's stored form: one table of its members, from which toJSON writes,
// Parse reads and FindMistypedMember checks, so that no member can be written and not read.

#include <algorithm>
#include <span>
#include <utility>

#include "Classes/MatchKernel/Runtime/Records/KQArchiveVersion.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserDataJson.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// Item kinds are the values 0 to 4, cast to KQITEM_TYPES. The balloon array and NoItems both loop
// to this count, so changing it also changes the length of the stored balloon array.
constexpr int32_t kItemKinds = 5;

// Turns each key into decimal text with std::to_string, so Key must be an integer or convert to
// one implicitly. MapFromJson reverses this.
template <typename Key, typename Record>
Json::Value MapToJson(const std::map<Key, Record>& records) {
    // Created as an object, so that an empty map is stored as {} and not as null.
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
        // A name that does not parse costs only its own record; the loop goes on with the others.
        if (!KQUserDataParseId(name, id)) {
            QorLog(2, "KQUserData::Parse, skipping a member name that is not an id (%zu bytes)",
                   name.size());
            continue;
        }
        // The index operator creates a default record for a new id and Parse fills it in place. If
        // two names parse to the same id, the second Parse runs over the record the first one
        // filled.
        records[static_cast<Key>(id)].Parse(member[name]);
    }
}

// "reward,campaign"; further numbers are ignored.
bool ParseCampaignKey(const std::string& name, std::pair<int32_t, int32_t>& key) {
    // Cuts the name at its first two commas. For "12,7,3" the commas are at 2 and 4, so the second
    // number is the 4 - 2 - 1 = 1 character from position 3, and the key becomes (12, 7). A name
    // without a comma is refused.
    const size_t comma = name.find(',');
    if (comma == std::string::npos) {
        return false;
    }
    const size_t next = name.find(',', comma + 1);
    const std::string second =
        name.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1);
    // The first number is parsed before the second, so after a false return the key may already be
    // changed and must not be used.
    return KQUserDataParseId(name.substr(0, comma), key.first) &&
           KQUserDataParseId(second, key.second);
}

}  // namespace

// One stored member: its key, how it is written and read, and for a member a choice between
// copies depends on, the JSON kind a server copy must give it (FindMistypedMember). Scalars
// read a missing member as 0, false or empty; a part says what it does in its function.
struct KQUserData::StoredForm {
    using Write = Json::Value (*)(const KQUserData& record);
    using Read = void (*)(KQUserData& record, const Json::Value& value, const char* key);
    using Kind = bool (Json::Value::*)() const;

    // One row of the table. It holds plain pointers only, which lets the whole table be a
    // compile-time constant without any set-up at start.
    struct Field {
        const char* key;
        Write write;
        // Gets the whole record object and the key, not the member itself, so each reader does its
        // own lookup and decides what a missing member means.
        Read read;
        // Left null, the member may have any JSON kind without FindMistypedMember reporting it.
        Kind decisive = nullptr;
    };

    // An integer by the integer conversion; another kind is logged and reads as 0.
    template <int32_t KQUserData::*Member>
    static constexpr Field Int(const char* key, Kind decisive = nullptr) {
        // The member is a template argument and not a captured value; only lambdas that capture
        // nothing convert to the function pointers in Field. The other row makers below rely on
        // the same thing.
        return {key, [](const KQUserData& r) { return Json::Value(r.*Member); },
                [](KQUserData& r, const Json::Value& v, const char* k) {
                    r.*Member = KQUserDataInt(v, k);
                },
                decisive};
    }
    // A text; another kind is logged and reads as empty.
    template <std::string KQUserData::*Member>
    static constexpr Field Text(const char* key, Kind decisive = nullptr) {
        return {key, [](const KQUserData& r) { return Json::Value(r.*Member); },
                [](KQUserData& r, const Json::Value& v, const char* k) {
                    r.*Member = KQUserDataString(v, k);
                },
                decisive};
    }
    // A flag by the boolean conversion: null false, a non-zero number true.
    template <bool KQUserData::*Member>
    static constexpr Field Flag(const char* key) {
        return {key, [](const KQUserData& r) { return Json::Value(r.*Member); },
                [](KQUserData& r, const Json::Value& v, const char* k) {
                    r.*Member = KQUserDataBool(v, k);
                }};
    }
    // A flag taken only when it is a JSON boolean, else false.
    template <bool KQUserData::*Member>
    static constexpr Field StrictFlag(const char* key) {
        // Written exactly like Flag; the difference lies in reading. A stored number 1 is true
        // through Flag and false here.
        return {key, [](const KQUserData& r) { return Json::Value(r.*Member); },
                [](KQUserData& r, const Json::Value& v, const char* k) {
                    const Json::Value& member = v[k];
                    // The kind is tested first because asBool would also convert a number to a
                    // flag.
                    r.*Member = member.isBool() && member.asBool();
                }};
    }
    // A nested record, read only from an object: a missing one keeps its current contents.
    template <auto Member>
    static constexpr Field Nested(const char* key) {
        // Member may point to a member of any record type that has toJSON and Parse, so one
        // template serves all the nested records.
        return {key, [](const KQUserData& r) { return (r.*Member).toJSON(); },
                [](KQUserData& r, const Json::Value& v, const char* k) {
                    if (v[k].isObject()) {
                        (r.*Member).Parse(v[k]);
                    }
                }};
    }
    // A map by decimal id; one that is not an object is logged with the message.
    template <auto Member, const char* Message>
    static constexpr Field Map(const char* key, Kind decisive = nullptr) {
        return {key, [](const KQUserData& r) { return MapToJson(r.*Member); },
                [](KQUserData& r, const Json::Value& v, const char* k) {
                    // Unlike Nested, this empties the map even when the member is missing, so no
                    // old entries survive a Parse.
                    MapFromJson(v[k], r.*Member, Message);
                },
                decisive};
    }

    // The parts of their own form.
    static Json::Value WriteBoughtCrystals(const KQUserData& r);
    static void ReadBoughtCrystals(KQUserData& r, const Json::Value& v, const char* k);
    static Json::Value WriteItems(const KQUserData& r);
    static void ReadItems(KQUserData& r, const Json::Value& v, const char* k);
    static Json::Value WriteCampaignRewards(const KQUserData& r);
    static void ReadCampaignRewards(KQUserData& r, const Json::Value& v, const char* k);
    static Json::Value WriteIntros(const KQUserData& r);
    static void ReadIntros(KQUserData& r, const Json::Value& v, const char* k);
    static Json::Value WriteMedals(const KQUserData& r);
    static void ReadMedals(KQUserData& r, const Json::Value& v, const char* k);
    static Json::Value WriteBalloonEvent(const KQUserData& r);
    static void ReadBalloonEvent(KQUserData& r, const Json::Value& v, const char* k);
    static Json::Value WriteBalloonItems(const KQUserData& r);
    static void ReadBalloonItems(KQUserData& r, const Json::Value& v, const char* k);
    static Json::Value WriteArchiveVersion(const KQUserData& r);
    static void ReadArchiveVersion(KQUserData& r, const Json::Value& v, const char* k);

    // These texts are template arguments of Map, which takes the address of an object with static
    // storage; a string literal written in the table row would not compile.
    static constexpr char kInvalidRecords[] = "KQUserData::Parse, invalid level records";
    static constexpr char kInvalidBoosts[] = "Invalid boost item data";
    static constexpr char kInvalidRewards[] = "KQUserData::Parse, invalid rewards";

    // The span views a static table, so it stays valid for the whole run and its users need not
    // know the number of rows.
    static std::span<const Field> Fields();
};

// Records of versions before the purchase counter count every crystal as bought.
Json::Value KQUserData::StoredForm::WriteBoughtCrystals(const KQUserData& r) {
    return r.m_iIAPCrystal;
}

void KQUserData::StoredForm::ReadBoughtCrystals(KQUserData& r, const Json::Value& v,
                                                const char* k) {
    const Json::Value& member = v[k];
    // With CrystalCount 30 and CrystalUsed 12, a missing member gives 42, while a stored 0 is an
    // integer and stays 0. Both counts must already hold the values of this same JSON, or the sum
    // would mix in those of the old record.
    r.m_iIAPCrystal = member.isInt() ? member.asInt() : r.m_iCrystalCount + r.m_iCrystalUsed;
}

// A damaged member reads as the five kinds with nothing owned.
Json::Value KQUserData::StoredForm::WriteItems(const KQUserData& r) {
    return MapToJson(r.m_mapItems);
}

void KQUserData::StoredForm::ReadItems(KQUserData& r, const Json::Value& v, const char* k) {
    const Json::Value& items = v[k];
    MapFromJson(items, r.m_mapItems, "Invalid user data json data");
    // MapFromJson has already emptied the map. A missing or null member leaves it empty; only
    // another wrong kind, such as a text or an array, gets the default kinds.
    if (!items.isObject() && !items.isNull()) {
        r.m_mapItems = NoItems();
    }
}

// Member names "reward,campaign".
Json::Value KQUserData::StoredForm::WriteCampaignRewards(const KQUserData& r) {
    Json::Value campaigns(Json::objectValue);
    for (const auto& [key, record] : r.m_mapCampaignRewardItems) {
        // Reward 12 of campaign 7 is stored under "12,7", the form that ParseCampaignKey splits
        // again.
        campaigns[std::to_string(key.first) + "," + std::to_string(key.second)] = record.toJSON();
    }
    return campaigns;
}

void KQUserData::StoredForm::ReadCampaignRewards(KQUserData& r, const Json::Value& v,
                                                 const char* k) {
    // Emptied before the kind is checked, so a missing or damaged member leaves no rewards rather
    // than the old ones.
    r.m_mapCampaignRewardItems.clear();
    const Json::Value& campaigns = v[k];
    if (!campaigns.isObject()) {
        return;
    }
    for (const std::string& name : campaigns.getMemberNames()) {
        std::pair<int32_t, int32_t> key;
        if (ParseCampaignKey(name, key)) {
            // Names that differ only after the second number share a key: "12,7" and "12,7,3" both
            // parse into the record (12, 7), one over the other. Names that do not parse are
            // passed over without a log line.
            r.m_mapCampaignRewardItems[key].Parse(campaigns[name]);
        }
    }
}

// The ids in ascending order.
Json::Value KQUserData::StoredForm::WriteIntros(const KQUserData& r) {
    // An array from the start, so that an empty set is stored as [] and passes the array check in
    // ReadIntros.
    Json::Value intros(Json::arrayValue);
    for (int32_t id : r.m_setIntroIsShowed) {
        intros.append(id);
    }
    return intros;
}

void KQUserData::StoredForm::ReadIntros(KQUserData& r, const Json::Value& v, const char* k) {
    r.m_setIntroIsShowed.clear();
    const Json::Value& intros = v[k];
    if (!intros.isArray()) {
        QorLog(2, "intro is showed: not an array; no introduction counts as shown");
        return;
    }
    for (const Json::Value& id : intros) {
        // asInt fails on a text or on a number outside the int range, so such elements are
        // skipped. Null and booleans do convert, and count as the ids 0 and 1. Repeated ids
        // collapse in the set.
        if (id.isConvertibleTo(Json::intValue)) {
            r.m_setIntroIsShowed.insert(id.asInt());
        }
    }
}

// The three counts; missing elements read as 0.
Json::Value KQUserData::StoredForm::WriteMedals(const KQUserData& r) {
    Json::Value medals(Json::arrayValue);
    for (int32_t count : r.m_aMedals) {
        medals.append(count);
    }
    return medals;
}

void KQUserData::StoredForm::ReadMedals(KQUserData& r, const Json::Value& v, const char* k) {
    const Json::Value& medals = v[k];
    // The loop runs over the record's own array and not the stored one, so surplus stored elements
    // are ignored and no old count is kept.
    for (Json::ArrayIndex index = 0; index < r.m_aMedals.size(); ++index) {
        r.m_aMedals[index] = KQUserDataElementInt(medals, index);
    }
}

// Only the ever-played mark is read: the other balloon fields come from the event server.
Json::Value KQUserData::StoredForm::WriteBalloonEvent(const KQUserData& r) {
    return r.m_balloonEvent.toJSON();
}

void KQUserData::StoredForm::ReadBalloonEvent(KQUserData& r, const Json::Value& v, const char* k) {
    const Json::Value& everPlayed = KQUserDataMember(v[k], "iEverPlayed");
    // The mark can only be raised here: a positive number, 5 for example, becomes 1, while 0, a
    // missing member or another kind leaves the current mark as it is.
    if (everPlayed.isInt() && everPlayed.asInt() > 0) {
        r.m_balloonEvent.m_iEverPlayed = 1;
    }
}

// Position = kind, so that reading back puts every count on its own kind; an empty map is
// null, and a record without balloon items (the first load) gives one of each.
Json::Value KQUserData::StoredForm::WriteBalloonItems(const KQUserData& r) {
    // ReadBalloonItems takes null as a record that never had balloon items, so an empty map comes
    // back as one of each kind.
    if (r.m_mapBalloonItems.empty()) {
        return Json::Value();
    }
    Json::Value balloonItems(Json::arrayValue);
    for (int32_t kind = 0; kind < kItemKinds; ++kind) {
        const auto found = r.m_mapBalloonItems.find(static_cast<KQITEM_TYPES>(kind));
        // A kind that is not in the map still takes its position, as 0; leaving it out would shift
        // the later counts onto other kinds. A map with 4 of kind 1 and 2 of kind 3 is written as
        // [0,4,0,2,0].
        balloonItems.append(found == r.m_mapBalloonItems.end() ? 0 : found->second);
    }
    return balloonItems;
}

void KQUserData::StoredForm::ReadBalloonItems(KQUserData& r, const Json::Value& v, const char* k) {
    r.m_mapBalloonItems.clear();
    const Json::Value& balloonItems = v[k];
    if (balloonItems.isNull()) {
        for (int32_t kind = 0; kind < kItemKinds; ++kind) {
            r.m_mapBalloonItems[static_cast<KQITEM_TYPES>(kind)] = 1;
        }
    } else if (balloonItems.isArray()) {
        // Bounded by both lengths: a short array leaves the later kinds out of the map, and
        // surplus elements are ignored. [0,4] gives kind 0 a count of 0 and kind 1 a count of 4. A
        // member that is neither null nor an array leaves the map empty.
        for (Json::ArrayIndex kind = 0; kind < kItemKinds && kind < balloonItems.size(); ++kind) {
            // An element that is not an integer leaves its kind out of the map; WriteBalloonItems
            // then writes that kind as 0.
            if (balloonItems[kind].isInt()) {
                r.m_mapBalloonItems[static_cast<KQITEM_TYPES>(kind)] = balloonItems[kind].asInt();
            }
        }
    }
}

// Cleared, then read from an object.
Json::Value KQUserData::StoredForm::WriteArchiveVersion(const KQUserData& r) {
    // The pointer is used without a check here and in ReadArchiveVersion, so the record must own a
    // version object before it is written or read.
    return r.m_pArchiveVersion->toJSON();
}

void KQUserData::StoredForm::ReadArchiveVersion(KQUserData& r, const Json::Value& v,
                                                const char* k) {
    // Cleared even when the member is missing; otherwise the version of the previous contents
    // would stay attached to the newly read record.
    r.m_pArchiveVersion->clear();
    if (v[k].isObject()) {
        r.m_pArchiveVersion->Parse(v[k]);
    }
}

// In the order of reading, which is the order of their log lines: the bought crystals
// follow the counts they default to.
std::span<const KQUserData::StoredForm::Field> KQUserData::StoredForm::Fields() {
    // A new member needs one row here and is then both written and read. The texts are the keys in
    // records already saved, so renaming one, even an odd one such as "BuyClampBeforLevel", makes
    // the old value read as missing.
    static constexpr Field kFields[] = {
        Int<&KQUserData::m_iCurrentLevelId>("curLevelId", &Json::Value::isInt),
        StrictFlag<&KQUserData::m_bBlockMessage>("BlockMessage"),
        StrictFlag<&KQUserData::m_bIsPaid>("isPaid"),
        Int<&KQUserData::m_iCrystalCount>("CrystalCount", &Json::Value::isInt),
        Int<&KQUserData::m_iFruitCount>("FruitCount"),
        Int<&KQUserData::m_iMoongrassCount>("MoongrassCount"),
        Int<&KQUserData::m_iCurrentLife>("CurrentLife"),
        Int<&KQUserData::m_iLastLifeModifiedTime>("LastLifeModifiedTime"),
        Int<&KQUserData::m_iMaxLifeCount>("MaxLifeCount"),
        Text<&KQUserData::m_strDailyRewardUpdateDate>("DailyRewardUpdateDate"),
        Int<&KQUserData::m_iPnLoginRewardWeekId>("pnLoginRewardWeekId"),
        Text<&KQUserData::m_strSocialUserId>("SocialUserId", &Json::Value::isString),
        Int<&KQUserData::m_iCrystalUsed>("CrystalUsed"),
        Int<&KQUserData::m_iMoongrassUsed>("MoongrassUsed"),
        Int<&KQUserData::m_iWeekEventLastScore>("WeekEventLastScore"),
        Int<&KQUserData::m_iRewardCrystal>("RewardCrystal"),
        Int<&KQUserData::m_iMailCrystal>("MailCrystal"),
        {"IAPCrystal", WriteBoughtCrystals, ReadBoughtCrystals},
        Int<&KQUserData::m_iMaxFrameIdInStore>("MaxFrameIdInStore"),
        Int<&KQUserData::m_iCurFrame>("CurFrame"),
        Int<&KQUserData::m_iCurFrameTime>("CurFrameTime"),
        Int<&KQUserData::m_iRefusePublishCount>("RefusePublishCount"),
        Int<&KQUserData::m_iNextPublishTime>("NextPublishTime"),
        Int<&KQUserData::m_iLoginRewardStartTime>("LoginRewardStartTime"),
        Int<&KQUserData::m_iLoginRewardLastTime>("LoginRewardLastTime"),
        Text<&KQUserData::m_strLoginSocialNetworkDate>("LoginSocialNetworkDate"),
        Int<&KQUserData::m_iLoginSocialNetworkTimesInOneDay>("LoginSocialNetworkTimesInOneDay"),
        StrictFlag<&KQUserData::m_bFacebookLiked>("FacebookLiked"),
        Text<&KQUserData::m_strFacebookLikeDialogPopUpDate>("FacebookLikeDialogPopUpDate"),
        Int<&KQUserData::m_iSpecialOfferIndex>("SpecialOfferIndex"),
        Int<&KQUserData::m_iSpecialOfferStartTime>("SpecialOfferStartTime"),
        Int<&KQUserData::m_iSpecialOfferPurchaseTime>("SpecialOfferPurchaseTime"),
        Flag<&KQUserData::m_bBuyingSpecialOfferNow>("BuyingSpecialOfferNow"),
        Int<&KQUserData::m_iExclusiveOfferState>("ExclusiveOfferState"),
        Int<&KQUserData::m_iExclusiveOfferEffectiveTime>("ExclusiveOfferEffectiveTime"),
        Flag<&KQUserData::m_bStarterPackEffective>("m_bStarterPackEffective"),
        Int<&KQUserData::m_iStarterPackEffectiveTime>("StarterPackEffectiveTime"),
        Flag<&KQUserData::m_bStarterPackPurchase>("m_bStarterPackPurchase"),
        Flag<&KQUserData::m_bWeekendSalePurchase>("WeekendSalePurchase"),
        Int<&KQUserData::m_iWeekendSaleAutoShowTime>("WeekendSaleAutoShowTime"),
        Text<&KQUserData::m_strShowRewardedVideoDate>("ShowRewardedVideoDate"),
        Int<&KQUserData::m_iShowRewardedVideoTimes>("ShowRewardedVideoTimes"),
        Int<&KQUserData::m_iCurrentLevelHelpCount>("CurrentLevelHelpCount"),
        Flag<&KQUserData::m_bTryRatedInAppStore>("TryRatedInAppStore"),
        Int<&KQUserData::m_iLastDenyRateTime>("LastDenyRateTime"),
        Flag<&KQUserData::m_bBuyClampBeforLevel>("BuyClampBeforLevel"),
        Nested<&KQUserData::m_obstacleLevelData>("ObstacleData"),
        Nested<&KQUserData::m_noHeartMode>("NoHeartMode"),
        Nested<&KQUserData::m_dailyMission>("DailyMission"),
        Nested<&KQUserData::m_pnLoginReward>("pnLoginReward"),
        Nested<&KQUserData::m_dailyEvents>("DailyEvent"),
        Nested<&KQUserData::m_lifeExhaustEvent>("lifeExhaustEvent"),
        Nested<&KQUserData::m_avatarFrames>("AvatarFrames"),
        {"BalloonEvent", WriteBalloonEvent, ReadBalloonEvent},
        {"ArchiveVersion", WriteArchiveVersion, ReadArchiveVersion, &Json::Value::isObject},
        {"items", WriteItems, ReadItems, &Json::Value::isObject},
        Map<&KQUserData::m_mapLevelRecords, kInvalidRecords>("records", &Json::Value::isObject),
        Map<&KQUserData::m_mapBoostItems, kInvalidBoosts>("BoostItems"),
        Map<&KQUserData::m_mapRewardItems, kInvalidRewards>("RewardItems"),
        {"CampaignRewardItems", WriteCampaignRewards, ReadCampaignRewards},
        {"introIsShowed", WriteIntros, ReadIntros},
        {"medal", WriteMedals, ReadMedals},
        {"BalloonItems", WriteBalloonItems, ReadBalloonItems},
    };
    return kFields;
}

// Gives each kind an entry with default ITEM_DATA, so that a lookup of any of the kinds finds one.
// ReadItems falls back on it for a damaged member.
std::map<KQITEM_TYPES, ITEM_DATA> KQUserData::NoItems() {
    std::map<KQITEM_TYPES, ITEM_DATA> items;
    for (int32_t kind = 0; kind < kItemKinds; ++kind) {
        items[static_cast<KQITEM_TYPES>(kind)] = ITEM_DATA();
    }
    return items;
}

// Each row writes its own member under its key. The order of the rows does not matter here, as a
// JSON object is looked up by name.
Json::Value KQUserData::toJSON() const {
    Json::Value value(Json::objectValue);
    for (const StoredForm::Field& field : StoredForm::Fields()) {
        value[field.key] = field.write(*this);
    }
    return value;
}

// Runs every row, also for members the JSON lacks, so most members fall back to their defaults.
// The nested records and the balloon mark do not: on a record already in use, they keep their old
// contents where the JSON has none.
void KQUserData::Parse(const Json::Value& value) {
    // Null is refused as well, so it does not reset the record. The readers look members up by
    // name, which JsonCpp does not allow on a text, a number or an array.
    if (!value.isObject()) {
        QorLog(2, "Invalid json value for KQUserData! (JSON type %d); the record is unchanged",
               static_cast<int>(value.type()));
        return;
    }
    for (const StoredForm::Field& field : StoredForm::Fields()) {
        field.read(*this, value, field.key);
    }
    // Has to follow the whole loop, because it compares CurrentLife with MaxLifeCount and the
    // table reads the maximum after the lives.
    ClampLives();
}

// Returns the key of the first row, in table order, whose member has the wrong kind, or null when
// there is none. {"curLevelId":"7"} gives "curLevelId", while {} gives null because missing
// members are accepted. The value must be an object or null for the lookups to work. The returned
// text is a literal, so the caller must not free it.
const char* KQUserData::FindMistypedMember(const Json::Value& value) {
    for (const StoredForm::Field& field : StoredForm::Fields()) {
        if (field.decisive != nullptr) {
            const Json::Value& member = value[field.key];
            // Looking up a missing name yields null, so the null test lets both missing and null
            // members pass before the kind check is called through its member pointer.
            if (!member.isNull() && !(member.*field.decisive)()) {
                return field.key;
            }
        }
    }
    return nullptr;
}

// The maximum is corrected first because it is the upper bound for the lives. With a missing
// MaxLifeCount, read as 0, and 5 lives, the maximum becomes 1 and the lives become 1. std::clamp
// needs kMaxLifeLimit to be at least 1.
void KQUserData::ClampLives() {
    const int32_t maxLives = std::clamp(m_iMaxLifeCount, 1, kMaxLifeLimit);
    const int32_t lives = std::clamp(m_iCurrentLife, 0, maxLives);
    if (maxLives != m_iMaxLifeCount || lives != m_iCurrentLife) {
        // Logged before the assignments, so that the line still shows the values as they were
        // read.
        QorLog(2, "KQUserData::Parse, lives %d of %d out of range; now %d of %d", m_iCurrentLife,
               m_iMaxLifeCount, lives, maxLives);
        m_iMaxLifeCount = maxLives;
        m_iCurrentLife = lives;
    }
}
