/*
 * Builds the application events. Each constructor fixes the id of its class, which is what lets a
 * receiver choose the right cast from the id alone. Shared pointers and strings are taken by value
 * and moved into the event, which then holds its own share or copy, while table entries are kept
 * as plain pointers that the event does not own.
 */
#include "KQGameEvent.h"

#include <utility>

namespace {

// The pop-up type of a reward-table entry.
constexpr int kRewardEntryPopUpType = 7;

}  // namespace

// The six player-data events below differ only in the id they pass to this constructor.
KQUserDataEvent::KQUserDataEvent(KQ_GAME_EVENT id, std::shared_ptr<KQUserDataBase> userData)
    : KQGameEvent(id), m_pUserData(std::move(userData)) {}

KQUserDataChangedEvent::KQUserDataChangedEvent(std::shared_ptr<KQUserDataBase> userData)
    : KQUserDataEvent(KQ_GAME_EVENT_USERDATA_CHANGED, std::move(userData)) {}

KQObstacleLevelClearedEvent::KQObstacleLevelClearedEvent(std::shared_ptr<KQUserDataBase> userData)
    : KQUserDataEvent(KQ_GAME_EVENT_OBSTACLE_LEVEL_CLEARED, std::move(userData)) {}

KQHelpUserFullEvent::KQHelpUserFullEvent(std::shared_ptr<KQUserDataBase> userData)
    : KQUserDataEvent(KQ_GAME_EVENT_HELP_USER_FULL, std::move(userData)) {}

KQUserDataFruitChangedEvent::KQUserDataFruitChangedEvent(std::shared_ptr<KQUserDataBase> userData)
    : KQUserDataEvent(KQ_GAME_EVENT_USERDATA_FRUIT_CHANGED, std::move(userData)) {}

KQUserDataCrystalIncreasedEvent::KQUserDataCrystalIncreasedEvent(
    std::shared_ptr<KQUserDataBase> userData)
    : KQUserDataEvent(KQ_GAME_EVENT_USERDATA_CRYSTAL_INCREASED, std::move(userData)) {}

// Neither crystal event compares counts or carries an amount: the sender picks the class that
// fits, and a receiver has just the player data to read from.
KQUserDataCrystalDecreasedEvent::KQUserDataCrystalDecreasedEvent(
    std::shared_ptr<KQUserDataBase> userData)
    : KQUserDataEvent(KQ_GAME_EVENT_USERDATA_CRYSTAL_DECREASED, std::move(userData)) {}

// The event shares ownership of the runtime but not of the entry, so the entry must stay alive for
// as long as a receiver uses it.
KQEventLevelRewardExecutedEvent::KQEventLevelRewardExecutedEvent(
    std::shared_ptr<KQEventLevelRuntime> runtime, const LEVEL_EVENT_TABLE_ENTRY* entry)
    : KQGameEvent(KQ_GAME_EVENT_EVENT_LEVEL_REWARD_EXECUTED),
      m_pRuntime(std::move(runtime)),
      m_pEntry(entry) {}

QorLoginSuccessEvent::QorLoginSuccessEvent(std::string userId)
    : KQGameEvent(KQ_GAME_EVENT_LOGIN_SUCCESS), m_strUserId(std::move(userId)) {}

QorLoginGuestEvent::QorLoginGuestEvent() : KQGameEvent(KQ_GAME_EVENT_LOGIN_GUEST) {}

KQBuyEraseClimbersEvent::KQBuyEraseClimbersEvent(std::shared_ptr<KQCellMapStablizeStep> step)
    : KQGameEvent(KQ_GAME_EVENT_BUY_ERASE_CLIMBERS), m_pStep(std::move(step)) {}

KQBuy5MovesEvent::KQBuy5MovesEvent() : KQGameEvent(KQ_GAME_EVENT_BUY_5_MOVES) {}

KQBuyAvatarFrameEvent::KQBuyAvatarFrameEvent(int avatarFrame)
    : KQGameEvent(KQ_GAME_EVENT_BUY_AVATAR_FRAME), m_iAvatarFrame(avatarFrame) {}

KQNoMoongrassPlayWeekeventEvent::KQNoMoongrassPlayWeekeventEvent()
    : KQGameEvent(KQ_GAME_EVENT_NO_MOONGRASS_PLAY_WEEKEVENT) {}

// The other two constructors delegate to this one. It leaves m_pRewardEntry at its null default.
KQPopUpRewardEvent::KQPopUpRewardEvent(KQPopUpRewardType type, int id, int count)
    : KQGameEvent(KQ_GAME_EVENT_POPUP_REWARD), m_eRewardType(type), m_iId(id), m_iNum(count) {}

KQPopUpRewardEvent::KQPopUpRewardEvent(KQPopUpRewardType type, int count)
    : KQPopUpRewardEvent(type, -1, count) {}

// The enum is only declared in the header, without its enumerators, hence the cast from a number.
KQPopUpRewardEvent::KQPopUpRewardEvent(const REWARD_TABLE_ENTRY* entry)
    : KQPopUpRewardEvent(static_cast<KQPopUpRewardType>(kRewardEntryPopUpType), -1, 0) {
    // Set in the body because C++ allows no member initialisers beside a delegated constructor.
    m_pRewardEntry = entry;
}

KQNotifyIapEvent::KQNotifyIapEvent(int crystalNum, bool canShowFirstPurchaseReward)
    : KQGameEvent(KQ_GAME_EVENT_NOTIFY_IAP),
      m_iCrystalNum(crystalNum),
      m_bCanShowFirstPurchaseReward(canShowFirstPurchaseReward) {}
