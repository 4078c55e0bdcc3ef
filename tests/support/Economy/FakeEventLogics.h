/*
 * The template holds what both event logics have in common: the state flags, the start time and
 * journal notes prefixed with a class name. The two classes below fix the interface and the prefix
 * and add the calls of their own event. Calls into the fakes only leave notes, and the answers are
 * public members that change only when the test changes them. With one journal given to both, the
 * prefix tells their calls apart and the order between them is kept.
 */
#pragma once
// The weekend-event and balloon-event logics as the level progression and the runtime reach
// them: the state, signal and level table of the real layer, the test's answers, and calls
// noted in the journal ("<class>::Init <server url>", "KQWeekEventLogic::CheckBlackList").

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/MatchKernel/Runtime/Economy/KQBalloonEventLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQWeekEventLogic.h"
#include "support/CallJournal.h"

namespace testing_support {

// Logic is the interface to stand in for and becomes the base, so a fake can be passed wherever
// that interface is expected. It must declare the methods overridden here with these same
// signatures.
template <typename Logic>
class FakeEventLogic : public Logic {
public:
    // The name is used only as the prefix of notes: "KQWeekEventLogic" gives
    // "KQWeekEventLogic::CheckNewEvent". The journal must not be null.
    FakeEventLogic(std::string name, std::shared_ptr<CallJournal> callJournal)
        : journal(std::move(callJournal)), m_strName(std::move(name)) {}
    bool Init(const std::string& serverUrl, std::shared_ptr<KQSetting>) override {
        // The settings are ignored and the note is written whatever initAnswer says, so a refused
        // Init is recorded too.
        journal->push_back(m_strName + "::Init " + serverUrl);
        return initAnswer;
    }
    void CheckNewEvent() override { journal->push_back(m_strName + "::CheckNewEvent"); }
    bool IsEventVisible() const override { return visible; }
    bool IsEventOpen() const override { return open; }
    bool IsEventVersionTooLow() const override { return versionTooLow; }
    int32_t GetEventStartSeconds() const override { return eventStartSeconds; }

    std::shared_ptr<CallJournal> journal;
    bool initAnswer = true;
    // The flags are independent: setting open does not make the event visible, so a test sets each
    // one its case needs, and can also build mixed states.
    bool visible = false;
    bool open = false;
    bool versionTooLow = false;
    int32_t eventStartSeconds = 0;

private:
    std::string m_strName;
};

class FakeWeekEventLogic : public FakeEventLogic<KQWeekEventLogic> {
public:
    explicit FakeWeekEventLogic(std::shared_ptr<CallJournal> callJournal = NewCallJournal())
        : FakeEventLogic("KQWeekEventLogic", std::move(callJournal)) {}
    void CheckBlackList(std::shared_ptr<KQEventUserData>) override {
        journal->push_back("KQWeekEventLogic::CheckBlackList");
    }
    // "KQWeekEventLogic::BuyLevelTime <id>" (answers buyLevelTime),
    // "KQWeekEventLogic::NotifyLevelStartToSever <id>", "KQWeekEventLogic::UploadLevel".
    bool BuyLevelTime(int32_t levelId) override {
        // The id tells which level was asked for; level 7 gives "KQWeekEventLogic::BuyLevelTime
        // 7". The note is written even when the answer is false.
        journal->push_back("KQWeekEventLogic::BuyLevelTime " + std::to_string(levelId));
        return buyLevelTime;
    }
    void NotifyLevelStartToSever(int32_t levelId) override {
        journal->push_back("KQWeekEventLogic::NotifyLevelStartToSever " + std::to_string(levelId));
    }
    void UploadLevel(std::shared_ptr<KQEventUserData>) override {
        journal->push_back("KQWeekEventLogic::UploadLevel");
    }
    bool IsEventCanEnter() const override { return canEnter; }
    bool IsBlackListed() const override { return blackListed; }
    bool IsLogin() const override { return loggedIn; }
    // "KQWeekEventLogic::Login".
    void Login(std::shared_ptr<KQEventUserData>) override {
        // Only the call is noted. IsLogin keeps answering loggedIn, so a test that wants the login
        // to succeed sets that flag itself.
        journal->push_back("KQWeekEventLogic::Login");
    }

