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
#include <type_traits>
#include <utility>
#include <vector>

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTable.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelWorldTableEntry.h"
#include "Classes/MatchKernel/Runtime/Core/ScopeGuard.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserDataBase.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserDataRecords.h"

class KQArchiveVersion;
class KQRewardLogic;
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
    // For an object that replaces the player's record (a server copy): the first member, in
    // the order the record reads them, that a choice between copies depends on and has the
    // wrong kind ("curLevelId" and "CrystalCount" integers, "SocialUserId" text,
    // "ArchiveVersion", "items" and "records" objects; each may be missing), or null when
    // there is none.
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
    int32_t GetSpecialOfferIndex() const { return m_iSpecialOfferIndex; }
    int32_t GetSpecialOfferStartTime() const { return m_iSpecialOfferStartTime; }
    int32_t GetSpecialOfferPurchaseTime() const { return m_iSpecialOfferPurchaseTime; }
    // Guarded sets; the next index clears both times.
    void SetSpecialOfferStartTime(int32_t time);
    void SetSpecialOfferPurchaseTime(int32_t time);
    void IncreaseSpecialOfferIndex();
    // The exclusive offer moves from not ready to ready to effective; the setters are guarded.
    bool IsExclusiveOfferNotReady() const;
    bool IsExclusiveOfferReady() const;
    bool IsExclusiveOfferEffective() const;
    void SetExclusiveOfferNotReady();
    void SetExclusiveOfferReady();
    void SetExclusiveOfferEffective();
    int32_t GetExclusiveOfferEffectiveTime() const { return m_iExclusiveOfferEffectiveTime; }
    void SetExclusiveOfferEffectiveTime(int32_t time);
    // The starter pack; the setters are guarded.
    bool IsStarterPackEffective() const;
    void SetStarterPackEffective(bool effective);
    int32_t GetStarterPackEffectiveTime() const { return m_iStarterPackEffectiveTime; }
    void SetStarterPackEffectiveTime(int32_t time);
    bool IsStarterPackPurchase() const;
    void SetStarterPackPurchase(bool buying);
    // Never paid and fewer than 20 crystals.
    bool CanTriggerStarterPack() const;
    // Guarded: the weekend sale was shown by itself now (server time if known).
    void SetWeekendSaleAutoShowTime();
    // More than 86399 seconds since it was, or another local calendar day.
    bool CanAutoShowWeekendSaleToday() const;
    // Guarded: the player has paid (never cleared).
    void setPaid();
    // The crystal store logic's entry at the special offer index / the exclusive offer's entry
    // (the third); null, logged, while the runtime, its logic or that entry is missing.
    const CRYSTAL_STORE_ENTRY* GetSpecialOfferCrystalStoreEntry() const;
    const CRYSTAL_STORE_ENTRY* GetExclusiveOfferCrystalStoreEntry() const;
    // End of offers being bought.

    // Timed features (data-timed). "Today" is the UTC date of the device clock.
    // Once per UTC date, guarded: the counts of the rewards that refresh daily become 0, the
    // date is kept and the daily mission starts afresh.
    void UpdateDailyReward();
    // The same with the reward logic given (the reward logic's own daily check).
    void UpdateDailyReward(const KQRewardLogic& rewardLogic);
    int32_t GetDailyMissionLevelId() const;
    int32_t GetDailyMissionSecondToEnd() const;
    bool GetDailyMissionEnabled() const;
    // Guarded: in a new week (by the push login reward's week numbering) the push login
    // reward starts afresh: now, at the level the level logic names, not executed.
    void UpdatePnLoginReward();
    int32_t GetPnLoginRewardLevelId() const;
    bool GetPnLoginRewardEnabled() const;
    // The time left as "hh:mm:ss".
    std::string GetPnLoginRewardSecondToEndDescription() const;
    // Not guarded.
    void SetPnLoginRewardExecuted();
    // Daily events by id. Guarded: a play counted (0 and no change when consumed today, else
    // the new play count); consumption now, which starts the count again.
    int32_t IncreasePlayTime(int32_t eventId);
    void SetConsumedDailyEvent(int32_t eventId);
    bool IsDailyEventConsumed(int32_t eventId) const;
    // Guarded: an unlimited-lives period of the seconds from now (a running one is replaced).
    void BeginNoHeartMode(int32_t seconds);
    const NO_HEART_MODE& GetNoHeartMode() const { return m_noHeartMode; }
    // A period without heart costs runs.
    bool IsInNoHeartMode() const { return m_noHeartMode.IsInNoHeartMode(); }
    // End of timed features.

    // Balloon-event data (data-balloon). The getters run under a guard, so that a change made
    // without one is written by them.
    int32_t GetBalloonWeekId();
    int32_t GetBalloonLastPlayTime();
    int32_t GetBalloonTodayPlayTime();
    int32_t GetBalloonEventScore();
    int32_t GetBalloonEventRewarded();
    // Guarded.
    void IncreaseBalloonPlayTime();
    void SetBalloonLastPlayTime(int32_t time);
    void AddBalloonEventScore(int32_t score);
    void SetBalloonEventRewarded(int32_t rewarded);
    void AddPlus5CrystalCost(int32_t crystals);
    void AddItemCrystalCost(int32_t crystals);
    void AddPlayCrystalCost(int32_t crystals);
    // Not guarded.
    void SetBalloonEventScore(int32_t score);
    void ClearBalloonPlayedTimes();
    // Guarded: the event server's reply read into the balloon record (integer members only).
    void SetBalloonEventData(const Json::Value& value);
    // Guarded: a new balloon event starts the balloon record afresh.
    void ClearBalloonEventData();
    const BALLOON_EVENT_RECORD& GetBalloonEventData() const { return m_balloonEvent; }
    // Not guarded.
    void SetBalloonItem(KQITEM_TYPES kind, int32_t count);
    // The buy-time flag, not stored; the setter is guarded.
    bool IsBuyTime() const { return m_bBuyTime; }
    void SetBuyTime(bool buyTime);
    // End of balloon-event data.

    // Avatar frames (data-frames).
    const AVATAR_FRAMES& GetAvatarFrames() const { return m_avatarFrames; }
    // The id has an entry, owned or not.
    bool HasAvatarFrame(int32_t frameId) const;
    // Guarded: a frame above 0 becomes owned.
    void BoughtFrames(int32_t frameId);
    bool IsFrameBought(int32_t frameId) const;
    // Guarded: the frame shown, since the server time now.
    void SetCurAvatarFrame(int32_t frameId);
    // The frame store has a larger id than the player saw; guarded: the player saw it.
    bool IsFrameStoreNew() const;
    void SetFrameStoreOpened();
    // End of avatar frames.

    // Social network, prompts and counters (data-social). Setters are guarded.
    bool IsBlockSocialMessage() const { return m_bBlockMessage; }
    void SetBlockSocialMessage(bool block);
    std::string GetLoginSocialNetworkDate() const { return m_strLoginSocialNetworkDate; }
    void SetLoginSocialNetworkDate(const std::string& date);
    int32_t GetLoginSocialNetworkTimesAtCurrentDate() const;
    void SetLoginSocialNetworkTimesAtCurrentDate(int32_t times);
    // Granted clears the refusals; each refusal puts the next automatic post a day per
    // refusal after the server time, and more than two stop the asking.
    void FacebookPublishPermission(bool granted);
    bool CanAutoPostToFacebook() const;
    bool GetLikeUsOnFacebookDone() const { return m_bFacebookLiked; }
    void SetLikeUsOnFacebookDone();
    void SetLikeUsOnFacebookDialogPopUpDate(const std::string& date);
    // From level 20, not liked, and not yet shown today.
    bool WillLikeUsOnFacebookDialogBePoppedUp() const;
    // Not rated, the last refusal more than three days before the server time, above level 9.
    bool CanRateInAppStore() const;
    void SetRatedInAppStore();
    void SetDenyRateTime();
    void SetLoginRewardStartTime(int32_t time);
    void SetLoginRewardLastTime(int32_t time);
    int32_t GetLoginRewardStartTime() const { return m_iLoginRewardStartTime; }
    int32_t GetLoginRewardLastTime() const { return m_iLoginRewardLastTime; }
    // Guarded: both times in one write, so the run is never half updated.
    void SetLoginRewardTimes(int32_t startTime, int32_t lastTime);
    std::string GetShowRewardedVideoDate() const { return m_strShowRewardedVideoDate; }
    void SetShowRewardedVideoDate(const std::string& date);
    int32_t GetShowRewardedVideoTimes() const { return m_iShowRewardedVideoTimes; }
    void IncreaseShowRewardedVideoTimes();
    void ResetShowRewardedVideoTimes();
    // Guarded: a help is granted at every fifth failure of the current level; false without
    // a record of it or at any other count.
    bool TryAskForHelpOnCurrentLevel();
    bool CanReceiveHelp() const { return m_iCurrentLevelHelpCount > 0; }
    // Guarded: one help used, never below 0.
    void ReceiveHelp();
    // End of social network, prompts and counters.

    // Merging another copy of the same player (data-merge): progress and currencies take the
    // larger of the two, what either owns is kept. Logged and nothing changed for a missing
    // copy or another player's; nothing to do when both are the same.
    void MergeWithUserData(const std::shared_ptr<KQUserData>& other);
    // End of merging.

    KQArchiveVersion& GetArchiveVersion() { return *m_pArchiveVersion; }
    const KQArchiveVersion& GetArchiveVersion() const { return *m_pArchiveVersion; }

