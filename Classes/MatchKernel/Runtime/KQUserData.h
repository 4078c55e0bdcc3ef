#pragma once
// The player's saved progress on the world map: levels reached and their results,
// currencies, lives, items, introductions shown and the state of the timed features. It is
// stored as one JSON object in the user's profile row and travels to and from the game server
// in the same form; every key is the member name below.
//
// Reading is defensive: stored rows and server copies are outside input. A value that is not
// an object changes nothing. A member of the wrong kind is logged and read as missing (0,
// false or empty; "items" as the five kinds with nothing owned); the other members are still
// read. Lives are clamped to 0..max and max to 1..8.
//
//   auto record = KQUserData::Create();
//   record->Init(&userDataStore);   // reads the user's row and writes it back when changed

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQLevelTable.h"
#include "Classes/MatchKernel/Puzzle/KQLevelWorldTableEntry.h"
#include "Classes/MatchKernel/Runtime/KQUserDataBase.h"
#include "Classes/MatchKernel/Runtime/KQUserDataRecords.h"
#include "Classes/MatchKernel/Runtime/ScopeGuard.h"

class KQArchiveVersion;
struct CRYSTAL_STORE_ENTRY;

class KQUserData : public KQUserDataBase {
public:
    // A record with the defaults; held by a shared pointer.
    static std::shared_ptr<KQUserData> Create();
    ~KQUserData() override;

    // Attaches the store, reads its text (a fresh record's text for a user without a row),
    // parses it and writes it back when changed. A row that is not a JSON object is logged and
    // read as a fresh record. True; false without a store.
    bool Init(IStore* store);
    // Runs the storing step once; true.
    bool Init();
    // Takes a server or guest copy: parses it, runs the storing step, then attaches the store.
    // False, with nothing changed, when the value is not an object.
    bool InitWithExistJson(IStore* store, const Json::Value& value);

    // Writes the record through its store; false without a store or when the write fails.
    bool Save();
    // Reads the record back from its store; false without a store or when the stored text is
    // not an object.
    bool Load();

    // Session, identity and the level reached.
    void OnSessionCleared() override;
    std::string GetSocialUserId() const override;
    bool HasSocialUserId() const override;
    void SetSocialUserId(const std::string& socialUserId) override;
    void SetCurrentLevel(int32_t levelId, bool flag) override;
    int32_t GetCurrentLevel() const override;

    // Level records. The map is that of the ids the runtime's level logic knows as world or
    // balloon levels; any other id, or any id without a runtime or level logic, is fatal.
    std::map<int32_t, LEVEL_DATA>& GetLevelMapByID(int32_t levelId);
    LEVEL_DATA* GetLevelData(int32_t levelId) override;
    void UpdateLevelData(int32_t levelId, int32_t score, KQLEVEL_STAR_LEVEL star,
                         std::array<int32_t, 4>& fruitByStar) override;
    void AddLevelFailed(int32_t levelId) override;
    std::map<int32_t, int32_t> GenLevelScoreDataMap() const override;
    // Fruit paid for each star reached the first time going from the old to the new star.
    static int32_t CalcFruitRewardByStarChange(int32_t oldStar, int32_t newStar,
                                               std::array<int32_t, 4>& fruitByStar);
    // The login repair: level 1 at least, records only for levels reached, the levels passed
    // given a record, and the current level passed when it was already won (or its obstacle
    // cleared). The table may be null. True.
    bool FixIncorrectLevelRecords(const KQLevelTable<LEVEL_WORLD_TABLE_ENTRY>* worldTable);

    // Items and boosts. A used-up item gets one free use back once the item table's recovery
    // time has passed since its last use; boost kind 1 is the erase-cell item.
    void AddItemCount(KQITEM_TYPES kind, int32_t count) override;
    void SetItemCount(KQITEM_TYPES kind, int32_t count) override;
    bool UseItem(KQITEM_TYPES kind) override;
    int32_t GetAvaiableItemCount(KQITEM_TYPES kind) override;
    int32_t GetLastUseTime(KQITEM_TYPES kind) override;
    void AddBoostItem(KQBOOST_ITEM_TYPES kind) override;
    bool UseBoostItem(KQBOOST_ITEM_TYPES kind) override;
    int32_t GetBoostItemCount(KQBOOST_ITEM_TYPES kind) override;
    int32_t GetBoostItemCountByLevelBoostItem(KQLEVEL_BOOSTITEMS slot, bool timeMode) override;

