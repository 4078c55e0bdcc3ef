#pragma once
// Common base of the progress records (the world record KQUserData and the event record): the
// progress interface that level logic, items and views use without knowing which record they
// hold, and the rule by which a record reaches storage.
//
// Change storing: every mutating operation runs under a guard that calls OnDataUpdated when it
// leaves; OnDataUpdated hashes the record's styled JSON text and writes the record through its
// store only when the digest differs from the last one stored. A failed write does not count
// as stored, so the next step tries again. Without a store the step only marks the record:
// its text as it stands counts as stored, and the digest of that text is taken when a store
// is attached (a play of the level statistic serialises nothing).
//
//   void KQUserData::SetFruitCount(int32_t count) {
//       ScopeGuard guard([this] { OnDataUpdated(); });
//       CheckDataDigest();
//       m_iFruitCount = count;
//   }
//
// Records are always held by shared pointers. Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQUserDataTypes.h"
#include "Classes/MatchKernel/Runtime/Core/IGameSession.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"
#include "libQorSDK/core/internal/JsonStreaming.h"

class IStore;
class KQUserData;

class KQUserDataBase : public IGameSession,
                       public IJsonSerializable,
                       public JsonStreaming,
                       public std::enable_shared_from_this<KQUserDataBase> {
public:
    // The result of one level: JSON "bIsOpened", "iStar" (0 to 3), "iHighScore",
    // "iFailedTimes"; missing keys read as false or 0.
    struct LEVEL_DATA : public IJsonSerializable {
        bool m_bIsOpened = true;
        int32_t m_iStar = 0;
        int32_t m_iHighScore = 0;
        int32_t m_iFailedTimes = 0;

        Json::Value toJSON() const override;
        void Parse(const Json::Value& value) override;
    };

    KQUserDataBase();
    ~KQUserDataBase() override;

    // The progress interface. Level ids and counts are 32-bit; times are seconds since the
    // Unix epoch.
    void OnSessionCleared() override = 0;

    virtual std::string GetSocialUserId() const = 0;
    virtual bool HasSocialUserId() const = 0;
    virtual void SetSocialUserId(const std::string& socialUserId) = 0;

    virtual void SetCurrentLevel(int32_t levelId, bool flag) = 0;
    virtual int32_t GetCurrentLevel() const = 0;
    // Null for a level without a record.
    virtual LEVEL_DATA* GetLevelData(int32_t levelId) = 0;
    // Records a won level and pays fruit for the stars reached the first time; the four
    // amounts say which star paid what.
    virtual void UpdateLevelData(int32_t levelId, int32_t score, KQLEVEL_STAR_LEVEL star,
                                 std::array<int32_t, 4>& fruitByStar) = 0;
    virtual void AddLevelFailed(int32_t levelId) = 0;
    // Level id to high score of every record.
    virtual std::map<int32_t, int32_t> GenLevelScoreDataMap() const = 0;

    virtual void AddItemCount(KQITEM_TYPES kind, int32_t count) = 0;
    virtual void SetItemCount(KQITEM_TYPES kind, int32_t count) = 0;
    virtual bool UseItem(KQITEM_TYPES kind) = 0;
    virtual int32_t GetAvaiableItemCount(KQITEM_TYPES kind) = 0;
    virtual int32_t GetLastUseTime(KQITEM_TYPES kind) = 0;
    virtual void AddBoostItem(KQBOOST_ITEM_TYPES kind) = 0;
    virtual bool UseBoostItem(KQBOOST_ITEM_TYPES kind) = 0;
    virtual int32_t GetBoostItemCount(KQBOOST_ITEM_TYPES kind) = 0;
    virtual int32_t GetBoostItemCountByLevelBoostItem(KQLEVEL_BOOSTITEMS slot, bool timeMode) = 0;

    virtual int32_t GetCurrentLifeCount() const = 0;
    virtual int32_t GetSecondsToNextLife() const = 0;
    virtual int32_t GetSecondsToFullLife() const = 0;
    virtual int32_t GetMaxLifeCount() const = 0;
    virtual int32_t GetCrystalCount() const = 0;
    virtual void SetCrystalCount(int32_t count) = 0;
    virtual int32_t GetFruitCount() const = 0;
    virtual void SetFruitCount(int32_t count) = 0;
    virtual void DecreaseCrystal(int32_t count) = 0;
    virtual bool DecreaseLife() = 0;
    virtual void IncreaseLife(int32_t count) = 0;
    virtual void RestoreLifeToMax() = 0;
    virtual void IncreaseMaxLife(int32_t count) = 0;

    // The obstacle level the player stands at: three parts, index 0 to 2.
    virtual std::array<bool, 3> GetObstacleLevelClearState() const = 0;
    virtual bool IsObstacleLevelClearedByAskingHelper() const = 0;
    virtual bool IsObstacleLevelClearedByCompletingQuest() const = 0;
    virtual void SetObstacleLevelClearState(int32_t index, bool cleared, int32_t star) = 0;
    virtual bool GetCanPlayObstacleLevel(int32_t index) const = 0;
    virtual int32_t GetSecondsToNextPlayObstacleTime() const = 0;
    // -1 when every part is cleared.
    virtual int32_t GetNextPlayObstacleIndex() const = 0;
    virtual bool ClearCurrentObstacleLevel() = 0;
    virtual void ClearNextPlayObstacleTime() = 0;
    virtual int32_t GetObstacleLevelStar(int32_t index) const = 0;

    virtual void SetIntroTriggered(int32_t introId) = 0;
    virtual void SetIntroTriggered(const std::vector<int32_t>& introIds) = 0;
    virtual bool GetIntroTriggered(int32_t introId) const = 0;
    virtual int32_t GetIntroShownCount() const = 0;

    // Records the moment lives ran out and fills the analytics values; false when lives
    // remain.
    virtual bool RecordLifeExhaustedInfo(int32_t levelId, bool levelWon,
                                         std::map<std::string, std::string>& info) = 0;

    // Medal index 0 to 2.
    virtual int32_t GetMedalNum(int32_t index) const = 0;
    virtual void IncreaseMedalNum(int32_t index) = 0;
    virtual int32_t GetWeekEventLastScore() const = 0;
    virtual void SetWeekEventLastScore(int32_t score) = 0;
    virtual void IncreaseRewardCrystal(int32_t count) = 0;
    virtual void IncreaseMailCrystal(int32_t count) = 0;
    virtual void IncreaseIAPCrystal(int32_t count) = 0;

    // The world record itself; an empty pointer for any other record.
    virtual std::shared_ptr<KQUserData> GetAsUserData();

    // Attaches the store (not owned); true.
    bool Init(IStore* store);
    // The storing step: writes the record when its text differs from the last text stored.
    void OnDataUpdated();
    // Called by every guarded change before it changes anything; always true. The digest is
    // taken when the record is stored, not here.
    bool CheckDataDigest();

    bool IsCurrentLevel(int32_t levelId) const;
    // The life capacity is at its cap of 8.
    bool IsMaxLifeLimitArchived() const;

    // The boost kind a level's boost slot uses; slot 0 depends on the time mode. Any other
    // slot is fatal.
    static KQBOOST_ITEM_TYPES MapBoostItem(KQLEVEL_BOOSTITEMS slot, bool timeMode);
    // Seconds to recover one life, shared by every record (default 1800).
    static int32_t GetLifeRecoverSeconds();
    static void SetLifeRecoverSeconds(int32_t seconds);

    static constexpr int32_t kMaxLifeLimit = 8;

protected:
    IStore* GetStore() const { return m_pStore; }
    // Writes the record through the store now; the digest counts as stored only when the
    // store answers true. False without a store.
    bool StoreRecord();

private:
    bool WriteRecord(std::string digest);

    IStore* m_pStore = nullptr;
    std::string m_strLastStoredDigest;
    // A storing step ran without a store: the last stored digest is that of the current text,
    // not yet taken.
    bool m_bStoredDigestDeferred = false;

    static int32_t ms_iLifeRecoverSeconds;
};
