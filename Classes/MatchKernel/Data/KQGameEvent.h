#pragma once
// The game's application events (ids 0 to 14) on the SDK's event bus (QorEventManager).
// A receiver casts the QorEvent it gets to the class its id names below. Events live on the
// sender's stack for the dispatch only; receivers that keep a payload copy its pointer.
// Ids 0 and 2 have no sender.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "libQorSDK/core/internal/QorEvent.h"

class KQUserDataBase;
class KQEventLevelRuntime;
struct LEVEL_EVENT_TABLE_ENTRY;
class KQCellMapStablizeStep;
struct REWARD_TABLE_ENTRY;
enum KQPopUpRewardType : int;

enum KQ_GAME_EVENT : int {
    KQ_GAME_EVENT_USERDATA_CHANGED = 0,
    KQ_GAME_EVENT_OBSTACLE_LEVEL_CLEARED = 1,
    KQ_GAME_EVENT_HELP_USER_FULL = 2,
    KQ_GAME_EVENT_USERDATA_FRUIT_CHANGED = 3,
    KQ_GAME_EVENT_USERDATA_CRYSTAL_INCREASED = 4,
    KQ_GAME_EVENT_USERDATA_CRYSTAL_DECREASED = 5,
    KQ_GAME_EVENT_EVENT_LEVEL_REWARD_EXECUTED = 6,
    KQ_GAME_EVENT_LOGIN_SUCCESS = 7,
    KQ_GAME_EVENT_LOGIN_GUEST = 8,
    KQ_GAME_EVENT_BUY_ERASE_CLIMBERS = 9,
    KQ_GAME_EVENT_BUY_5_MOVES = 10,
    KQ_GAME_EVENT_BUY_AVATAR_FRAME = 11,
    KQ_GAME_EVENT_NO_MOONGRASS_PLAY_WEEKEVENT = 12,
    KQ_GAME_EVENT_POPUP_REWARD = 13,
    KQ_GAME_EVENT_NOTIFY_IAP = 14,
};

class KQGameEvent : public QorEvent {
public:
    explicit KQGameEvent(KQ_GAME_EVENT id) : QorEvent(id) {}
};

// An analytics tracking id on the bus, with nothing more (10000 and up).
class KQTrackingEvent : public QorEvent {
public:
    explicit KQTrackingEvent(int trackingId) : QorEvent(trackingId) {}
};

// A tracking id with a list of numbers.
class KQCommonTrackingEvent : public KQTrackingEvent {
public:
    KQCommonTrackingEvent(int trackingId, std::vector<int> values)
        : KQTrackingEvent(trackingId), m_vValues(std::move(values)) {}
    const std::vector<int>& GetValues() const { return m_vValues; }

private:
    std::vector<int> m_vValues;
};

// A tracking id with the kind of share it counts (0 balloon rank, 1 tournament cleared, 2
// tournament rank).
class KQShareTypeTrackingEvent : public KQTrackingEvent {
public:
    KQShareTypeTrackingEvent(int trackingId, int shareType)
        : KQTrackingEvent(trackingId), m_iShareType(shareType) {}
    int GetShareType() const { return m_iShareType; }

private:
    int m_iShareType;
};

// The base of the player-data events 0 to 5: the player data base that changed.
class KQUserDataEvent : public KQGameEvent {
public:
    const std::shared_ptr<KQUserDataBase>& GetUserData() const { return m_pUserData; }

protected:
    KQUserDataEvent(KQ_GAME_EVENT id, std::shared_ptr<KQUserDataBase> userData);

private:
    std::shared_ptr<KQUserDataBase> m_pUserData;
};

// 0
class KQUserDataChangedEvent : public KQUserDataEvent {
public:
    explicit KQUserDataChangedEvent(std::shared_ptr<KQUserDataBase> userData);
};

// 1: an obstacle level's clear state was set or cleared.
class KQObstacleLevelClearedEvent : public KQUserDataEvent {
public:
    explicit KQObstacleLevelClearedEvent(std::shared_ptr<KQUserDataBase> userData);
};

// 2
class KQHelpUserFullEvent : public KQUserDataEvent {
public:
    explicit KQHelpUserFullEvent(std::shared_ptr<KQUserDataBase> userData);
};

