/*
 * Makes the parts the runtime asks for and hands the fakes among them the factory's own journal,
 * so calls on different parts land in one ordered list. A part that has a member in
 * FakeRuntimeParts is also stored there; making it again replaces the stored pointer, while the
 * earlier object lives on with whoever holds it. Several fakes are wrapped in SessionFake, named
 * after the class they replace. The answers and ready-made objects a test supplies are read while
 * a part is being made, so they must be set before that.
 */
#include "support/Runtime/FakeRuntimeParts.h"

#include "Classes/MatchKernel/Economy/Events/KQBalloonLevelRuntime.h"
#include "Classes/MatchKernel/Economy/Events/KQEventLevelRuntime.h"
#include "Classes/MatchKernel/Runtime/Records/DBStore.h"

namespace testing_support {

namespace {

// " <record>" of a GAMEDATA store, so the journal shows which record a part was given.
std::string RecordOf(IStore* store) {
    // A null store and a store of another kind both fail the cast and give " (not a record)". The
    // leading space lets callers append the result directly: key 7 turns "KQPurchaseRecord::Init"
    // into "KQPurchaseRecord::Init 7".
    const auto* record = dynamic_cast<DBStore*>(store);
    return record ? " " + std::to_string(record->GetKey()) : " (not a record)";
}

}  // namespace

bool FakeSocialUserData::Init(IStore* store) {
    journal->push_back("KQSocialUserData::Init" + RecordOf(store));
    return true;
}

bool FakePurchaseRecord::Init(IStore* store) {
    journal->push_back("KQPurchaseRecord::Init" + RecordOf(store));
    return true;
}

bool FakeMailManager::Initialize(IStore* store) {
    journal->push_back("KQMailManager::Initialize" + RecordOf(store));
    return true;
}

void JournalServerLog::Init(IStore* store) {
    journal->push_back("KQServerLog::Init" + RecordOf(store));
}

void JournalReportedClientErr::Init(IStore* store) {
    journal->push_back("KQReportedClientErr::Init" + RecordOf(store));
}

std::shared_ptr<KQEventUserData> FakeRuntimeParts::CreateEventUserData() {
    // The test's object is returned as it is, the same one at every call; the fallback is new each
    // time and is not kept in a member.
    return eventUserData ? eventUserData : std::make_shared<FakeEventUserData>(journal);
}

std::shared_ptr<KQSocialUserData> FakeRuntimeParts::CreateSocialUserData() {
    return std::make_shared<FakeSocialUserData>(journal);
}

std::shared_ptr<KQPurchaseRecord> FakeRuntimeParts::CreatePurchaseRecord() {
    return std::make_shared<FakePurchaseRecord>(journal);
}

std::shared_ptr<KQEventStoreLogic> FakeRuntimeParts::CreateEventStoreLogic() {
    return std::make_shared<FakeEventStoreLogic>(journal);
}

std::shared_ptr<KQRewardLogic> FakeRuntimeParts::CreateRewardLogic() {
    return std::make_shared<FakeRewardLogic>(journal);
}

std::shared_ptr<KQMerchandiseLogic> FakeRuntimeParts::CreateMerchandiseLogic(
    std::shared_ptr<KQFruitStore>) {
    return std::make_shared<FakeMerchandiseLogic>(journal);
}

std::shared_ptr<KQCrystalStoreLogic> FakeRuntimeParts::CreateCrystalStoreLogic() {
    // Kept under its concrete type, so a test can reach the fake's own fields without a cast from
    // KQCrystalStoreLogic.
    crystalStoreLogic =
        std::make_shared<SessionFake<FakeCrystalStoreLogic>>("KQCrystalStoreLogic", journal);
    return crystalStoreLogic;
}

std::shared_ptr<KQDailyEventLogic> FakeRuntimeParts::CreateDailyEventLogic() {
    return std::make_shared<SessionFake<FakeDailyEventLogic>>("KQDailyEventLogic", journal);
}

std::shared_ptr<KQIntroManager> FakeRuntimeParts::CreateIntroManager() {
    introManager = std::make_shared<SessionFake<FakeIntroManager>>("KQIntroManager", journal);
    return introManager;
}

std::shared_ptr<KQWeekEventLogic> FakeRuntimeParts::CreateWeekEventLogic() {
    weekEventLogic = std::make_shared<SessionFake<FakeWeekEventLogic>>("KQWeekEventLogic", journal);
    // The answer is copied here, so changing eventLogicsInitAnswer afterwards has no effect on
    // this logic; set weekEventLogic->initAnswer instead.
    weekEventLogic->initAnswer = eventLogicsInitAnswer;
    return weekEventLogic;
}

std::shared_ptr<KQBalloonEventLogic> FakeRuntimeParts::CreateBalloonEventLogic() {
    balloonEventLogic =
        std::make_shared<SessionFake<FakeBalloonEventLogic>>("KQBalloonEventLogic", journal);
    // Copied at creation as for the week event, so one switch on the factory sets what both logics
    // answer.
    balloonEventLogic->initAnswer = eventLogicsInitAnswer;
    return balloonEventLogic;
}

std::shared_ptr<KQLevelRuntime> FakeRuntimeParts::CreateBalloonLevelRuntime() {
    // A level runtime from the economy code, not a fake: it gets no journal, so its calls leave no
    // lines there.
    return KQBalloonLevelRuntime::Create();
}

std::shared_ptr<KQLevelRuntime> FakeRuntimeParts::CreateEventLevelRuntime() {
    return KQEventLevelRuntime::Create();
}

std::shared_ptr<KQAdLogic> FakeRuntimeParts::CreateAdLogic() {
    adLogic = std::make_shared<FakeAdLogic>(journal);
    return adLogic;
}

std::shared_ptr<KQLoginRewardLogic> FakeRuntimeParts::CreateLoginRewardLogic() {
    return std::make_shared<FakeLoginRewardLogic>(journal);
}

std::shared_ptr<KQInviteFriendLogic> FakeRuntimeParts::CreateInviteFriendLogic() {
    inviteFriendLogic = std::make_shared<FakeInviteFriendLogic>(journal);
    return inviteFriendLogic;
}

std::shared_ptr<KQLocalNotificationLogic> FakeRuntimeParts::CreateLocalNotificationLogic() {
    return std::make_shared<FakeLocalNotificationLogic>(journal);
}

std::shared_ptr<KQStarterPackLogic> FakeRuntimeParts::CreateStarterPackLogic(
    std::shared_ptr<KQStarterPackTable>) {
    return std::make_shared<FakeStarterPackLogic>(journal);
}

std::shared_ptr<KQWeekendSaleLogic> FakeRuntimeParts::CreateWeekendSaleLogic() {
    return std::make_shared<FakeWeekendSaleLogic>(journal);
}

std::shared_ptr<KQSocialGameData> FakeRuntimeParts::CreateSocialGameData() {
    if (socialGameData) {
        // The test's object is not wrapped in SessionFake, so clearing the session adds the line
        // "KQSocialGameData::OnSessionCleared" only for the fallback below.
        return socialGameData;
    }
    return std::make_shared<SessionFake<FakeSocialGameData>>("KQSocialGameData", journal);
}

std::shared_ptr<KQMailManager> FakeRuntimeParts::CreateMailManager() {
    return std::make_shared<SessionFake<FakeMailManager>>("KQMailManager", journal);
}

std::shared_ptr<KQServerLog> FakeRuntimeParts::CreateServerLog() {
    return std::make_shared<JournalServerLog>(journal);
}

std::shared_ptr<KQReportedClientErr> FakeRuntimeParts::CreateReportedClientErr() {
    // The concrete type kept here gives the test rollbackErrors() and setOnReport() on the very
    // queue the runtime uses.
    reportedClientErr = std::make_shared<JournalReportedClientErr>(journal);
    return reportedClientErr;
}

std::shared_ptr<KQSpecialOfferManager> FakeRuntimeParts::CreateSpecialOfferManager() {
    specialOfferManager = std::make_shared<FakeSpecialOfferManager>(journal);
    return specialOfferManager;
}

std::shared_ptr<KQSocialManager> FakeRuntimeParts::CreateSocialManager(int32_t type,
                                                                       IStore* store) {
    // Noted before the refusal is checked, so a refused request shows in the journal too. Type 2
    // with the record of key 5 gives "CreateSocialManager 2 5".
    journal->push_back("CreateSocialManager " + std::to_string(type) + RecordOf(store));
    if (refuseSocialManager) {
        // The socialManager member is left alone, so after a refusal it still points to the
        // manager made before, if there was one.
        return nullptr;
    }
    socialManager = std::make_shared<SessionFake<FakeSocialManager>>("KQSocialManager", journal);
    // The fake starts with kTypeEmpty; without this GetType() would not answer the type that was
    // asked for.
    socialManager->type = static_cast<KQSocialManager::TYPE>(type);
    return socialManager;
}

}  // namespace testing_support
