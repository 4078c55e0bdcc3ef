/*
 * Drives the special offer's state machine with requests from different places and checks the
 * resulting state, the calls made to the screens and the player data written. A test writes the
 * player data, has the machine rebuild its state from it, moves a fake clock and then sends
 * requests. Two table tests cover the rebuilding and single requests; the later tests follow
 * chains of requests through whole offer cycles. Time limits are probed on both sides, because the
 * machine compares stored start times with the clock when a request arrives.
 */
#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferManagerImpl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferStateBeReady.h"
#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferStateDisplayIcon.h"
#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferStateEnd.h"
#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferStateExclusiveOffer.h"
#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferStateNotPurchaseCoolDown.h"
#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferStateNotReady.h"
#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferStatePurchase.h"
#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferStatePurchaseCoolDown.h"
#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferStateStarterPack.h"
#include "support/CallJournal.h"
#include "support/LogCapture.h"
#include "support/Runtime/UserDataFixture.h"

namespace {

using testing_support::CallJournal;
using testing_support::LogCapture;
using Place = KQSpecialOfferManager::FromWhere;

// Records what the machine does to the screens.
class RecordingScreens : public KQSpecialOfferScreens {
public:
    // The scene file's name is itself the journal entry, so an expected "StarterPack.ccbi" or
    // "SpecialOffer.ccbi" tells which dialog was opened. The name is copied into a string, so the
    // pointer need not outlive the call.
    void PushDialog(const char* sceneFile) override { calls.push_back(std::string(sceneFile)); }
    void ShowSpecialOfferIcon() override { calls.push_back("show offer icon"); }
    void HideSpecialOfferIcon() override { calls.push_back("hide offer icon"); }
    void ShowStarterPackIcon() override { calls.push_back("show pack icon"); }
    void HideStarterPackIcon() override { calls.push_back("hide pack icon"); }
    void ScheduleRequestSpecialOffer(bool scheduled) override {
        calls.push_back(scheduled ? "schedule" : "unschedule");
    }
    void ContinueFailLayerClose() override { calls.push_back("close"); }
    void ContinueFailLayerRetry() override { calls.push_back("retry"); }

    CallJournal calls;
};

// States are told apart by their class. A type_index can be copied and compared by value, which
// lets it sit in the case tables below; a type_info cannot be copied.
const std::type_index kNotReady = typeid(KQSpecialOfferStateNotReady);
const std::type_index kBeReady = typeid(KQSpecialOfferStateBeReady);
const std::type_index kEnd = typeid(KQSpecialOfferStateEnd);
const std::type_index kPurchase = typeid(KQSpecialOfferStatePurchase);
const std::type_index kPurchaseCoolDown = typeid(KQSpecialOfferStatePurchaseCoolDown);
const std::type_index kDisplayIcon = typeid(KQSpecialOfferStateDisplayIcon);
const std::type_index kNotPurchaseCoolDown = typeid(KQSpecialOfferStateNotPurchaseCoolDown);
const std::type_index kExclusiveOffer = typeid(KQSpecialOfferStateExclusiveOffer);
const std::type_index kStarterPack = typeid(KQSpecialOfferStateStarterPack);

// Seconds for which the icon of an unbought offer stays, counted from the start of the offer.
constexpr int64_t kDay = 86400;

// Joins the fixture's player record and clock with one machine and one recorder. Tests that need a
// state call start first, then ask for each request.
class KQSpecialOfferManagerImplTest : public testing_support::UserDataFixture {
protected:
    // The player data of the members given, with times written relative to now as "T-<s>"
    // (seconds before now); a new machine built from it.
    void start(const std::string& members) {
        std::string text = members;
        // Turns each "T-<s>" into an absolute time: with the clock at 1000000, "T-172799" becomes
        // 827201. The search resumes at the same position, which is enough because the number put
        // there holds no "T-" to be found again.
        for (size_t at = text.find("T-"); at != std::string::npos; at = text.find("T-", at)) {
            size_t end = at + 2;
            // The cast is needed because isdigit is undefined for negative char values.
            while (end < text.size() && isdigit(static_cast<unsigned char>(text[end]))) {
                ++end;
            }
            // At least one digit must follow "T-", since std::stoll throws when it finds no
            // number.
            const int64_t ago = std::stoll(text.substr(at + 2, end - at - 2));
            text.replace(at, end - at, std::to_string(clock.WallSeconds() - ago));
        }
        // The data has to be loaded before the machine sets its initial state, because that state
        // is worked out from it.
        load(text);
        manager = std::make_unique<KQSpecialOfferManagerImpl>(screens);
        manager->setInitialState();
        // Drops whatever the initial state did to the screens, so the journal holds only the
        // effects of later requests.
        screens->calls.clear();
    }
    // Dereferencing gives the class of the actual state, not of its base. It needs a current
    // state, so it must not be used before setInitialState.
    std::type_index state() const { return typeid(*manager->getCurrentState()); }
    bool ask(Place place) {
        // The place is stored first because request takes no argument and acts on the place last
        // set. Setting it also shifts the earlier place into the previous one, which some states
        // look at.
        manager->setFromWhere(place);
        return manager->request();
    }

