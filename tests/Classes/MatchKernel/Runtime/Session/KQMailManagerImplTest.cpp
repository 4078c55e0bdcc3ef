/*
 * Drives a real mail manager over an in-memory store, a fake clock and recording fakes for its
 * reward, view and social peers. A test usually writes an inbox as JSON text, lets the manager
 * read it, selects a user and then adds or consumes mails. Results are read from four places: the
 * inbox, the stored text, the player record, and the shared journal of peer calls beside the
 * pop-up events. A user has to be selected first, since without one the inbox is empty, adding
 * returns null and consuming does nothing.
 */
#include "Classes/MatchKernel/Runtime/Session/KQMailManagerImpl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Data/KQPopUpRewardType.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Network/KQGameNetwork.h"
#include "Classes/Network/KQReportedClientErr.h"
#include "libQorSDK/core/internal/QorEventListener.h"
#include "support/Data/JsonOf.h"
#include "support/Data/LocalizationFixture.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/Network/FakeGameNetwork.h"
#include "support/Runtime/FakeGameRuntime.h"
#include "support/Runtime/FakeRuntimeParts.h"
#include "support/Runtime/FakeServerLog.h"
#include "support/Runtime/MemoryStore.h"
#include "support/Social/FakeSocialUser.h"

namespace {

using testing_support::CallJournal;
using testing_support::FakeClock;
using testing_support::FakeGameRuntimeScope;
using testing_support::FakeRewardLogic;
using testing_support::FakeServerLogScope;
using testing_support::FakeSocialManager;
using testing_support::FakeViewManager;
using testing_support::JsonOf;
using testing_support::LogCapture;
using testing_support::MemoryStore;

// The fake clock starts here, and the expiry times in the tests are offsets from it, so boundaries
// can be checked to the second.
constexpr int64_t kNow = 1700000000;
constexpr int32_t kLater = kNow + 1000;

// The pop-up reward events dispatched while it lives, as "<type> <id> <count>".
class PopUps : public QorEventListener {
public:
    // The handler captures this, so the object has to stay where it was built. The downcast relies
    // on this event name being dispatched with a KQPopUpRewardEvent.
    PopUps() {
        ListenOnEvent(KQ_GAME_EVENT_POPUP_REWARD, [this](const QorEvent& event) {
            const auto& popUp = static_cast<const KQPopUpRewardEvent&>(event);
            seen.push_back(std::to_string(popUp.GetRewardType()) + " " +
                           std::to_string(popUp.GetId()) + " " + std::to_string(popUp.GetNum()));
        });
    }
    // Entries stay in dispatch order. Forty crystals read as "3 -1 40": reward type 3, no
    // particular id, count 40.
    std::vector<std::string> seen;
};

// A stored mail object with every key; the overrides replace or add keys.
Json::Value MailJson(int32_t type, const std::string& id, int32_t expire = kLater) {
    // The tags start at zero, so a test sets just the ones its mail type reads. With the default
    // expiry the mail stays valid for 1000 seconds of fake time.
    Json::Value mail(Json::objectValue);
    mail["id"] = id;
    mail["type"] = type;
    mail["friend"] = "f1";
    mail["consumed"] = false;
    mail["tag"] = 0;
    mail["tag2"] = 0;
    mail["tag3"] = 0;
    mail["message"] = "";
    mail["expire"] = expire;
    return mail;
}

std::string RecordText(const std::string& userId, const std::vector<Json::Value>& mails) {
    Json::Value record(Json::objectValue);
    // The array is created explicitly so that a user without mails is stored as an empty array,
    // not as null, which would not be an array of mails.
    record[userId] = Json::Value(Json::arrayValue);
    for (const Json::Value& mail : mails) {
        record[userId].append(mail);
    }
    return record.toStyledString();
}

// Texts are looked up in an empty english table, so they read as their keys.
class KQMailManagerImplTest : public testing_support::LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        installPackage({{"tables/locale/english.json", testing_support::KeyValueText({})}});
        // The runtime gets the same record object the fixture holds, so what a consumed mail
        // grants can be read back through userData.
        scope.runtime->userData = userData;
        // A signed-in social user is the default because rank sharing is left out when there is
        // none.
        socialManager->currentUser = std::make_shared<testing_support::FakeSocialUser>("me");
    }
    // Builds a manager over a fresh store. The manager gets a raw pointer and goes on saving
    // through it, while the next call here replaces the store. A manager from an earlier call must
    // therefore not save again after that.
    std::shared_ptr<KQMailManagerImpl> MakeMail(const std::string& storedText = "") {
        store = std::make_unique<MemoryStore>(storedText);
        KQMailManagerImpl::Peers peers;
        peers.rewardLogic = rewardLogic;
        peers.viewManager = viewManager;
        // The callback reads the fixture when it is called, so a test may change the social user
        // after the manager exists.
        peers.socialManager = [this] { return socialManager; };
        peers.iconUrl = [] { return std::string("http://icon"); };
        auto mail = std::make_shared<KQMailManagerImpl>(peers);
        mail->Initialize(store.get());
        return mail;
    }
    // A mail manager whose current user "u" holds the mails.
    std::shared_ptr<KQMailManagerImpl> WithMails(const std::vector<Json::Value>& mails) {
        auto mail = MakeMail(RecordText("u", mails));
        // Selecting the user also drops expired mails and may write the store. Tests that count
        // writes therefore take their baseline afterwards, or before the call they measure.
        mail->SetCurrentUserId("u");
        return mail;
    }
    // Gives the ids in inbox order, oldest first, so one comparison covers both which mails remain
    // and how they are ordered.
    std::vector<std::string> Ids(const KQMailManager& mail) const {
        std::vector<std::string> ids;
        for (const auto& item : mail.GetItems()) {
            ids.push_back(item->m_strId);
        }
        return ids;
    }

    FakeClock clock{kNow};
    FakeGameRuntimeScope scope;
    FakeServerLogScope serverLog;
    std::shared_ptr<KQUserData> userData = KQUserData::Create();
    // One journal is shared by the three fakes, so calls to different peers appear in one
    // sequence. It has to be declared before them, because members are initialised in declaration
    // order and their initialisers pass it on.
    std::shared_ptr<CallJournal> journal = testing_support::NewCallJournal();
    std::shared_ptr<FakeRewardLogic> rewardLogic = std::make_shared<FakeRewardLogic>(journal);
    std::shared_ptr<FakeViewManager> viewManager = std::make_shared<FakeViewManager>(journal);
    std::shared_ptr<FakeSocialManager> socialManager = std::make_shared<FakeSocialManager>(journal);
    std::unique_ptr<MemoryStore> store;
};

