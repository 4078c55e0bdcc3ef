/*
 * Checks that game events keep their numeric ids and hand their payloads on unchanged. Events are
 * built directly and asked for their id and data, and one is also sent through the event manager
 * to a listener that casts it back to its concrete type. Payload types that are only declared are
 * represented by pointers whose addresses are compared and not followed.
 */
#include "Classes/MatchKernel/Data/KQGameEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "libQorSDK/core/internal/QorEventListener.h"

namespace {

// The payload classes are not defined here: pointers that share an owner but point at a
// stand-in address show that the events hand on exactly what they were given.
template <class T>
std::shared_ptr<T> StandIn(const std::shared_ptr<int>& owner) {
    // The aliasing constructor shares the owner's reference count while storing another address.
    // Copies of the result therefore show up in owner.use_count(), but the pointer must not be
    // dereferenced, as no T lives at that address.
    return std::shared_ptr<T>(owner, reinterpret_cast<T*>(owner.get()));
}

TEST(KQGameEventTest, EveryEventCarriesTheIdOfItsRow) {
    auto owner = std::make_shared<int>(0);
    auto userData = StandIn<KQUserDataBase>(owner);
    // The rows are built in a lambda called at once because unique_ptr cannot be copied out of an
    // initializer list; this way the vector can still be const.
    const std::vector<std::pair<std::unique_ptr<KQGameEvent>, int>> rows = [&] {
        std::vector<std::pair<std::unique_ptr<KQGameEvent>, int>> r;
        r.emplace_back(std::make_unique<KQUserDataChangedEvent>(userData), 0);
        r.emplace_back(std::make_unique<KQObstacleLevelClearedEvent>(userData), 1);
        r.emplace_back(std::make_unique<KQHelpUserFullEvent>(userData), 2);
        r.emplace_back(std::make_unique<KQUserDataFruitChangedEvent>(userData), 3);
        r.emplace_back(std::make_unique<KQUserDataCrystalIncreasedEvent>(userData), 4);
        r.emplace_back(std::make_unique<KQUserDataCrystalDecreasedEvent>(userData), 5);
        r.emplace_back(std::make_unique<KQEventLevelRewardExecutedEvent>(nullptr, nullptr), 6);
        r.emplace_back(std::make_unique<QorLoginSuccessEvent>("u1"), 7);
        r.emplace_back(std::make_unique<QorLoginGuestEvent>(), 8);
        r.emplace_back(std::make_unique<KQBuyEraseClimbersEvent>(nullptr), 9);
        r.emplace_back(std::make_unique<KQBuy5MovesEvent>(), 10);
        r.emplace_back(std::make_unique<KQBuyAvatarFrameEvent>(3), 11);
        r.emplace_back(std::make_unique<KQNoMoongrassPlayWeekeventEvent>(), 12);
        r.emplace_back(std::make_unique<KQPopUpRewardEvent>(nullptr), 13);
        r.emplace_back(std::make_unique<KQNotifyIapEvent>(100, true), 14);
        return r;
    }();
    for (const auto& [event, id] : rows) {
        // The ids are written as plain numbers, so inserting or reordering an event id shows up
        // here even if the enum's names still compile.
        EXPECT_EQ(event->GetEventId(), id);
    }
    // Row 4 is the crystal increase event, one of those built from user data, which makes the
    // downcast valid.
    const auto& crystals = static_cast<const KQUserDataEvent&>(*rows[4].first);
    EXPECT_EQ(crystals.GetUserData(), userData);
    // Eight owners: the variable owner, the variable userData, and the copies held by the six
    // events with ids 0 to 5. A different number means that an event dropped its payload or kept a
    // second copy.
    EXPECT_EQ(owner.use_count(), 8);
}

TEST(KQGameEventTest, PopUpRewardsHaveThreeForms) {
    const auto crystals = static_cast<KQPopUpRewardType>(3);
    const KQPopUpRewardEvent withId(crystals, 201, 50);
    EXPECT_EQ(withId.GetRewardType(), crystals);
    EXPECT_EQ(withId.GetId(), 201);
    EXPECT_EQ(withId.GetNum(), 50);
    EXPECT_EQ(withId.GetRewardEntry(), nullptr);

    const KQPopUpRewardEvent withoutId(static_cast<KQPopUpRewardType>(5), 4);
    EXPECT_EQ(withoutId.GetId(), -1);
    EXPECT_EQ(withoutId.GetNum(), 4);
    EXPECT_EQ(withoutId.GetRewardEntry(), nullptr);

    int row = 0;
    // Only the address matters. An int does not have the layout of a table entry, so the event may
    // store this pointer but must not read through it.
    const auto* entry = reinterpret_cast<const REWARD_TABLE_ENTRY*>(&row);
    const KQPopUpRewardEvent fromEntry(entry);
    EXPECT_EQ(static_cast<int>(fromEntry.GetRewardType()), 7);
    EXPECT_EQ(fromEntry.GetId(), -1);
    EXPECT_EQ(fromEntry.GetNum(), 0);
    EXPECT_EQ(fromEntry.GetRewardEntry(), entry);
}

TEST(KQGameEventTest, AReceiverReadsThePayloadThroughTheBus) {
    QorEventListener listener;
    int crystals = 0;
    bool firstPurchase = false;
    // The event arrives as its base type; the id it was registered under is what justifies the
    // cast. The lambda writes to locals by reference, so those must outlive the listener's use.
    listener.ListenOnEvent(KQ_GAME_EVENT_NOTIFY_IAP, [&](const QorEvent& event) {
        const auto& iap = static_cast<const KQNotifyIapEvent&>(event);
        crystals = iap.GetCrystalNum();
        firstPurchase = iap.CanShowFirstPurchaseReward();
    });
    // One listener is registered for this id, and the dispatch returns 1. The values are checked
    // right after, so the listener has to run within the call.
    EXPECT_EQ(QorEventManager::GetInstance()->DispatchEvent(KQNotifyIapEvent(120, true)), 1);
    EXPECT_EQ(crystals, 120);
    EXPECT_TRUE(firstPurchase);

    auto owner = std::make_shared<int>(0);
    auto step = StandIn<KQCellMapStablizeStep>(owner);
    auto runtime = StandIn<KQEventLevelRuntime>(owner);
    const auto* entry = reinterpret_cast<const LEVEL_EVENT_TABLE_ENTRY*>(owner.get());
    // Equality of shared pointers compares the stored address, so this shows that the event
    // returns the same object it was given.
    EXPECT_EQ(KQBuyEraseClimbersEvent(step).GetStep(), step);
    const KQEventLevelRewardExecutedEvent executed(runtime, entry);
    EXPECT_EQ(executed.GetEventLevelRuntime(), runtime);
    EXPECT_EQ(executed.GetEventLevelEntry(), entry);
    EXPECT_EQ(QorLoginSuccessEvent("fb_42").GetUserId(), "fb_42");
    EXPECT_EQ(KQBuyAvatarFrameEvent(6).GetAvatarFrame(), 6);
}

}  // namespace