    // One recorder is shared by every machine that start builds, so the tests can keep reading the
    // same journal.
    std::shared_ptr<RecordingScreens> screens = std::make_shared<RecordingScreens>();
    // Made again by start.
    std::unique_ptr<KQSpecialOfferManagerImpl> manager =
        std::make_unique<KQSpecialOfferManagerImpl>(screens);
};

// The machine rebuilt from the player data, step by step.
TEST_F(KQSpecialOfferManagerImplTest, TheInitialStateFollowsThePlayerData) {
    struct Case {
        const char* data;
        std::type_index expected;
        // The offer index after the rebuild. It can differ from the loaded one, because a
        // cool-down that has run out moves it on.
        int index;
    };
    // The flags win over the level: a purchase under way, an unpaid player's starter pack or an
    // exclusive offer in state 2 gives its own state even at level 2. Without them, the level 5
    // case is not ready and the cases at level 6 enter the cycle. There index 6 is the end, a
    // purchase cools down until 172800 s, and an unbought offer shows its icon until 86400 s and
    // is ready again at 388800 s.
    for (const Case& c : {
             Case{R"("BuyingSpecialOfferNow": true, "curLevelId": 2)", kPurchase, 0},
             Case{R"("m_bStarterPackEffective": true, "curLevelId": 2)", kStarterPack, 0},
             Case{R"("m_bStarterPackEffective": true, "isPaid": true, "curLevelId": 2)", kNotReady,
                  0},
             Case{R"("ExclusiveOfferState": 2, "curLevelId": 2)", kExclusiveOffer, 0},
             Case{R"("ExclusiveOfferState": 1, "curLevelId": 5)", kNotReady, 0},
             Case{R"("curLevelId": 6, "SpecialOfferIndex": 6)", kEnd, 6},
             Case{R"("curLevelId": 6, "SpecialOfferPurchaseTime": T-172799)", kPurchaseCoolDown, 0},
             // A cool-down over: the next index, which has not started.
             Case{R"("curLevelId": 6, "SpecialOfferPurchaseTime": T-172800)", kBeReady, 1},
             Case{R"("curLevelId": 6, "SpecialOfferIndex": 5,
                     "SpecialOfferPurchaseTime": T-172800)",
                  kEnd, 6},
             Case{R"("curLevelId": 6, "SpecialOfferStartTime": T-86399)", kDisplayIcon, 0},
             // A restart 100000 s after an unbought offer started.
             Case{R"("curLevelId": 6, "SpecialOfferStartTime": T-100000)", kNotPurchaseCoolDown, 0},
             Case{R"("curLevelId": 6, "SpecialOfferStartTime": T-388800)", kBeReady, 0},
             Case{R"("curLevelId": 6)", kBeReady, 0},
         }) {
        // The cases have no names, so a failure is identified by its player data.
        SCOPED_TRACE(c.data);
        start(c.data);
        EXPECT_EQ(state(), c.expected);
        // Index 0 becomes 1 when the cool-down ends, and 5 becomes 6, which is already the end.
        EXPECT_EQ(record->GetSpecialOfferIndex(), c.index);
    }
}