TEST_F(KQMailManagerImplTest, TheStoredInboxReadsBackAsItWasWritten) {
    Json::Value gift = MailJson(KQMAIL_SERVER_CRYSTALS, "m1");
    gift["tag"] = 50;
    gift["tag2"] = 3;
    gift["tag3"] = 2;
    gift["message"] = "rank";
    Json::Value noExpiry = MailJson(KQMAIL_HEART_REQUEST, "m2");
    // A mail without an expiry is accepted and gets one while being read.
    noExpiry.removeMember("expire");
    Json::Value record(Json::objectValue);
    record["u"].append(gift);
    record["u"].append(noExpiry);
    // A user with no mails must survive the round trip as well, not vanish from the record.
    record["v"] = Json::Value(Json::arrayValue);
    auto mail = MakeMail(record.toStyledString());

    Json::Value expected = record;
    // The missing expiry becomes three days from now: 1700000000 + 259200 = 1700259200. The rest
    // of the record must come back unchanged.
    expected["u"][1]["expire"] = static_cast<int32_t>(kNow + 259200);
    EXPECT_EQ(mail->toJSON(), expected);
    mail->SetCurrentUserId("u");
    ASSERT_EQ(mail->GetItems().size(), 2u);
    EXPECT_EQ(mail->GetItems()[0]->m_iTag3, 2);
    EXPECT_EQ(mail->FindMailById("m2"), mail->GetItems()[1]);
    EXPECT_EQ(mail->FindMailById("none"), nullptr);
    EXPECT_TRUE(mail->Save());
    // Reads the saved text with a second manager. The expiry given to m2 is now part of that text,
    // so it is kept, not worked out again.
    EXPECT_EQ(MakeMail(store->text())->toJSON(), expected);
}

