/*
 * Runs the live events' logics against a loopback HTTP server, so that dialog tests see events
 * that were really asked for, downloaded and logged into. SetUp points the deploy settings at the
 * server and waits for the server time. A test then loads an event and after that logs the player
 * in; each step registers its replies, starts the logic and pumps frames through until() up to the
 * state it expects. The network backend, the deploy settings and the rank lists' refresh stamps
 * are shared by the whole process, so they are set or cleared around each test.
 */
#include "EventStage.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "Classes/Base/KQDeployConfig.h"
#include "Classes/MatchKernel/Runtime/Records/KQEventUserData.h"
#include "Classes/Network/KQGameNetwork.h"
#include "Classes/View/Dialogs/KQBalloonRankLayer.h"
#include "Classes/View/Dialogs/KQEventRankLayer.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "engine/text/Label.h"
#include "libQorSDK/core/internal/QorCrypto.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"

namespace view_testing {

namespace {

// Binary mode keeps the archive's bytes as they are, which the hash served beside it depends on. A
// file that can't be opened gives an empty string.
std::string StagedFile(const std::string& name) {
    std::ifstream in(std::string(KQ_DEMO_ASSET_ROOT) + "/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

testing_support::LoopbackServer::Reply Bytes(std::string body) {
    testing_support::LoopbackServer::Reply reply;
    reply.body = std::move(body);
    reply.contentType = "application/octet-stream";
    return reply;
}

Json::Value JsonOf(const std::string& text) {
    Json::Value value;
    ParseJsonText(text, value, false);
    return value;
}

Json::Value Array(const std::vector<int32_t>& values) {
    Json::Value array(Json::arrayValue);
    for (int32_t value : values) {
        array.append(value);
    }
    return array;
}

}  // namespace

// This and the next two factories hand over to KQGameRuntimeParts, so the event record and both
// event logics come from there, while the other parts stay those of EconomyParts.
std::shared_ptr<KQEventUserData> EventParts::CreateEventUserData() {
    return m_kEvents.CreateEventUserData();
}

std::shared_ptr<KQWeekEventLogic> EventParts::CreateWeekEventLogic() {
    return m_kEvents.CreateWeekEventLogic();
}

std::shared_ptr<KQBalloonEventLogic> EventParts::CreateBalloonEventLogic() {
    return m_kEvents.CreateBalloonEventLogic();
}

void EventStage::SetUp() {
    // Assigned before the base SetUp, so that the runtime it prepares can take its event logics
    // from these parts.
    parts = std::make_shared<EventParts>();
    StoreStage::SetUp();
    // The rank lists' refresh stamps live as long as the process: each test starts without.
    KQBalloonRankLayer::ResetRefreshStamp();
    KQEventRankLayer::ResetRefreshStamp();
    Json::Value settings = JsonOf(StagedFile("config/deploy.json"));
    // The demo settings stay as they are except for the two server addresses, which lead to the
    // loopback server.
    settings[KQDeployConfig::SERVER_URL] = m_kServer.url();
    settings[KQDeployConfig::BI_SERVER_URL] = m_kServer.url() + "/bi";
    KQDeployConfig::GetInstance().LoadJson(settings);
    // No fake backend may stay in place here: the requests have to reach m_kServer.
    KQGameNetwork::SetBackend(nullptr);
    Json::Value time;
    time["time"] = static_cast<Json::Int64>(kNow);
    // The reply is registered before the question goes out. The answer arrives later, through the
    // frames that until() runs.
    m_kServer.reply("/time/get", testing_support::LoopbackServer::Envelope(time));
    m_pRuntime->CheckServerTime();
    ASSERT_TRUE(until([this] { return m_pRuntime->IsServerTimeReady(); }));
    user().SetCurrentLevel(20, false);
}

// The process-wide backend and settings are put back before the base stage is taken down, so the
// next test doesn't inherit this server's address.
void EventStage::TearDown() {
    KQGameNetwork::SetBackend(nullptr);
    KQDeployConfig::GetInstance().Reset();
    StoreStage::TearDown();
}

// The runtime hands out the interface; the cast gives tests the implementation's states. The
// reference doesn't keep the logic alive, so it must not outlast the runtime's own pointer.
KQWeekEventLogicImpl& EventStage::week() const {
    return *std::dynamic_pointer_cast<KQWeekEventLogicImpl>(m_pRuntime->GetWeekEventLogic());
}

KQBalloonEventLogicImpl& EventStage::balloon() const {
    return *std::dynamic_pointer_cast<KQBalloonEventLogicImpl>(m_pRuntime->GetBalloonEventLogic());
}

std::shared_ptr<KQEventUserData> EventStage::eventPlayer() const {
    return m_pRuntime->GetEventUserData();
}

Json::Value EventStage::weekDesc() const {
    Json::Value desc;
    desc["id"] = 7;
    // With kNow at 1700000000 the event runs from 1699996400 to 1700086400, 25 hours in all, of
    // which one has passed.
    desc["startTime"] = static_cast<Json::Int64>(kNow - 3600);
    desc["endTime"] = static_cast<Json::Int64>(kNow + 86400);
    desc["dataUrl"] = m_kServer.url() + "/data/week.zip";
    return desc;
}

Json::Value EventStage::balloonDesc(const std::vector<int32_t>& scores,
                                    const std::vector<int32_t>& rewards) const {
    Json::Value desc;
    desc["id"] = 3;
    desc["startTime"] = static_cast<Json::Int64>(kNow - 3600);
    // No preparation, six active days and one day of showing ranks add up to seven days. An hour
    // after the start is well inside the 518400 active seconds. As the start lies an hour back,
    // the end comes an hour later than that sum.
    desc["endTime"] = static_cast<Json::Int64>(kNow + 7 * 86400);
    desc["nextStartTime"] = static_cast<Json::Int64>(kNow + 14 * 86400);
    desc["preparationDuration"] = 0;
    desc["activeDuration"] = 6 * 86400;
    desc["showRankDuration"] = 86400;
    desc["buyTimePrices"] = Array({10});
    desc["rewardScores"] = Array(scores);
    desc["rewardIds"] = Array(rewards);
    desc["rankRewardCrystal"] = Array({500, 300, 200, 100, 50});
    desc["dataUrl"] = m_kServer.url() + "/data/balloon.zip";
    return desc;
}

// The description's dataUrl must lead to "/data/week.zip" on this server, as weekDesc() sets it,
// because the archive and its hash are served there. All three replies are in place before
// CheckNewEvent starts asking.
void EventStage::loadWeek(const Json::Value& desc) {
    const std::string archive = StagedFile("origin/week_event.zip");
    m_kServer.reply("/week/desc", testing_support::LoopbackServer::Envelope(desc));
    m_kServer.reply("/data/week.zip", Bytes(archive));
    // The hash is computed from the very bytes served, so replacing the demo archive needs no
    // change here.
    m_kServer.reply("/data/week.zip.hash", Bytes(QorCrypto::CalcMD5(archive)));
    week().CheckNewEvent();
    ASSERT_TRUE(until([this] { return week().GetState() == KQWeekEventLogicImpl::kStateReady; }))
        << week().GetState();
}

// Works as loadWeek() does, with the path that balloonDesc() sets. Both events can be loaded in
// one test, since their reply paths differ.
void EventStage::loadBalloon(const Json::Value& desc) {
    const std::string archive = StagedFile("origin/balloon_event.zip");
    m_kServer.reply("/balloon/desc", testing_support::LoopbackServer::Envelope(desc));
    m_kServer.reply("/data/balloon.zip", Bytes(archive));
    m_kServer.reply("/data/balloon.zip.hash", Bytes(QorCrypto::CalcMD5(archive)));
    balloon().CheckNewEvent();
    ASSERT_TRUE(until([this] {
        return balloon().GetState() == KQBalloonEventLogicImpl::kStateReady;
    })) << balloon().GetState();
}

// Needs the event loaded first. Both arguments are JSON texts for the data part of the reply
// envelopes. The social id is set on the event record before Login receives that record.
void EventStage::logInWeek(const std::string& getscore, const std::string& friends) {
    LogInSocial("me");
    eventPlayer()->SetSocialUserId("me");
    m_kServer.reply("/week/getscore", testing_support::LoopbackServer::Envelope(JsonOf(getscore)));
    m_kServer.reply("/week/friends", testing_support::LoopbackServer::Envelope(JsonOf(friends)));
    week().Login(eventPlayer());
    ASSERT_TRUE(until([this] { return week().GetState() == KQWeekEventLogicImpl::kStateLoggedIn; }))
        << week().GetState();
}

void EventStage::logInBalloon(const std::string& getscore, const std::string& friends) {
    LogInSocial("me");
    user().SetSocialUserId("me");
    m_kServer.reply("/balloon/getscore",
                    testing_support::LoopbackServer::Envelope(JsonOf(getscore)));
    m_kServer.reply("/balloon/friends", testing_support::LoopbackServer::Envelope(JsonOf(friends)));
    // Unlike the tournament, the balloon event logs in with the ordinary user data, so the social
    // id is set on user() above and not on eventPlayer().
    balloon().Login(m_pRuntime->GetUserData());
    ASSERT_TRUE(until([this] {
        return balloon().GetState() == KQBalloonEventLogicImpl::kStateLoggedIn;
    })) << balloon().GetState();
}

// The condition is checked before anything runs, so one that already holds costs no frame.
bool EventStage::until(const std::function<bool()>& done) {
    // The limit is real time from the steady clock: the stage's scripted clock would not show that
    // a reply fails to come.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) {
            return false;
        }
        // Waiting messages are handled before the frame, so the frame sees their effects. The
        // short sleep leaves the server time to answer.
        QorSDKUtil::getInstance()->HandleMessages();
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::size_t EventStage::requestsTo(const std::string& path) const {
    std::size_t count = 0;
    for (const auto& request : m_kServer.requests()) {
        // The path must match exactly, and repeated requests count each time.
        count += request.path == path ? 1 : 0;
    }
    return count;
}

namespace {

// The cast gives null both for a missing node and for a node of another type, so either shows up
// as "<no label>" in a failed comparison instead of crashing the test.
std::string LabelText(engine::Node* node) {
    const auto* label = dynamic_cast<const engine::Label*>(node);
    return label ? label->string() : "<no label>";
}

// A missing node counts as hidden, so a false result doesn't prove that the node exists.
bool Visible(engine::Node* node) {
    return node && node->isVisible();
}

}  // namespace

std::string EventStage::text(KQCCBDialog* dialog, const std::string& member) {
    return LabelText(dialog->GetNodeHelper().TryGetVar(member));
}

std::string EventStage::text(KQCCBAnimNode* row, const std::string& part) {
    return LabelText(row->GetNodeHelper().TryGetVar(part));
}

bool EventStage::shows(KQCCBDialog* dialog, const std::string& member) {
    return Visible(dialog->GetNodeHelper().TryGetVar(member));
}

bool EventStage::shows(KQCCBAnimNode* row, const std::string& part) {
    return Visible(row->GetNodeHelper().TryGetVar(part));
}

}  // namespace view_testing