// One request from each place that matters, from a state built from the player data; the
// clock moves on by `later` seconds before the request.
TEST_F(KQSpecialOfferManagerImplTest, EachStateHandlesEachPlace) {
    struct Case {
        const char* name;
        std::string data;
        // Needed for limits that run out during a request. Data already past its limit would make
        // the initial state move on by itself, so such cases are written 100 s short and the clock
        // covers the rest.
        int64_t later;
        Place place;
        // The expected calls in their exact order; an empty journal means the request must leave
        // the screens alone.
        CallJournal calls;
        std::type_index expected;
    };
    // A paid player gets no starter pack, and level 8 is high enough for the ordinary offers. The
    // text ends in a comma, so each case must add at least one member of its own.
    const std::string paid = R"("isPaid": true, "curLevelId": 8, )";
    // Cases are grouped by the state they start in. Those with 100 s to go reach their limits
    // exactly: 172700 + 100 = 172800 for a bought offer and for the exclusive one, 86300 + 100 =
    // 86400 for the icon, 388700 + 100 = 388800 for an unbought offer, and 259100 + 100 = 259200
    // for the starter pack.
    const std::vector<Case> cases = {
        {"NotReady close continues",
         R"("isPaid": true, "curLevelId": 5)",
         0,
         Place::FROM_FAIL_LAYER_CLOSE,
         {"close"},
         kNotReady},
        {"NotReady retry continues",
         R"("isPaid": true, "curLevelId": 5)",
         0,
         Place::FROM_FAIL_LAYER_RETRY,
         {"retry"},
         kNotReady},
        {"NotReady offers the starter pack to who never paid",
         R"("curLevelId": 3, "CrystalCount": 19)",
         0,
         Place::FROM_FAIL_LAYER_CLOSE,
         {"StarterPack.ccbi"},
         kPurchase},
        {"NotReady ignores the default place",
         R"("curLevelId": 3)",
         0,
         Place::FROM_DEFAULT_PLACE,
         {},
         kNotReady},
        {"NotReady shows a ready exclusive offer on entering the map",
         R"("isPaid": true, "curLevelId": 3, "ExclusiveOfferState": 1)",
         0,
         Place::FROM_WORLD_MAP_ENTER,
         {"SpecialOffer.ccbi"},
         kPurchase},
        {"BeReady shows the offer after a failed level",
         paid + "\"CrystalCount\": 0",
         0,
         Place::FROM_FAIL_LAYER_CLOSE,
         {"SpecialOffer.ccbi"},
         kPurchase},
        {"BeReady waits on entering the map",
         paid + "\"CrystalCount\": 0",
         0,
         Place::FROM_WORLD_MAP_ENTER,
         {},
         kBeReady},
        {"BeReady ignores a map click",
         paid + "\"CrystalCount\": 0",
         0,
         Place::FROM_WORLD_MAP_CLICK,
         {},
         kBeReady},
        {"Purchase closed shows the icon",
         paid + R"("BuyingSpecialOfferNow": true)",
         0,
         Place::FROM_SPECIAL_OFFER_LAYER_CLOSE,
         {"hide offer icon", "hide pack icon", "show offer icon"},
         kDisplayIcon},
        {"Purchase bought cools down",
         paid + R"("BuyingSpecialOfferNow": true)",
         0,
         Place::FROM_PURCHASE_SUCCEEDED,
         {"hide offer icon", "hide pack icon"},
         kPurchaseCoolDown},
        {"Purchase of the starter pack ends it",
         paid + R"("BuyingSpecialOfferNow": true, "m_bStarterPackEffective": true)",
         0,
         Place::FROM_PURCHASE_SUCCEEDED,
         {"hide offer icon", "hide pack icon"},
         kBeReady},
        {"Purchase failed keeps the exclusive offer",
         paid + R"("BuyingSpecialOfferNow": true, "ExclusiveOfferState": 2)",
         0,
         Place::FROM_PURCHASE_FAILED,
         {"hide offer icon", "hide pack icon", "show offer icon"},
         kExclusiveOffer},
        {"Purchase keeps the world map's periodic request",
         paid + R"("BuyingSpecialOfferNow": true)",
         0,
         Place::FROM_WORLD_MAP_SCHEDULER,
         {},
         kPurchase},
        {"PurchaseCoolDown waits",
         paid + R"("SpecialOfferPurchaseTime": T-1000)",
         0,
         Place::FROM_WORLD_MAP_SCHEDULER,
         {},
         kPurchaseCoolDown},
        {"PurchaseCoolDown over readies the next",
         paid + R"("SpecialOfferPurchaseTime": T-172700)",
         100,
         Place::FROM_WORLD_MAP_SCHEDULER,
         {},
         kBeReady},
        {"PurchaseCoolDown over after the last is the end",
         paid + R"("SpecialOfferIndex": 5, "SpecialOfferPurchaseTime": T-172700)",
         100,
         Place::FROM_WORLD_MAP_ENTER,
         {},
         kEnd},
        {"PurchaseCoolDown close continues",
         paid + R"("SpecialOfferPurchaseTime": T-1000)",
         0,
         Place::FROM_FAIL_LAYER_CLOSE,
         {"close"},
         kPurchaseCoolDown},
        {"DisplayIcon click shows the offer",
         paid + R"("SpecialOfferStartTime": T-1000)",
         0,
         Place::FROM_WORLD_MAP_CLICK,
         {"SpecialOffer.ccbi"},
         kPurchase},
        {"DisplayIcon keeps its icon for a day",
         paid + R"("SpecialOfferStartTime": T-1000)",
         0,
         Place::FROM_WORLD_MAP_SCHEDULER,
         {},
         kDisplayIcon},
        {"DisplayIcon hides its icon after a day",
         paid + R"("SpecialOfferStartTime": T-86300)",
         100,
         Place::FROM_WORLD_MAP_SCHEDULER,
         {"hide offer icon"},
         kNotPurchaseCoolDown},
        {"NotPurchaseCoolDown waits",
         paid + R"("SpecialOfferStartTime": T-100000)",
         0,
         Place::FROM_WORLD_MAP_SCHEDULER,
         {},
         kNotPurchaseCoolDown},
        {"NotPurchaseCoolDown over readies the offer again",
         paid + R"("SpecialOfferStartTime": T-388700)",
         100,
         Place::FROM_WORLD_MAP_ENTER,
         {},
         kBeReady},
        {"ExclusiveOffer click shows it",
         paid + R"("ExclusiveOfferState": 2, "ExclusiveOfferEffectiveTime": T-1000)",
         0,
         Place::FROM_WORLD_MAP_CLICK,
         {"SpecialOffer.ccbi"},
         kPurchase},
        {"ExclusiveOffer ends after its time",
         paid + R"("ExclusiveOfferState": 2, "ExclusiveOfferEffectiveTime": T-172700)",
         100,
         Place::FROM_WORLD_MAP_SCHEDULER,
         {"hide offer icon"},
         kBeReady},
        {"StarterPack click shows it",
         R"("curLevelId": 8, "CrystalCount": 50, "m_bStarterPackEffective": true,
            "StarterPackEffectiveTime": T-1000)",
         0,
         Place::FROM_WORLD_MAP_CLICK,
         {"StarterPack.ccbi"},
         kPurchase},
        {"StarterPack ends after its time",
         R"("curLevelId": 8, "m_bStarterPackEffective": true,
            "StarterPackEffectiveTime": T-259100)",
         100,
         Place::FROM_WORLD_MAP_SCHEDULER,
         {"hide pack icon"},
         kBeReady},
        {"StarterPack ends when bought",
         R"("curLevelId": 8, "m_bStarterPackEffective": true, "StarterPackEffectiveTime": T-1)",
         0,
         Place::FROM_PURCHASE_SUCCEEDED,
         {"hide pack icon"},
         kBeReady},
        {"End shows a ready exclusive offer on entering the map",
         paid + R"("SpecialOfferIndex": 6, "ExclusiveOfferState": 1)",
         0,
         Place::FROM_WORLD_MAP_ENTER,
         {"SpecialOffer.ccbi", "schedule"},
         kPurchase},
        {"End unschedules the periodic request",
         paid + R"("SpecialOfferIndex": 6)",
         0,
         Place::FROM_WORLD_MAP_SCHEDULER,
         {"unschedule"},
         kEnd},
        {"End retry continues",
         paid + R"("SpecialOfferIndex": 6)",
         0,
         Place::FROM_FAIL_LAYER_RETRY,
         {"retry"},
         kEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.data);
        // Has to follow start, which writes the "T-" times relative to the clock as it stands
        // then.
        clock.Advance(c.later);

        // True even where the state ignores the place, as with the default place: the result tells
        // that a state took the request, not that anything changed.
        EXPECT_TRUE(ask(c.place));

        // Closing, completing or failing a purchase first hides both icons and then shows the one
        // the next state needs, if it needs one. A wrong order here could leave the new icon
        // hidden.
        EXPECT_EQ(screens->calls, c.calls);
        EXPECT_EQ(state(), c.expected);
    }
}