// The user id is written as two adjacent literals because a hex escape takes in as many hex digits
// as follow. Joined, \xcc and 4 would form one escape that is too large for a char.
TEST_F(KQMailManagerImplTest, AStoredInboxReadsBackToTheSameTextOnceWritten) {
    // Found by fuzzing: a user id that is not UTF-8 is written with the JSON writer's
    // replacement characters; from then on the stored text stays as it is.
    auto mail =
        MakeMail(RecordText("1\xd3\xcc"
                            "4",
                            {MailJson(KQMAIL_FRUIT, "a")}));
    mail->Save();
    // Copied out because the next MakeMail call destroys the store that holds this text.
    const std::string written = store->text();
    auto reread = MakeMail(written);
    reread->Save();
    EXPECT_EQ(store->text(), written);
    // The user must still be a single entry after the rewrite, not one under the old id and
    // another under the replaced one.
    EXPECT_EQ(reread->toJSON().size(), 1u);
}

// The three records fail at different depths: the text does not parse, the root is an array, and a
// user's value is an object where an array is expected. In the last case the whole record is given
// up, not just that user.
TEST_F(KQMailManagerImplTest, ADamagedRecordStartsAnEmptyInboxAndIsReportedOnce) {
    const std::vector<std::pair<std::string, std::string>> records = {
        {"{\"u\": [", "is not JSON"},
        {"[1, 2]", "is not an object"},
        {"{\"u\": {\"id\": \"m1\"}}", "holds user u without an array of mails"},
    };
    for (const auto& [text, what] : records) {
        SCOPED_TRACE(text);
        // The error queue gets its own store, so its writes do not mix with the inbox under test.
        MemoryStore errorStore;
        std::shared_ptr<KQReportedClientErr> errors = KQReportedClientErr::Create();
        errors->Init(&errorStore);
        errors->SetReportSwitch([] { return true; });
        auto network = std::make_shared<testing_support::FakeGameNetwork>();
        KQGameNetwork::SetBackend(network);
        LogCapture log;
        auto mail = MakeMail(text);
        EXPECT_EQ(
            log.lines(),
            (std::vector<testing_support::LogLine>{{2, "KQMailManager, the stored inbox " + what +
                                                           "; starting with an empty inbox"}}));
        EXPECT_EQ(mail->toJSON(), Json::Value(Json::objectValue));
        // Reported once the queue is set, as start-up sets it after the inbox is read.
        mail->SetReportedClientErr(errors);
        // The second call checks that the pending report is handed over once. Were it kept after
        // the first call, the queue would hold two records.
        mail->SetReportedClientErr(errors);
        ASSERT_EQ(errors->GetRecords().size(), 1u);
        EXPECT_EQ(errors->GetRecords().front()["bug"], "mail_record");
        EXPECT_EQ(errors->GetRecords().front()["errMsg"], "stored inbox " + what);
        // Selecting a user must still work after the damaged record was discarded.
        mail->SetCurrentUserId("u");
        EXPECT_TRUE(mail->GetItems().empty());
    }
}