// 3: the fruit count was set.
class KQUserDataFruitChangedEvent : public KQUserDataEvent {
public:
    explicit KQUserDataFruitChangedEvent(std::shared_ptr<KQUserDataBase> userData);
};

// 4: a higher crystal count was set.
class KQUserDataCrystalIncreasedEvent : public KQUserDataEvent {
public:
    explicit KQUserDataCrystalIncreasedEvent(std::shared_ptr<KQUserDataBase> userData);
};

// 5: a lower crystal count was set, or crystals were spent.
class KQUserDataCrystalDecreasedEvent : public KQUserDataEvent {
public:
    explicit KQUserDataCrystalDecreasedEvent(std::shared_ptr<KQUserDataBase> userData);
};

// 6: an event level's result was written to the player data. The sending runtime hands over
// its own event-level entry, so that receivers need not know the runtime's class.
class KQEventLevelRewardExecutedEvent : public KQGameEvent {
public:
    KQEventLevelRewardExecutedEvent(std::shared_ptr<KQEventLevelRuntime> runtime,
                                    const LEVEL_EVENT_TABLE_ENTRY* entry);
    const std::shared_ptr<KQEventLevelRuntime>& GetEventLevelRuntime() const { return m_pRuntime; }
    const LEVEL_EVENT_TABLE_ENTRY* GetEventLevelEntry() const { return m_pEntry; }

private:
    std::shared_ptr<KQEventLevelRuntime> m_pRuntime;
    const LEVEL_EVENT_TABLE_ENTRY* m_pEntry;
};

// 7
class QorLoginSuccessEvent : public KQGameEvent {
public:
    explicit QorLoginSuccessEvent(std::string userId);
    const std::string& GetUserId() const { return m_strUserId; }

private:
    std::string m_strUserId;
};

// 8
class QorLoginGuestEvent : public KQGameEvent {
public:
    QorLoginGuestEvent();
};

// 9: the board step that erased the climbers in danger.
class KQBuyEraseClimbersEvent : public KQGameEvent {
public:
    explicit KQBuyEraseClimbersEvent(std::shared_ptr<KQCellMapStablizeStep> step);
    const std::shared_ptr<KQCellMapStablizeStep>& GetStep() const { return m_pStep; }

private:
    std::shared_ptr<KQCellMapStablizeStep> m_pStep;
};

// 10
class KQBuy5MovesEvent : public KQGameEvent {
public:
    KQBuy5MovesEvent();
};

// 11
class KQBuyAvatarFrameEvent : public KQGameEvent {
public:
    explicit KQBuyAvatarFrameEvent(int avatarFrame);
    int GetAvatarFrame() const { return m_iAvatarFrame; }

private:
    int m_iAvatarFrame;
};

// 12
class KQNoMoongrassPlayWeekeventEvent : public KQGameEvent {
public:
    KQNoMoongrassPlayWeekeventEvent();
};

// 13: a reward to pop up. Built from a reward-table entry: type 7, id -1, count 0.
class KQPopUpRewardEvent : public KQGameEvent {
public:
    KQPopUpRewardEvent(KQPopUpRewardType type, int id, int count);
    // Id -1.
    KQPopUpRewardEvent(KQPopUpRewardType type, int count);
    explicit KQPopUpRewardEvent(const REWARD_TABLE_ENTRY* entry);

    KQPopUpRewardType GetRewardType() const { return m_eRewardType; }
    int GetId() const { return m_iId; }
    int GetNum() const { return m_iNum; }
    // Null unless built from an entry.
    const REWARD_TABLE_ENTRY* GetRewardEntry() const { return m_pRewardEntry; }

private:
    KQPopUpRewardType m_eRewardType;
    int m_iId;
    int m_iNum;
    const REWARD_TABLE_ENTRY* m_pRewardEntry = nullptr;
};

// 14: a crystal purchase finished.
class KQNotifyIapEvent : public KQGameEvent {
public:
    KQNotifyIapEvent(int crystalNum, bool canShowFirstPurchaseReward);
    int GetCrystalNum() const { return m_iCrystalNum; }
    bool CanShowFirstPurchaseReward() const { return m_bCanShowFirstPurchaseReward; }

private:
    int m_iCrystalNum;
    bool m_bCanShowFirstPurchaseReward;
};