// Uses the machine the fixture made, on which setInitialState was not called. There is no state to
// pass the request to, so it is refused and the screens stay untouched.
TEST_F(KQSpecialOfferManagerImplTest, BeforeTheFirstInitialStateNothingIsHandled) {
    EXPECT_FALSE(ask(Place::FROM_FAIL_LAYER_CLOSE));
    EXPECT_TRUE(screens->calls.empty());
    EXPECT_EQ(manager->getCurrentState(), nullptr);
}

TEST_F(KQSpecialOfferManagerImplTest, APeriodicRequestNeverBecomesThePreviousPlace) {
    manager->setFromWhere(Place::FROM_WORLD_MAP_CLICK);
    manager->setFromWhere(Place::FROM_WORLD_MAP_SCHEDULER);
    // The second periodic request is the telling one. If each place simply pushed the last one
    // back, the previous place would still be the click after one such request but the scheduler
    // after two.
    manager->setFromWhere(Place::FROM_WORLD_MAP_SCHEDULER);
    EXPECT_TRUE(manager->isRequestFromWorldMapClickPreviously());
    manager->setFromWhere(Place::FROM_FAIL_LAYER_CLOSE);
    // The new place does not push back the scheduler's, so the click remains the previous one
    // until the next ordinary place follows.
    EXPECT_TRUE(manager->isRequestFromWorldMapClickPreviously());
    manager->setFromWhere(Place::FROM_SPECIAL_OFFER_LAYER_CLOSE);
    EXPECT_TRUE(manager->isRequestFromFailLayerClosePreviously());
}