// The unsound mail stands between two good ones, which shows that reading carries on after it.
// Positions in the log count from zero, so the middle mail is number 1.
TEST_F(KQMailManagerImplTest, AnUnsoundMailIsSkippedWithALineAndTheOthersKept) {
    struct Case {
        const char* name;
        Json::Value mail;
        std::string line;
    };
    Json::Value noId = MailJson(KQMAIL_FRUIT, "bad");
    noId.removeMember("id");
    Json::Value textType = MailJson(KQMAIL_FRUIT, "bad");
    // The text "9" holds the number of KQMAIL_FRUIT, yet it is refused: a numeric string is not
    // converted to a type.
    textType["type"] = "9";
    Json::Value floatTag = MailJson(KQMAIL_FRUIT, "bad");
    floatTag["tag"] = 1.5;
    Json::Value unknownType = MailJson(18, "bad");
    Json::Value consumed = MailJson(KQMAIL_FRUIT, "bad");
    consumed["consumed"] = true;
    const std::vector<Case> cases = {
        {"no id", noId, "mail 1 of user u lacks a sound \"id\"; skipped"},
        {"text type", textType, "mail 1 of user u lacks a sound \"type\"; skipped"},
        {"float tag", floatTag, "mail 1 of user u lacks a sound \"tag\"; skipped"},
        {"unknown type", unknownType, "mail 1 of user u has the unknown type 18; skipped"},
        {"consumed", consumed, "mail 1 of user u is stored as consumed; skipped"},
        {"not an object", Json::Value(7), "mail 1 of user u is not an object; skipped"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Capture has to begin before the manager is built, because the stored mails are read
        // during that call.
        LogCapture log;
        auto mail =
            WithMails({MailJson(KQMAIL_FRUIT, "a"), test.mail, MailJson(KQMAIL_FRUIT, "b")});
        EXPECT_EQ(Ids(*mail), (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(log.texts(), (std::vector<std::string>{"KQMailItem, " + test.line}));
    }
}

// The expiry second itself still counts as valid. At kNow the mail that ends at kNow - 1 goes,
// while the one that ends at kNow stays.
TEST_F(KQMailManagerImplTest, ExpiredMailsGoWhenTheUserIsSelectedAndTheInboxIsStored) {
    auto mail = MakeMail(RecordText(
        "u", {MailJson(KQMAIL_FRUIT, "old", kNow - 1), MailJson(KQMAIL_FRUIT, "due", kNow)}));
    // Counts from here, so that writes made while the manager was set up do not matter.
    const int writes = store->storeCount();
    mail->SetCurrentUserId("u");
    EXPECT_EQ(Ids(*mail), (std::vector<std::string>{"due"}));
    EXPECT_EQ(store->storeCount(), writes + 1);
    EXPECT_EQ(JsonOf(store->text())["u"].size(), 1u);

    // Nothing to drop: nothing stored.
    mail->SetCurrentUserId("u");
    EXPECT_EQ(store->storeCount(), writes + 1);

    // A new mail expires three days from now.
    clock.Advance(10);
    std::shared_ptr<KQMailItem> added = mail->AddLocalMail(KQMAIL_LIVES, false);
    EXPECT_EQ(added->m_iExpire, kNow + 10 + 259200);
    EXPECT_EQ(added->m_strFriend, "0");
    // Ten seconds later "due" has expired too, and adding a mail removed it. What remains is the
    // local mail, which has an empty id.
    EXPECT_EQ(Ids(*mail), (std::vector<std::string>{""}));
}

// The inbox holds at most 30 mails. Adding to a full one drops m0 from the front and appends the
// new mail at the back, with a single write for both changes.
TEST_F(KQMailManagerImplTest, TheThirtyFirstMailDropsTheOldest) {
    std::vector<Json::Value> mails;
    for (int i = 0; i < 30; ++i) {
        mails.push_back(MailJson(KQMAIL_FRUIT, "m" + std::to_string(i)));
    }
    auto mail = WithMails(mails);
    const int writes = store->storeCount();
    mail->AddMail(KQMAIL_FRUIT, "new", "f2", false);
    ASSERT_EQ(mail->GetItems().size(), 30u);
    EXPECT_EQ(mail->GetItems().front()->m_strId, "m1");
    EXPECT_EQ(mail->GetItems().back()->m_strId, "new");
    EXPECT_EQ(store->storeCount(), writes + 1);
}

TEST_F(KQMailManagerImplTest, AddingReplacesTheSameRequestAndKeepsAPresentId) {
    auto mail = MakeMail();
    // No user is selected yet, so there is no inbox to add to and null comes back.
    EXPECT_EQ(mail->AddMail(KQMAIL_HEART_REQUEST, "r1", "f1", true), nullptr);
    mail->SetCurrentUserId("u");
    std::shared_ptr<KQMailItem> first = mail->AddMail(KQMAIL_HEART_REQUEST, "r1", "f1", true);
    mail->AddMail(KQMAIL_HEART_REQUEST, "r2", "f2", true);
    mail->AddMail(KQMAIL_UNLOCK_REQUEST, "r3", "f1", true);
    // The id r1 is already present, so the existing mail is returned and the different type and
    // friend are ignored.
    EXPECT_EQ(mail->AddMail(KQMAIL_FRUIT, "r1", "f9", false), first);
    // Type and friend match r1, so r4 takes its place at the end of the list. r2 stays because its
    // friend differs, and r3 because its type differs.
    mail->AddMail(KQMAIL_HEART_REQUEST, "r4", "f1", true);
    EXPECT_EQ(Ids(*mail), (std::vector<std::string>{"r2", "r3", "r4"}));
}

TEST_F(KQMailManagerImplTest, ClearingTheCurrentUserForgetsOnlyThatInbox) {
    Json::Value record(Json::objectValue);
    record["u"].append(MailJson(KQMAIL_FRUIT, "a"));
    record["v"].append(MailJson(KQMAIL_FRUIT, "b"));
    auto mail = MakeMail(record.toStyledString());
    mail->SetCurrentUserId("u");
    // More than a deselection: the inbox of u is removed from the stored text, while v keeps its
    // entry.
    mail->ClearCurrentUser();
    EXPECT_TRUE(mail->GetItems().empty());
    EXPECT_EQ(mail->AddLocalMail(KQMAIL_FRUIT, false), nullptr);
    EXPECT_EQ(JsonOf(store->text()).getMemberNames(), (std::vector<std::string>{"v"}));
}

// Each row starts from a new record, an empty journal and no uploads, so its expectations do not
// depend on the rows before it.
TEST_F(KQMailManagerImplTest, ConsumingGrantsEachTypeAndRemovesTheMail) {
    struct Case {
        int32_t type;
        int32_t tag, tag2, tag3;
        std::vector<std::string> journal;
        std::vector<std::string> popUps;
    };
    // Item mails carry the item id in tag and the count in tag2, so 2 and 3 pop up as "0 2 3";
    // crystal, fruit and medal mails carry their count in tag. Some rows expect no pop-up: zero
    // crystals, minus four fruit, item id 5, and a crystal count of 2000000. Those mails still
    // leave the inbox.
    const std::vector<Case> cases = {
        {KQMAIL_HEART_RECEIVED, 0, 0, 0, {"KQRewardLogic::ExecuteRewardAndPopUp 19"}, {}},
        {KQMAIL_HEART_SENT, 0, 0, 0, {"KQRewardLogic::ExecuteRewardAndPopUp 20"}, {}},
        {KQMAIL_INVITE_ACCEPTED, 0, 0, 0, {"KQRewardLogic::ExecuteRewardAndPopUp 18"}, {}},
        {KQMAIL_HEART_REQUEST, 0, 0, 0, {"KQViewManager::SendHeart f1"}, {}},
        {KQMAIL_UNLOCK_REQUEST, 0, 0, 0, {"KQViewManager::SendUnlock f1"}, {}},
        {KQMAIL_CRYSTALS, 40, 0, 0, {}, {"3 -1 40"}},
        {KQMAIL_SERVER_CRYSTALS, 0, 0, 0, {}, {}},
        {KQMAIL_ITEMS, 2, 3, 0, {}, {"0 2 3"}},
        {KQMAIL_SERVER_ITEMS, 5, 3, 0, {}, {}},
        {KQMAIL_MOONGRASS, 7, 0, 0, {}, {"4 -1 7"}},
        {KQMAIL_SERVER_FRUIT, 9, 0, 0, {}, {"2 -1 9"}},
        {KQMAIL_FRUIT, -4, 0, 0, {}, {}},
        {KQMAIL_OVERTAKEN, 0, 0, 0, {}, {}},
        {KQMAIL_MEDALS, 2, 1, 0, {}, {"6 -1 2"}},
        {KQMAIL_EXTRA_MOVES_RECEIVED, 0, 0, 0, {}, {"1 4 1"}},
        {KQMAIL_SERVER_CRYSTALS, 2000000, 0, 0, {}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.type);
        journal->clear();
        userData = KQUserData::Create();
        // The runtime holds its own pointer, so replacing the fixture's record alone would leave
        // grants going to the old one.
        scope.runtime->userData = userData;
        scope.runtime->uploads.clear();
        Json::Value stored = MailJson(test.type, "m");
        stored["tag"] = test.tag;
        stored["tag2"] = test.tag2;
        stored["tag3"] = test.tag3;
        // The second mail must survive, which shows that Consume removes what it was given and not
        // the whole inbox.
        auto mail = WithMails({stored, MailJson(KQMAIL_OVERTAKEN, "other")});
        PopUps popUps;
        mail->Consume({mail->GetItems().front()});
        EXPECT_EQ(*journal, test.journal);
        EXPECT_EQ(popUps.seen, test.popUps);
        EXPECT_EQ(Ids(*mail), (std::vector<std::string>{"other"}));
        // One upload follows each Consume call, even when the mail granted nothing.
        EXPECT_EQ(scope.runtime->uploads, (std::vector<bool>{true}));
    }
}

// Consumes mails of several types in one call and checks that each grant lands in its own counter
// without disturbing the others.
TEST_F(KQMailManagerImplTest, GrantsChangeTheProgressRecordAndTheCrystalLog) {
    Json::Value crystals = MailJson(KQMAIL_CRYSTALS, "c");
    crystals["tag"] = 40;
    Json::Value items = MailJson(KQMAIL_ITEMS, "i");
    items["tag"] = KQITEM_ERASE_TYPE;
    items["tag2"] = 3;
    Json::Value moongrass = MailJson(KQMAIL_SERVER_MOONGRASS, "g");
    moongrass["tag"] = 6;
    Json::Value fruit = MailJson(KQMAIL_FRUIT, "f");
    fruit["tag"] = 9;
    Json::Value medals = MailJson(KQMAIL_MEDALS, "d");
    medals["tag"] = 2;
    // For medals tag is the count and tag2 the rank. Ranks start at one while GetMedalNum starts
    // at zero, so rank 2 is read back at index 1.
    medals["tag2"] = 2;
    auto mail = WithMails(
        {crystals, items, moongrass, fruit, medals, MailJson(KQMAIL_EXTRA_MOVES_RECEIVED, "x")});
    // Crystals are compared as a difference, so the balance a new record starts with does not
    // matter.
    const int32_t crystalsBefore = userData->GetCrystalCount();
    mail->Consume(mail->GetItems());

    EXPECT_EQ(userData->GetCrystalCount(), crystalsBefore + 40);
    EXPECT_EQ(userData->toJSON()["MailCrystal"], 40);
    // The server log receives the mail's id with the amount, and an entry appears for the crystal
    // mail alone, not for the other five.
    EXPECT_EQ(serverLog.log->mailCrystals,
              (std::vector<testing_support::FakeServerLog::MailCrystal>{{"c", 40}}));
    EXPECT_EQ(userData->GetAvaiableItemCount(KQITEM_ERASE_TYPE), 3);
    EXPECT_EQ(userData->GetMoongrassCount(), 6);
    EXPECT_EQ(userData->GetFruitCount(), 9);
    EXPECT_EQ(userData->GetMedalNum(1), 2);
    EXPECT_EQ(userData->GetBoostItemCount(KQBOOST_ITEM_PLUS2_MOVES), 1);
    EXPECT_TRUE(mail->GetItems().empty());
}

// Lives are granted one reward call at a time, but announced once per mail. Five mails of 3 give
// 15 calls, and the mail asking for 500000 is cut to 10, which makes 25 calls and six pop-ups.
TEST_F(KQMailManagerImplTest, EachLivesMailGrantsItsCountAndOnePopUp) {
    std::vector<Json::Value> mails;
    for (int i = 0; i < 5; ++i) {
        mails.push_back(MailJson(KQMAIL_LIVES, "l" + std::to_string(i)));
        mails.back()["tag"] = 3;
    }
    mails.push_back(MailJson(KQMAIL_LIVES, "huge"));
    mails.back()["tag"] = 500000;
    auto mail = WithMails(mails);
    PopUps popUps;
    LogCapture log;
    mail->Consume(mail->GetItems());
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "KQRewardLogic::ExecuteReward 19"),
              5 * 3 + 10);
    EXPECT_EQ(popUps.seen, (std::vector<std::string>{"5 -1 3", "5 -1 3", "5 -1 3", "5 -1 3",
                                                     "5 -1 3", "5 -1 10"}));
    // The cut is logged with both the requested and the granted count, and the pop-up shows the
    // granted one.
    EXPECT_TRUE(log.contains("mail huge of type 5: count 500000 granted as 10", 2));
}

// In a rank reward tag is the amount, tag2 the rank and tag3 the event. The best rank is the
// lowest number, so rank 2 wins over rank 5.
TEST_F(KQMailManagerImplTest, TheBestRankIsOfferedForSharingAndBalloonRanksArePosted) {
    Json::Value rank5 = MailJson(KQMAIL_SERVER_CRYSTALS, "r5");
    rank5["tag"] = 100;
    rank5["tag2"] = 5;
    rank5["tag3"] = KQMAIL_RANK_BALLOON_EVENT;
    Json::Value rank2 = rank5;
    rank2["id"] = "r2";
    rank2["tag"] = 300;
    rank2["tag2"] = 2;
    auto mail = WithMails({rank5, rank2});
    mail->Consume(mail->GetItems());
    // Both ranks are posted in inbox order, and a single share dialog follows once the posts are
    // made.
    EXPECT_EQ(
        *journal,
        (CallJournal{"KQSocialManager::AutoPostMessage receive reward Rank Rewards of Balloon Event"
                     " | !NAME reached Rank 5 in Balloon Event and received 100 crystals! "
                     "Congratulations! | http://icon",
                     "KQSocialManager::AutoPostMessage receive reward Rank Rewards of Balloon Event"
                     " | !NAME reached Rank 2 in Balloon Event and received 300 crystals! "
                     "Congratulations! | http://icon",
                     "KQViewManager::ShowRewardShareAndContinue 0 You reached rank 2 and received "
                     "300 crystals in Balloon Event! | !NAME reached Rank 2 in Balloon Event and "
                     "received 300 crystals! Congratulations!"}));
}

// Sharing needs both the configuration switch and a signed-in social user; the last two cases take
// away one at a time. Unlike a balloon rank, a weekend rank is not posted automatically, so the
// journal holds the share dialog or nothing.
TEST_F(KQMailManagerImplTest, AWeekendMedalRankIsSharedOnlyWhileSwitchAndUserAllowIt) {
    Json::Value medal = MailJson(KQMAIL_MEDALS, "w");
    medal["tag"] = 1;
    medal["tag2"] = 3;
    medal["tag3"] = KQMAIL_RANK_WEEK_EVENT;
    const std::string share =
        "KQViewManager::ShowRewardShareAndContinue 2 You reached rank 3 and received a great "
        "reward in Weekend Event! | !NAME reached Rank 3 in Weekend Event and received a great "
        "reward! Congratulations!";
    struct Case {
        bool switchOn;
        bool socialUser;
        CallJournal expected;
    };
    for (const Case& test :
         {Case{true, true, {share}}, Case{false, true, {}}, Case{true, false, {}}}) {
        journal->clear();
        // The switch belongs to a shared configuration object, so every case sets it before
        // consuming.
        KQVersionConfig::Config().m_bRankRewardShareEnabled = test.switchOn;
        socialManager->currentUser =
            test.socialUser ? std::make_shared<testing_support::FakeSocialUser>("me") : nullptr;
        auto mail = WithMails({medal});
        mail->Consume(mail->GetItems());
        EXPECT_EQ(*journal, test.expected);
    }
}

// Help requests are gathered into one social call that names both friends, while the heart request
// is answered singly. The heart comes first in the journal although its mail is last in the inbox.
TEST_F(KQMailManagerImplTest, HelpRequestsAreGivenBehindTheWaitingLayer) {
    Json::Value help1 = MailJson(KQMAIL_HELP_REQUEST, "h1");
    Json::Value help2 = MailJson(KQMAIL_HELP_REQUEST, "h2");
    help2["friend"] = "f2";
    Json::Value heart = MailJson(KQMAIL_HEART_REQUEST, "q");
    heart["friend"] = "f3";
    auto mail = WithMails({help1, help2, heart});
    mail->Consume(mail->GetItems());
    EXPECT_EQ(*journal,
              (CallJournal{"KQViewManager::SendHeart f3", "KQViewManager::TransactionRaiseOn",
                           "KQSocialManager::GiveFriendHelp f1 f2"}));
    // The fake keeps the completion without running it, so the waiting layer stays up until the
    // test calls it. Checking the size first keeps front() valid.
    ASSERT_EQ(socialManager->helpCompletions.size(), 1u);
    socialManager->helpCompletions.front()({"f1", "f2"});
    EXPECT_EQ(journal->back(), "KQViewManager::TransactionRaiseOff");
}

TEST_F(KQMailManagerImplTest, AMailHandedInTwiceIsGrantedOnce) {
    Json::Value fruit = MailJson(KQMAIL_FRUIT, "f");
    fruit["tag"] = 5;
    auto mail = WithMails({fruit});
    // The shared pointer keeps the mail alive after it leaves the inbox, so the same object can be
    // handed in again.
    std::shared_ptr<KQMailItem> item = mail->GetItems().front();
    LogCapture log;
    mail->Consume({item, item});
    EXPECT_EQ(userData->GetFruitCount(), 5);
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{
                  "KQMailManager::Consume, mail f of type 9 handed in twice; skipped"}));
    // A later call with the same mail must not grant it again either; the fruit count stays at 5.
    mail->Consume({item});
    EXPECT_EQ(userData->GetFruitCount(), 5);
}