    bool buyLevelTime = true;
    // Separate from visible and open in the base; an open event still refuses entry until this is
    // set.
    bool canEnter = false;
    bool blackListed = false;
    bool loggedIn = false;
};

// The calls that take a level id in the weekend fake take none here, so their notes are the bare
// method name.
class FakeBalloonEventLogic : public FakeEventLogic<KQBalloonEventLogic> {
public:
    explicit FakeBalloonEventLogic(std::shared_ptr<CallJournal> callJournal = NewCallJournal())
        : FakeEventLogic("KQBalloonEventLogic", std::move(callJournal)) {}
    void RefreshUserData(std::shared_ptr<KQUserData>) override {
        journal->push_back("KQBalloonEventLogic::RefreshUserData");
    }
    void CheckBlackList(std::shared_ptr<KQUserData>) override {
        journal->push_back("KQBalloonEventLogic::CheckBlackList");
    }
    // "KQBalloonEventLogic::BuyLevelTime" (answers buyLevelTime), "...::NotifyLevelStartToSever",
    // "...::InitBuyItemRecord", "...::BuyItem <type>", "...::UploadLevel".
    bool BuyLevelTime() override {
        journal->push_back("KQBalloonEventLogic::BuyLevelTime");
        return buyLevelTime;
    }
    void NotifyLevelStartToSever() override {
        journal->push_back("KQBalloonEventLogic::NotifyLevelStartToSever");
    }
    void InitBuyItemRecord() override {
        // There is no record to clear: purchases live only as notes in the journal, and earlier
        // ones stay there.
        journal->push_back("KQBalloonEventLogic::InitBuyItemRecord");
    }
    void BuyItem(int32_t itemType) override {
        journal->push_back("KQBalloonEventLogic::BuyItem " + std::to_string(itemType));
    }
    // saveBalloonPrices[n], 0 past its end; itemPriceFactor for every type.
    int32_t GetSaveBalloonPrice(int32_t n) const override {
        // The lower bound is tested first, since a negative n would turn into a huge index in the
        // cast. With prices {10, 20}, n = 1 gives 20, while n = 2 and n = -1 give 0.
        return n >= 0 && n < static_cast<int32_t>(saveBalloonPrices.size())
                   ? saveBalloonPrices[static_cast<size_t>(n)]
                   : 0;
    }
    float GetItemPriceFactor(int32_t) const override { return itemPriceFactor; }
    void UploadLevel(std::shared_ptr<KQUserData>) override {
        journal->push_back("KQBalloonEventLogic::UploadLevel");
    }
    // The reward lists are returned as copies and are not checked against each other. A test that
    // needs rewards, counts and scores to match by index must fill them with equal lengths.
    std::vector<int32_t> GetRewards() const override { return rewards; }
    std::vector<int32_t> GetRewardCount() const override { return rewardCount; }
    std::vector<int32_t> GetRewardScores() const override { return rewardScores; }
    std::vector<int32_t> GetRankRewardCrystal() const override { return rankRewardCrystal; }
    bool IsShowRank() const override { return showRank; }
    bool IsLogin() const override { return loggedIn; }
    // "KQBalloonEventLogic::Login".
    void Login(std::shared_ptr<KQUserData>) override {
        journal->push_back("KQBalloonEventLogic::Login");
    }

    // Time purchases succeed unless the test refuses them, whereas the login and rank flags below
    // start false.
    bool buyLevelTime = true;
    std::vector<int32_t> saveBalloonPrices;
    // A factor of 1 leaves a price multiplied by it unchanged, so only tests about price changes
    // need to set it.
    float itemPriceFactor = 1;
    std::vector<int32_t> rewards;
    std::vector<int32_t> rewardCount;
    std::vector<int32_t> rewardScores;
    std::vector<int32_t> rankRewardCrystal;
    bool showRank = false;
    bool loggedIn = false;
};

}  // namespace testing_support
