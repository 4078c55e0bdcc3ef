/*
 * Decides when a progress record is written and keeps the digest that tells whether it changed. A
 * guarded change ends in OnDataUpdated, which compares the digest of the current text with the
 * last stored one and passes a new one to WriteRecord; StoreRecord goes there without comparing.
 * Init attaches the store that both need and settles a digest left open while there was none. The
 * rest is shared by the records: the JSON form of a level result, the boost kind for a slot and
 * the life recovery time.
 */
#include "KQUserDataBase.h"

#include "Classes/Base/IStore.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserDataJson.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

int32_t KQUserDataBase::ms_iLifeRecoverSeconds = 1800;

Json::Value KQUserDataBase::LEVEL_DATA::toJSON() const {
    Json::Value value(Json::objectValue);
    value["bIsOpened"] = m_bIsOpened;
    value["iStar"] = m_iStar;
    value["iHighScore"] = m_iHighScore;
    value["iFailedTimes"] = m_iFailedTimes;
    return value;
}

// A value that is no object leaves the level opened, as the member default says, while an object
// without "bIsOpened" reads as not opened.
void KQUserDataBase::LEVEL_DATA::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        QorLog(2, "LEVEL_DATA::Parse, value is not an object; the level keeps its defaults");
        return;
    }
    m_bIsOpened = KQUserDataBool(value, "bIsOpened");
    m_iStar = KQUserDataInt(value, "iStar");
    m_iHighScore = KQUserDataInt(value, "iHighScore");
    m_iFailedTimes = KQUserDataInt(value, "iFailedTimes");
}

KQUserDataBase::KQUserDataBase() : JsonStreaming(this) {}

KQUserDataBase::~KQUserDataBase() = default;

std::shared_ptr<KQUserData> KQUserDataBase::GetAsUserData() {
    return nullptr;
}

bool KQUserDataBase::Init(IStore* store) {
    // Has to run before any later change: the digest is taken from the text as it is now, so a
    // change made between the last storing step and this call also counts as stored.
    if (store != nullptr && m_bStoredDigestDeferred) {
        m_strLastStoredDigest = getMD5Digest();
        m_bStoredDigestDeferred = false;
    }
    m_pStore = store;
    return true;
}

void KQUserDataBase::OnDataUpdated() {
    if (m_pStore == nullptr) {
        m_bStoredDigestDeferred = true;
        return;
    }
    // Computed once and handed on, so that a write does not serialise the record a second time for
    // its digest.
    std::string digest = getMD5Digest();
    if (digest != m_strLastStoredDigest) {
        WriteRecord(std::move(digest));
    }
}

// Writes even when the text is unchanged, unlike OnDataUpdated.
bool KQUserDataBase::StoreRecord() {
    if (m_pStore == nullptr) {
        QorLog(2, "KQUserDataBase::StoreRecord, no store attached");
        return false;
    }
    return WriteRecord(getMD5Digest());
}

// Both callers check the store first; it is used here without another check.
bool KQUserDataBase::WriteRecord(std::string digest) {
    // Only a write that succeeded counts, so that the next storing step tries again.
    if (!m_pStore->Store(*this)) {
        QorLog(2,
               "KQUserDataBase, the store refused the record; trying again at the next "
               "storing step");
        return false;
    }
    m_strLastStoredDigest = std::move(digest);
    return true;
}

bool KQUserDataBase::CheckDataDigest() {
    return true;
}

bool KQUserDataBase::IsCurrentLevel(int32_t levelId) const {
    return GetCurrentLevel() == levelId;
}

bool KQUserDataBase::IsMaxLifeLimitArchived() const {
    return GetMaxLifeCount() == kMaxLifeLimit;
}

KQBOOST_ITEM_TYPES KQUserDataBase::MapBoostItem(KQLEVEL_BOOSTITEMS slot, bool timeMode) {
    switch (slot) {
        case KQLEVEL_BOOSTITEM_EXTRA_MOVES_OR_TIME:
            return timeMode ? KQBOOST_ITEM_PLUS15_SECONDS : KQBOOST_ITEM_PLUS5_MOVES;
        case KQLEVEL_BOOSTITEM_ERASE_CELL:
            return KQBOOST_ITEM_ERASE_CELL;
        case KQLEVEL_BOOSTITEM_BOOMS:
            return KQBOOST_ITEM_BOOMS;
        case KQLEVEL_BOOSTITEM_PLUS2_MOVES:
            return KQBOOST_ITEM_PLUS2_MOVES;
    }
    // Reached only by a slot that no case names. The slot is printed first, and no return follows
    // because the abort is not expected to come back.
    QOR_CONTEXT().print_current_val(slot, "boostItem");
    AbortWithError("No such boost item!");
}

int32_t KQUserDataBase::GetLifeRecoverSeconds() {
    return ms_iLifeRecoverSeconds;
}

// The value is static, so a change applies at once to every record, including those already
// loaded.
void KQUserDataBase::SetLifeRecoverSeconds(int32_t seconds) {
    QorLog("Set life recover seconds as %d", seconds);
    ms_iLifeRecoverSeconds = seconds;
}