protected:
    KQUserData();

private:
    // The store's text as a JSON object; false when it is none, logged with the operation and
    // what follows from it.
    bool ReadStoredObject(IStore& store, Json::Value& value, const char* operation,
                          const char* outcome) const;
    // The stored members, each with how it is written, read and checked
    // (KQUserDataStoredForm.cpp).
    struct StoredForm;
    // Every item kind, none owned.
    static std::map<KQITEM_TYPES, ITEM_DATA> NoItems();
    // Clamps lives to 0..max and max to 1..8, logging a change.
    void ClampLives();
    // The merge's steps (MergeWithUserData).
    void MergeLevelAndObstacleData(const KQUserData& other);
    void MergeUserScoreRecords(const KQUserData& other);
    void MergeUserItems(const KQUserData& other);
    void MergeAvatarFrames(const KQUserData& other);
    void MergeCounters(const KQUserData& other);
    // A guarded change of one field.
    template <typename T>
    void SetGuarded(T& field, const std::type_identity_t<T>& value) {
        ScopeGuard guard = GuardChange();
        field = value;
    }
    // Starts a guarded change: checks the digest now and stores the record, when its text
    // changed, as the guard leaves its scope.
    ScopeGuard GuardChange();
    // The wall clock in the record's 32-bit seconds.
    static int32_t NowSeconds();
    // The runtime's server time / its server time when known, else the wall clock; both the
    // wall clock without a runtime.
    static int32_t ServerSeconds();
    static int32_t TryServerSeconds();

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
