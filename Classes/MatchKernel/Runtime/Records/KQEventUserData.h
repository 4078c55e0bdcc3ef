#pragma once
// The progress record of the weekend event's levels, one per user in EVENTUSERPROFILE. It keeps
// the tournament's level records (stars, scores, plays, when a level may be played again) and
// forwards everything else (lives, items, currencies, medals) to the user's world record, so
// that an event level plays with the player's real lives and boosters.
//
// A tournament result is finished (SetDirtyLevel with the server time), uploaded by the
// tournament logic, then replaced by the server's records (SetLevelRecords), which clears the
// dirty level and the bought flag. Every change runs under the storing guard of the base.
// Stored rows and server records are outside input: Parse reads them leniently.
//
//   auto record = KQEventUserData::Create();
//   record->Init(&eventUserDataStore, userData);

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Classes/MatchKernel/Runtime/Core/ScopeGuard.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserDataBase.h"

class IStore;
class KQUserData;

class KQEventUserData : public KQUserDataBase {
public:
    // A level record with the time from which the level may be played again (Unix seconds)
    // and the number of plays; JSON adds "iStartTime" and "iSequence".
    struct EVENT_LEVEL_DATA : public LEVEL_DATA {
        int32_t m_iStartTime = 0;
        int32_t m_iSequence = 0;

        Json::Value toJSON() const override;
        void Parse(const Json::Value& value) override;
    };

    // What GetLevelLeftSecondById answers for a level without a record.
    static constexpr int32_t kNoRecordLeftSeconds = 10000000;

    static std::shared_ptr<KQEventUserData> Create();

    // Binds the record to the user's row of the event store (not owned) and to the user's
    // world record, reads the row (a row that is not a JSON object is logged and read as a
    // fresh record) and writes it back when changed. False without a store.
    virtual bool Init(IStore* eventStore, std::shared_ptr<KQUserData> userData);

    // Own progress.
    void OnSessionCleared() override;
    int32_t GetCurrentLevel() const override;
    void SetCurrentLevel(int32_t levelId, bool flag) override;
    LEVEL_DATA* GetLevelData(int32_t levelId) override;
    // A won level: the record's stars and high score rise, its plays count one more and the
    // stars reached the first time pay fruit into the world record. Refused, logged, while an
    // earlier result waits for its upload.
    void UpdateLevelData(int32_t levelId, int32_t score, KQLEVEL_STAR_LEVEL star,
                         std::array<int32_t, 4>& fruitByStar) override;
    // One more play; on the current level also one more failure.
    void AddLevelFailed(int32_t levelId) override;
    std::map<int32_t, int32_t> GenLevelScoreDataMap() const override;

    // Event-only operations.
    int32_t GetWeekEventId() const { return m_iWeekId; }
    void SetWeekEventId(int32_t weekId);
    // The server's records replace the local ones; no result waits any more.
    void SetLevelRecords(const Json::Value& records);
    // A new tournament: no dirty level, no week (records and current level stay).
    void ClearEventData();
    // A finished result waiting for its upload, with the server time it finished at.
    virtual void SetDirtyLevel(int32_t levelId, int32_t time);
    // The dirty level when a record holds it, else 0.
    int32_t GetDirtyLevelID() const;
    int32_t GetDirtyTime() const { return m_iDirtyTime; }
    // The player bought the waiting time of the dirty level.
    void BuyTime();
    bool IsBuyTime() const { return m_bIsBuy; }
    // Seconds until the level may be played again (0 when it may); kNoRecordLeftSeconds
    // without a record.
    int32_t GetLevelLeftSecondById(int32_t levelId, int32_t now) const;
    // The record, or a shared default record (opened, everything else 0).
    const EVENT_LEVEL_DATA& GetEventLevelData(int32_t levelId) const;
    // The level clear of this week was not shared yet (remembered until the process ends).
    bool CanShareLevelClear() const { return m_iSharedWeek != m_iWeekId; }
    void SetShareLevelClear() { m_iSharedWeek = m_iWeekId; }