// A player who cannot have the starter pack and closes the level-failed dialog goes on at
// level 5; at level 6 the same request shows the offer, and its close lets the dialog go on.
TEST_F(KQSpecialOfferManagerImplTest, AtLevelSixAFailedLevelShowsTheOfferAndItsCloseGoesOn) {
    // With 20 crystals an unpaid player is not offered the starter pack; the table above has the
    // same request at 19 crystals, where he is.
    start(R"("curLevelId": 5, "CrystalCount": 20)");
    ask(Place::FROM_FAIL_LAYER_CLOSE);
    EXPECT_EQ(screens->calls, CallJournal{"close"});

    // The level changes under a running machine, without a rebuild. The next request must notice
    // it and go from not ready to showing the offer in one step.
    record->SetCurrentLevel(6, false);
    screens->calls.clear();
    ask(Place::FROM_FAIL_LAYER_CLOSE);
    EXPECT_EQ(screens->calls, CallJournal{"SpecialOffer.ccbi"});
    // The start time is written when the offer is shown; the icon's day and the wait for a repeat
    // are both counted from it.
    EXPECT_EQ(record->GetSpecialOfferStartTime(), clock.WallSeconds());
    EXPECT_TRUE(manager->isPurchaseState());

    screens->calls.clear();
    ask(Place::FROM_SPECIAL_OFFER_LAYER_CLOSE);
    // "close" comes first because the request before this one came from closing the failed-level
    // dialog, which the offer had held up. The table's case of a closed purchase has no such
    // earlier request and so no "close".
    EXPECT_EQ(screens->calls,
              (CallJournal{"close", "hide offer icon", "hide pack icon", "show offer icon"}));
    EXPECT_TRUE(manager->shouldShowSpecialOfferIconOnWorldMap());
    // The clock has not moved since the offer was shown, so the whole day is left.
    EXPECT_EQ(manager->getDisplayIconCoolDownTime(), kDay);
}