TEST_F(KQMailManagerImplTest, AMailThatLeftTheInboxIsNotGranted) {
    Json::Value fruit = MailJson(KQMAIL_FRUIT, "f", kNow + 10);
    fruit["tag"] = 5;
    auto mail = WithMails({fruit});
    std::shared_ptr<KQMailItem> item = mail->GetItems().front();
    // One second past the expiry. After 10 seconds the mail would still be valid and would survive
    // the next selection.
    clock.Advance(11);
    mail->SetCurrentUserId("u");  // the mail expired
    LogCapture log;
    mail->Consume({item});
    EXPECT_EQ(userData->GetFruitCount(), 0);
    // A refused mail must not be marked as consumed, even though the caller still holds it.
    EXPECT_FALSE(item->m_bConsumed);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
                               "KQMailManager::Consume, mail f of type 9 is not in the inbox; "
                               "skipped"}));
}

TEST_F(KQMailManagerImplTest, ConsumingWithoutACurrentUserDoesNothing) {
    auto mail = MakeMail(RecordText("u", {MailJson(KQMAIL_HEART_RECEIVED, "m")}));
    // Built directly from JSON because the inbox hands out no mails while no user is selected.
    auto item = KQMailItem::Read(MailJson(KQMAIL_HEART_RECEIVED, "m"), "u", 0, 0);
    mail->Consume({item});
    EXPECT_FALSE(item->m_bConsumed);
    EXPECT_TRUE(journal->empty());
    // An ignored call must not cause an upload either.
    EXPECT_TRUE(scope.runtime->uploads.empty());
}

TEST_F(KQMailManagerImplTest, ClearingTheSessionDropsTheMailChangedListeners) {
    auto mail = MakeMail();
    int heard = 0;
    mail->GetMailChangedSignal().connect([&](KQMailManager* changed) {
        EXPECT_EQ(changed, mail.get());
        ++heard;
    });
    mail->TriggerMailChanged();
    // Clearing the session disconnects the listener, so the second trigger goes unheard and the
    // count stays at one.
    mail->OnSessionCleared();
    mail->TriggerMailChanged();
    EXPECT_EQ(heard, 1);
}

}  // namespace