    // Lives and currencies.
    int32_t GetCurrentLifeCount() const override;
    int32_t GetSecondsToNextLife() const override;
    int32_t GetSecondsToFullLife() const override;
    int32_t GetSecondsToOneLife() const;
    int32_t GetMaxLifeCount() const override;
    int32_t GetCrystalCount() const override;
    void SetCrystalCount(int32_t count) override;
    int32_t GetFruitCount() const override;
    void SetFruitCount(int32_t count) override;
    void DecreaseCrystal(int32_t count) override;
    bool DecreaseLife() override;
    void IncreaseLife(int32_t count) override;
    void RestoreLifeToMax() override;
    void IncreaseMaxLife(int32_t count) override;
    // The periodic step, every frame; works at most once per wall-clock second.
    void Update(float seconds);
    // Gives back the lives recovered by now.
    void UpdateLifeCount(int32_t now);

    // The obstacle level.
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
    void AdvanceFromObstacleLevel();
    bool AddObstacleLevelHelpUser(const std::string& socialUserId);
    const std::vector<std::string>& GetObstacleLevelHelpUser() const;

    // Introductions, life exhaustion, medals, week event, rewards.
    void SetIntroTriggered(int32_t introId) override;
    void SetIntroTriggered(const std::vector<int32_t>& introIds) override;
    bool GetIntroTriggered(int32_t introId) const override;
    int32_t GetIntroShownCount() const override;
    bool RecordLifeExhaustedInfo(int32_t levelId, bool levelWon,
                                 std::map<std::string, std::string>& info) override;
    int32_t GetMedalNum(int32_t index) const override;
    void IncreaseMedalNum(int32_t index) override;
    int32_t GetWeekEventLastScore() const override;
    void SetWeekEventLastScore(int32_t score) override;
    void IncreaseRewardCrystal(int32_t count) override;
    void IncreaseMailCrystal(int32_t count) override;
    void IncreaseIAPCrystal(int32_t count) override;
    int32_t GetRewardCount(int32_t rewardId) const;
    void AddRewardCount(int32_t rewardId);
    int32_t GetCampaignRewardCount(int32_t rewardId, int32_t campaignId) const;
    void AddCampaignRewardCount(int32_t rewardId, int32_t campaignId);

    std::shared_ptr<KQUserData> GetAsUserData() override;

    // The record's JSON object; Parse takes its fields from one (see the class comment).
    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;
    // For an object that replaces the player's record (a server copy): the first member a
    // choice between copies depends on that has the wrong kind ("SocialUserId" text,
    // "curLevelId" and "CrystalCount" integers, "ArchiveVersion", "records" and "items"
    // objects; each may be missing), or null when there is none.
    static const char* FindMistypedMember(const Json::Value& value);
    // A new record with the progress (items, levels, boosts, rewards, level reached,
    // currencies but moongrass, lives, introductions, life exhaustion, daily mission, push
    // login reward, week-event score, archive version); every other field at its default.
    virtual std::shared_ptr<KQUserData> Clone() const;
    virtual int32_t GetMoongrassCount() const;
    virtual void SetMoongrassCount(int32_t count);
    virtual void DecreaseMoongrass(int32_t count);
    virtual void IncreaseMoongrass(int32_t count);
    virtual void SetBuyClampBeforeLevel(bool bought);
    virtual bool GetBuyClampBeforeLevel() const;
    // The player has bought crystals at least once.
    bool isPaid() const { return m_bIsPaid; }
    // The id of the frame shown around the avatar.
    int32_t GetCurAvatarFrame() const { return m_iCurFrame; }

    // Balloon-event items (data-items).
    // The balloon item count of the kind, 0 without an entry.
    int32_t GetBalloonAvailableItemCount(KQITEM_TYPES kind) const;
    // Guarded: one use of the kind, never below 0 (a kind without an entry gets 0); true.
    bool UseBalloonItem(KQITEM_TYPES kind);
    // End of balloon-event items.

    // Offers being bought (data-iap).
    // A special-offer purchase is under way; the setter is guarded.
    bool GetBuyingSpecialOfferNow() const;
    void SetBuyingSpecialOfferNow(bool buying);
    // The weekend sale is being bought; the setter is guarded.
    bool IsWeekendSalePurchase() const;
    void SetWeekendSalePurchase(bool buying);
    bool IsExclusiveOfferEffective() const;
    bool IsExclusiveOfferReady() const;
    // Guarded.
    void SetExclusiveOfferReady();
    int32_t GetExclusiveOfferEffectiveTime() const;
    // Guarded.
    void SetExclusiveOfferEffectiveTime(int32_t time);
    bool IsStarterPackEffective() const;
    bool IsStarterPackPurchase() const;
    // The crystal store logic's entry at the special offer index / the exclusive offer's entry
    // (the third); null, logged, while the runtime, its logic or that entry is missing.
    const CRYSTAL_STORE_ENTRY* GetSpecialOfferCrystalStoreEntry() const;
    const CRYSTAL_STORE_ENTRY* GetExclusiveOfferCrystalStoreEntry() const;
    // End of offers being bought.

    // Timed features.
    // Guarded: in a new week (by the push login reward's week numbering) the push login
    // reward starts afresh: now, at the level the level logic names, not executed.
    void UpdatePnLoginReward();
    // End of timed features.