// Bought at t: nothing changes before t + 172800; the first request after moves to the next
// offer, and after the sixth to the end.
TEST_F(KQSpecialOfferManagerImplTest, ABoughtOfferCoolsDownThenTheNextOneIsReady) {
    start(R"("isPaid": true, "curLevelId": 9, "SpecialOfferIndex": 4)");
    // Two rounds on one machine: 4 to 5, where another offer is ready, then 5 to 6, where the
    // cycle ends. The second round relies on the state the first one left.
    for (int index = 4; index <= 5; ++index) {
        SCOPED_TRACE(index);
        ask(Place::FROM_FAIL_LAYER_CLOSE);
        ASSERT_TRUE(manager->isPurchaseState());
        ask(Place::FROM_PURCHASE_SUCCEEDED);
        EXPECT_EQ(record->GetSpecialOfferPurchaseTime(), clock.WallSeconds());

        // One second short of the limit the request changes nothing. With one more second the next
        // request sees the cool-down as over.
        clock.Advance(172799);
        ask(Place::FROM_WORLD_MAP_ENTER);
        EXPECT_EQ(state(), kPurchaseCoolDown);
        clock.Advance(1);
        ask(Place::FROM_WORLD_MAP_ENTER);
        EXPECT_EQ(record->GetSpecialOfferIndex(), index + 1);
        // Clearing the purchase time matters for the next round: a time left here would still
        // describe the offer before.
        EXPECT_EQ(record->GetSpecialOfferPurchaseTime(), 0);
    }
    EXPECT_EQ(state(), kEnd);
}