    // Forwarded to the world record; without one each answers 0, false or empty and changes
    // nothing.
    std::string GetSocialUserId() const override;
    bool HasSocialUserId() const override;
    void SetSocialUserId(const std::string& socialUserId) override;
    void AddItemCount(KQITEM_TYPES kind, int32_t count) override;
    void SetItemCount(KQITEM_TYPES kind, int32_t count) override;
    bool UseItem(KQITEM_TYPES kind) override;
    int32_t GetAvaiableItemCount(KQITEM_TYPES kind) override;
    int32_t GetLastUseTime(KQITEM_TYPES kind) override;
    void AddBoostItem(KQBOOST_ITEM_TYPES kind) override;
    bool UseBoostItem(KQBOOST_ITEM_TYPES kind) override;
    int32_t GetBoostItemCount(KQBOOST_ITEM_TYPES kind) override;
    int32_t GetBoostItemCountByLevelBoostItem(KQLEVEL_BOOSTITEMS slot, bool timeMode) override;
    int32_t GetCurrentLifeCount() const override;
    int32_t GetSecondsToNextLife() const override;
    int32_t GetSecondsToFullLife() const override;
    int32_t GetMaxLifeCount() const override;
    int32_t GetCrystalCount() const override;
    void SetCrystalCount(int32_t count) override;
    int32_t GetFruitCount() const override;
    void SetFruitCount(int32_t count) override;
    bool DecreaseLife() override;
    void IncreaseLife(int32_t count) override;
    void RestoreLifeToMax() override;
    void IncreaseMaxLife(int32_t count) override;
    std::array<bool, 3> GetObstacleLevelClearState() const override;
    bool IsObstacleLevelClearedByAskingHelper() const override;
    bool IsObstacleLevelClearedByCompletingQuest() const override;
    void SetObstacleLevelClearState(int32_t index, bool cleared, int32_t star) override;
    bool GetCanPlayObstacleLevel(int32_t index) const override;
    int32_t GetSecondsToNextPlayObstacleTime() const override;
    int32_t GetNextPlayObstacleIndex() const override;
    bool ClearCurrentObstacleLevel() override;
    void ClearNextPlayObstacleTime() override;
    int32_t GetObstacleLevelStar(int32_t index) const override;
    void SetIntroTriggered(int32_t introId) override;
    void SetIntroTriggered(const std::vector<int32_t>& introIds) override;
    bool GetIntroTriggered(int32_t introId) const override;
    int32_t GetIntroShownCount() const override;
    bool RecordLifeExhaustedInfo(int32_t levelId, bool levelWon,
                                 std::map<std::string, std::string>& info) override;

    // Forwarded; calling one without the world record bound is a programming error (fatal).
    int32_t GetMedalNum(int32_t index) const override;
    void IncreaseMedalNum(int32_t index) override;
    void DecreaseCrystal(int32_t count) override;
    int32_t GetWeekEventLastScore() const override;
    void SetWeekEventLastScore(int32_t score) override;
    void IncreaseRewardCrystal(int32_t count) override;
    void IncreaseMailCrystal(int32_t count) override;
    void IncreaseIAPCrystal(int32_t count) override;

    // Keys "records" (level id in decimal to record), "curLevelId", "dirtyLevel", "dirtyTime",
    // "isBuy", "weekId". Parse replaces all records and keeps the fields whose member is
    // missing; a value that is not an object changes nothing.
    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;

protected:
    KQEventUserData() = default;

private:
    ScopeGuard GuardChange();
    KQUserData& RequiredUserData() const;

    std::map<int32_t, EVENT_LEVEL_DATA> m_mapEventLevelRecords;
    int32_t m_iCurLevelId = 0;
    int32_t m_iDirtyLevel = 0;
    std::shared_ptr<KQUserData> m_pUserData;
    int32_t m_iDirtyTime = 0;
    bool m_bIsBuy = false;
    int32_t m_iWeekId = 0;
    // Not stored.
    int32_t m_iSharedWeek = 0;
};

using EVENT_LEVEL_DATA = KQEventUserData::EVENT_LEVEL_DATA;
