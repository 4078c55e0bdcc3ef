/*
 * Loads, replaces and copies the player's progress record. Init and Load both read the store
 * through ReadStoredObject, but differ on a damaged record: Init goes on with a fresh one, Load
 * fails and changes nothing. InitWithExistJson takes its data from a given JSON object and
 * attaches the store afterwards. Load needs a store attached by one of the two.
 */
#include "KQUserData.h"

#include "Classes/Base/IStore.h"
#include "Classes/MatchKernel/Runtime/Records/KQArchiveVersion.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

std::shared_ptr<KQUserData> KQUserData::Create() {
    return std::shared_ptr<KQUserData>(new KQUserData());
}

// The archive version is created here for every record, so Clone can dereference it without a
// check.
KQUserData::KQUserData()
    : m_mapItems(NoItems()), m_pArchiveVersion(std::make_unique<KQArchiveVersion>()) {}

// Defined where KQArchiveVersion is a complete type, which destroying a unique_ptr to it requires.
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
        // The fresh record goes through JSON too, so the same Parse call below serves both cases.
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
    // Checked before anything is touched, so a refused copy leaves the record and its store as
    // they were.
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
    // Read into a local value first, so that a failed read cannot disturb the fields.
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
        // Logs the size of the text and not its content; the caller supplies what happens next.
        QorLog(2, "KQUserData::%s, the stored record (%zu bytes) is not a JSON object; %s",
               operation, text.size(), outcome);
        return false;
    }
    return true;
}

void KQUserData::OnSessionCleared() {}

std::shared_ptr<KQUserData> KQUserData::GetAsUserData() {
    // shared_from_this works only on a record owned by a shared_ptr, as Create returns it.
    return std::static_pointer_cast<KQUserData>(shared_from_this());
}

std::shared_ptr<KQUserData> KQUserData::Clone() const {
    // Members are copied one by one, so a new field has to be added here to reach the copy. The
    // archive version is copied by value, since each record owns its own, and no store is attached
    // to the copy.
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
    // The guard needs a name: a temporary would be destroyed before the assignment it is meant to
    // enclose.
    ScopeGuard guard = GuardChange();
    m_bBuyClampBeforLevel = bought;
}

bool KQUserData::GetBuyClampBeforeLevel() const {
    return m_bBuyClampBeforLevel;
}