// Started at t and not bought: the icon goes at the first periodic request after t + 86400 and
// the same offer is ready again after t + 388800.
TEST_F(KQSpecialOfferManagerImplTest, AnUnboughtOfferWaitsThenIsReadyAgain) {
    start(R"("isPaid": true, "curLevelId": 9)");
    // The offer takes the place of the retry, which is put off until the offer is closed.
    ask(Place::FROM_FAIL_LAYER_RETRY);
    // Taken after the request, but the clock has stood still, so it equals the start time of the
    // offer.
    const int64_t t = clock.WallSeconds();
    ask(Place::FROM_SPECIAL_OFFER_LAYER_CLOSE);
    // The journal was not cleared between the two requests, so it shows the dialog first and then
    // the retry it held up.
    EXPECT_EQ(screens->calls.front(), "SpecialOffer.ccbi");
    EXPECT_EQ(screens->calls.at(1), "retry");

    // The times are set from t instead of being added up, so each limit is checked against the
    // start of the offer.
    clock.SetWallSeconds(t + kDay - 1);
    ask(Place::FROM_WORLD_MAP_SCHEDULER);
    EXPECT_EQ(state(), kDisplayIcon);
    clock.SetWallSeconds(t + kDay);
    screens->calls.clear();
    ask(Place::FROM_WORLD_MAP_SCHEDULER);
    EXPECT_EQ(screens->calls, CallJournal{"hide offer icon"});
    EXPECT_EQ(state(), kNotPurchaseCoolDown);

    clock.SetWallSeconds(t + 388799);
    ask(Place::FROM_WORLD_MAP_SCHEDULER);
    EXPECT_EQ(state(), kNotPurchaseCoolDown);
    // The wait is counted from the start of the offer, not from the moment its icon went: 388800
    // is the icon's 86400 plus 302400 more.
    clock.SetWallSeconds(t + 388800);
    ask(Place::FROM_WORLD_MAP_SCHEDULER);
    EXPECT_EQ(state(), kBeReady);
    // The start time is cleared so that the offer can start afresh, and the index stays at 0
    // because only a purchase moves on to the next offer.
    EXPECT_EQ(record->GetSpecialOfferStartTime(), 0);
    EXPECT_EQ(record->GetSpecialOfferIndex(), 0);
}

// The starter pack takes effect for a player who never paid and holds few crystals; it ends
// 259200 s later.
TEST_F(KQSpecialOfferManagerImplTest, TheStarterPackRunsItsTimeThenTheCycleGoesOn) {
    start(R"("curLevelId": 9, "CrystalCount": 5)");
    // The player could get the ordinary offer at level 9, but the starter pack goes first for one
    // who never paid and holds only 5 crystals.
    ask(Place::FROM_OUT_OF_MOVE_LAYER_PURCHASE);
    EXPECT_EQ(screens->calls, CallJournal{"StarterPack.ccbi"});
    EXPECT_TRUE(record->IsStarterPackEffective());
    EXPECT_EQ(record->GetStarterPackEffectiveTime(), clock.WallSeconds());
    // No time has passed since it took effect, so the full 259200 s are left.
    EXPECT_EQ(manager->getStarterPackCoolDownTime(), 259200);

    screens->calls.clear();
    ask(Place::FROM_SPECIAL_OFFER_LAYER_CLOSE);
    // Neither "close" nor "retry" is here, since the request before came from the out-of-moves
    // layer and no failed-level dialog is waiting.
    EXPECT_EQ(screens->calls, (CallJournal{"hide offer icon", "hide pack icon", "show pack icon"}));
    EXPECT_TRUE(manager->shouldShowStarterPackIconOnWorldMap());

    clock.Advance(259200);
    EXPECT_EQ(manager->getStarterPackCoolDownTime(), 0);
    // The countdown reads 0 by the clock alone; it takes a request to move the machine out of the
    // starter pack and clear its flag.
    ask(Place::FROM_WORLD_MAP_SCHEDULER);
    EXPECT_FALSE(record->IsStarterPackEffective());
    EXPECT_EQ(state(), kBeReady);
}

TEST_F(KQSpecialOfferManagerImplTest, IgnoredPlacesAreLoggedByStateAndPlace) {
    start(R"("isPaid": true, "SpecialOfferIndex": 6, "curLevelId": 9)");
    // Made after start, so messages from loading and from the initial state are not captured.
    LogCapture log;
    ask(Place::FROM_DEFAULT_PLACE);
    EXPECT_TRUE(
        log.contains("KQSpecialOfferStateEnd::handle: the request's from the default place.", 2));
    ask(Place::FROM_PURCHASE_FAILED);
    EXPECT_TRUE(
        log.contains("KQSpecialOfferStateEnd::handle: the request's from the purchase fail.", 2));
    // The two ignored requests reach the log only, with no call to the screens.
    EXPECT_TRUE(screens->calls.empty());
}

}  // namespace