    KQArchiveVersion& GetArchiveVersion() { return *m_pArchiveVersion; }
    const KQArchiveVersion& GetArchiveVersion() const { return *m_pArchiveVersion; }

protected:
    KQUserData();

private:
    // The store's text as a JSON object; false when it is none, logged with the operation and
    // what follows from it.
    bool ReadStoredObject(IStore& store, Json::Value& value, const char* operation,
                          const char* outcome) const;
    void ParseNestedRecords(const Json::Value& value);
    void ParseCollections(const Json::Value& value);
    // Clamps lives to 0..max and max to 1..8, logging a change.
    void ClampLives();
    // Starts a guarded change: checks the digest now and stores the record, when its text
    // changed, as the guard leaves its scope.
    ScopeGuard GuardChange();
    // The wall clock in the record's 32-bit seconds.
    static int32_t NowSeconds();

    std::map<KQITEM_TYPES, ITEM_DATA> m_mapItems;
    std::map<int32_t, LEVEL_DATA> m_mapLevelRecords;
    std::map<KQBOOST_ITEM_TYPES, BOOST_ITEM_DATA> m_mapBoostItems;
    OBSTACLE_LEVEL_DATA m_obstacleLevelData;
    NO_HEART_MODE m_noHeartMode;
    int32_t m_iCurrentLevelId = 1;
    std::set<int32_t> m_setIntroIsShowed;
    bool m_bBlockMessage = false;
    bool m_bBuyTime = true;  // not stored
    bool m_bIsPaid = false;
    int32_t m_iCrystalCount = 20;
    int32_t m_iFruitCount = 0;
    int32_t m_iMoongrassCount = 0;
    int32_t m_iCurrentLife = 5;
    int32_t m_iLastLifeModifiedTime = 0;
    int32_t m_iMaxLifeCount = 5;
    std::map<int32_t, REWARD_DATA> m_mapRewardItems;
    std::map<std::pair<int32_t, int32_t>, REWARD_DATA> m_mapCampaignRewardItems;
    int32_t m_iLastUpdateSecond = 0;  // not stored
    LIFE_EXHAUST_EVENT_DATA m_lifeExhaustEvent;
    DAILY_MISSION m_dailyMission;
    PN_LOGIN_REWARD m_pnLoginReward;
    DAILY_EVENTS m_dailyEvents;
    BALLOON_EVENT_RECORD m_balloonEvent;
    std::map<KQITEM_TYPES, int32_t> m_mapBalloonItems;
    std::string m_strDailyRewardUpdateDate;
    int32_t m_iPnLoginRewardWeekId = 0;
    std::string m_strSocialUserId;
    std::array<int32_t, 3> m_aMedals = {0, 0, 0};
    int32_t m_iCrystalUsed = 0;
    int32_t m_iMoongrassUsed = 0;
    int32_t m_iWeekEventLastScore = 0;
    int32_t m_iRewardCrystal = 0;
    int32_t m_iMailCrystal = 0;
    int32_t m_iIAPCrystal = 0;
    AVATAR_FRAMES m_avatarFrames;
    int32_t m_iMaxFrameIdInStore = 0;
    int32_t m_iCurFrame = 0;
    int32_t m_iCurFrameTime = 0;
    int32_t m_iRefusePublishCount = 0;
    int32_t m_iNextPublishTime = 0;
    int32_t m_iLoginRewardStartTime = 0;
    int32_t m_iLoginRewardLastTime = 0;
    std::string m_strLoginSocialNetworkDate;
    int32_t m_iLoginSocialNetworkTimesInOneDay = 0;
    bool m_bFacebookLiked = false;
    std::string m_strFacebookLikeDialogPopUpDate;
    int32_t m_iSpecialOfferIndex = 0;
    int32_t m_iSpecialOfferStartTime = 0;
    int32_t m_iSpecialOfferPurchaseTime = 0;
    bool m_bBuyingSpecialOfferNow = false;
    int32_t m_iExclusiveOfferState = 0;  // 0 not ready, 1 ready, 2 effective
    int32_t m_iExclusiveOfferEffectiveTime = 0;
    bool m_bStarterPackEffective = false;
    int32_t m_iStarterPackEffectiveTime = 0;
    bool m_bStarterPackPurchase = false;
    bool m_bWeekendSalePurchase = false;
    int32_t m_iWeekendSaleAutoShowTime = 0;
    std::string m_strShowRewardedVideoDate;
    int32_t m_iShowRewardedVideoTimes = 0;
    int32_t m_iCurrentLevelHelpCount = 0;
    bool m_bTryRatedInAppStore = false;
    int32_t m_iLastDenyRateTime = 0;
    bool m_bBuyClampBeforLevel = false;
    std::unique_ptr<KQArchiveVersion> m_pArchiveVersion;
};
