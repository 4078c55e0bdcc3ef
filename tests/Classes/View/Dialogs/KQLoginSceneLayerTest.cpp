// The login screen and the choice of a network, on the game's own "Login.ccbi" and
// "LoginSocialSelectLayer.ccbi", the runtime proper and its recording social manager.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Records/KQDBHandler.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "Classes/View/Dialogs/KQLoginSceneLayer.h"
#include "Classes/View/Dialogs/KQLoginSocialSelectLayer.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Scenes/GameLoginScene.h"
#include "FlowStage.h"
#include "engine/app/Director.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/text/SystemFontLabel.h"
#include "libQorSDK/core/internal/GameOptions.h"
#include "support/Fatal.h"
#include "support/Runtime/FakeRuntimeParts.h"

namespace {

using view_testing::FlowStage;

// Longer than the dialogs' "Appear" (0.3 s), so that their buttons may act.
constexpr int kAppearFrames = 20;

// Enters the login scene on a runtime with recording parts and checks what the login layer decides
// by itself and what its switches, buttons and the back key do. enterLogin() runs the scene and
// hands back its top dialog, so a session or setting that steers the automatic login has to be in
// place before that call. Tests then call the layer's handlers directly, or let the dialog appear
// first and tap or press a key. Results are read from the settings, the view state, the sound
// records and the social manager's journal.
class KQLoginSceneLayerTest : public FlowStage {
protected:
    KQLoginSceneLayer* enterLogin() {
        run(GameLoginScene::scene());
        auto* layer = dynamic_cast<KQLoginSceneLayer*>(runningLayer()->getTopDialog());
        // gtest allows ASSERT only in functions returning void, so a wrong dialog is reported here
        // and null still goes back to the caller.
        EXPECT_NE(layer, nullptr);
        return layer;
    }
    static engine::Node* member(KQLoginSceneLayer* layer, const std::string& name) {
        return layer->GetNodeHelper().TryGetVar(name);
    }
    // Whether a click played at a volume above 0 since the records were cleared.
    bool clickHeard(float volume) const {
        // The records are replayed in order. The volume argument is the level in force when they
        // were cleared, and each setEffectVolume replaces it, so a click counts only if the level
        // at its own moment is above 0.
        for (const engine::SoundRecord& record : m_pSound->records()) {
            if (record.op == "setEffectVolume") {
                volume = record.value;
            } else if (record.op == "playEffect" &&
                       record.path.find("button.mp3") != std::string::npos && volume > 0) {
                return true;
            }
        }
        return false;
    }
};

// One row of the rule for logging in by itself. session, logined and socialLogin are set before
// the scene is entered; logsIn and loginNodeShown are what must follow. name becomes part of the
// test's name, so it has to be unique and made of letters and digits.
struct AutoLoginCase {
    const char* name;
    bool session;
    bool logined;
    int socialLogin;
    bool logsIn;
    bool loginNodeShown;
};

// TEST_P needs a fixture that is also a parameter source; deriving from the login fixture keeps
// enterLogin() at hand.
class AutoLoginTest : public KQLoginSceneLayerTest,
                      public testing::WithParamInterface<AutoLoginCase> {};

TEST_P(AutoLoginTest, LogsInAgainWithTheRememberedNetworkOrOffersTheButtons) {
    const AutoLoginCase& test = GetParam();
    // All three inputs are set before enterLogin(), because the view state is checked right after
    // it with no further call to the layer.
    parts->socialManager->session = test.session;
    m_pRuntime->GetSetting()->SetLogined(test.logined);
    m_pRuntime->GetSetting()->SetSocialLoginType(test.socialLogin);
    KQLoginSceneLayer* layer = enterLogin();
    EXPECT_EQ(m_pView->GetViewState(),
              test.logsIn ? KQViewManagerImpl::VIEW_LOADING : KQViewManagerImpl::VIEW_LOGIN);
    EXPECT_EQ(layer->GetLoginNode()->isVisible(), test.loginNodeShown);
}

// Either a session or the logined setting is enough when a network is remembered. A session with
// network 0 neither logs in nor shows the login node, which sets it apart from a first start.
INSTANTIATE_TEST_SUITE_P(
    Rule, AutoLoginTest,
    testing::Values(AutoLoginCase{"FirstStart", false, false, 0, false, true},
                    AutoLoginCase{"SessionOfNoNetwork", true, false, 0, false, false},
                    AutoLoginCase{"SessionOfFacebook", true, false, 8, true, false},
                    AutoLoginCase{"LoginedToFacebook", false, true, 8, true, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(KQLoginSceneLayerTest, TheLoginHintShowsBesideThePlatformsButtonForOneStoredProfile) {
    KQLoginSceneLayer* layer = enterLogin();
    KQDBHandler* db = KQDBHandler::GetInstance();
    const int stored = db->GetUserData();
    // The loop below starts at the number already stored. With at most one profile there, the
    // passes for one and two profiles are sure to run.
    ASSERT_LE(stored, 1);
    for (int count = stored; count <= 2; ++count) {
        SCOPED_TRACE(count);
        // The first pass takes the database as it is. Starting from 0, the later passes add
        // "user1" and "user2", and the check that follows proves that each call added exactly one
        // profile.
        if (count > stored) {
            ASSERT_TRUE(db->UpdateUserProfileById("user" + std::to_string(count), "{}"));
        }
        ASSERT_EQ(db->GetUserData(), count);
        // Both platforms are applied in turn to the same layer, so each call must also hide the
        // buttons that the other one has shown.
        layer->UpdateLoginNodes("Amazon");
        EXPECT_TRUE(member(layer, "m_pFacebookForAmazon")->isVisible());
        EXPECT_FALSE(member(layer, "m_pFacebook")->isVisible());
        EXPECT_FALSE(member(layer, "m_pGooglePlus")->isVisible());
        // The hint is tied to exactly one stored profile: it is hidden for none and hidden again
        // for two.
        EXPECT_EQ(member(layer, "m_pF8LoginHintForAmazon")->isVisible(), count == 1);

        layer->UpdateLoginNodes("android");
        EXPECT_FALSE(member(layer, "m_pFacebookForAmazon")->isVisible());
        EXPECT_TRUE(member(layer, "m_pFacebook")->isVisible());
        EXPECT_TRUE(member(layer, "m_pGooglePlus")->isVisible());
        EXPECT_EQ(member(layer, "m_pF8LoginHint")->isVisible(), count == 1);
    }
}

TEST_F(KQLoginSceneLayerTest, SoundSwitchClicksOnlyWhenSwitchedOnAndIconsFollowTheSettings) {
    KQLoginSceneLayer* layer = enterLogin();
    frames(kAppearFrames);
    // The steps below are a chain of toggles, so they hold only if the sound starts switched on.
    ASSERT_TRUE(m_pRuntime->GetSetting()->IsSoundOn());
    EXPECT_TRUE(member(layer, "m_pSoundIcon")->isVisible());

    m_pSound->clearRecords();
    layer->onSound(nullptr);
    EXPECT_FALSE(m_pRuntime->GetSetting()->IsSoundOn());
    // Starts from 1 because the sound was on. A click played after the volume has gone to 0 would
    // not count as heard; one played before would fail the test.
    EXPECT_FALSE(clickHeard(1));
    EXPECT_FALSE(member(layer, "m_pSoundIcon")->isVisible());
    EXPECT_TRUE(member(layer, "m_pSoundOffIcon")->isVisible());

    // A sound repeats no sooner than 0.02 s later.
    frames(2);
    m_pSound->clearRecords();
    layer->onSound(nullptr);
    EXPECT_TRUE(m_pRuntime->GetSetting()->IsSoundOn());
    // Starts from 0, the state left by switching off. The click counts only if the volume is
    // raised before it is played, so this also checks the order inside the switch.
    EXPECT_TRUE(clickHeard(0));

    // The music switch clicks first, with sound on.
    frames(2);
    m_pSound->clearRecords();
    layer->onMusic(nullptr);
    EXPECT_FALSE(m_pRuntime->GetSetting()->IsMusicOn());
    EXPECT_TRUE(clickHeard(1));
    EXPECT_TRUE(member(layer, "m_pMusicOffIcon")->isVisible());
    EXPECT_FALSE(member(layer, "m_pMusicIcon")->isVisible());
}

TEST_F(KQLoginSceneLayerTest, VersionLabelAndTheBetaBuildLabel) {
    // Set before the scene is entered, since the label is looked for right after enterLogin().
    GameOptions::GetInstance().Parse({"is_beta=true"});
    KQLoginSceneLayer* layer = enterLogin();
    EXPECT_EQ(layer->GetVersionLabel()->getString(),
              "Ver: " + KQPlatformUtil::GetPackageVersion() + "(267)");
    const engine::SystemFontLabel* beta = nullptr;
    // The label is found by type and text among the direct children of the layer; other nodes cast
    // to null and are passed over.
    for (engine::Node* child : layer->children()) {
        if (auto* label = dynamic_cast<engine::SystemFontLabel*>(child);
            label && label->string() == "Production: 267") {
            beta = label;
        }
    }
    // Stops the test here when no child matched, before the pointer is used.
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(beta->font(), "Courier");
    EXPECT_EQ(beta->position(), (engine::Point{160, 300}));
    EXPECT_EQ(beta->color(), (engine::Color3B{255, 0, 0}));
}

TEST_F(KQLoginSceneLayerTest, TheBackKeyEndsTheDirectorOnceTheDialogMayAct) {
    enterLogin();
    // Pressed straight after entering, while the dialog is still appearing, so this press must
    // have no effect.
    engine::keys().pressBack();
    frames(1);
    EXPECT_NE(engine::Director::shared().runningScene(), nullptr);
    frames(kAppearFrames);
    engine::keys().pressBack();
    // One frame runs between the key and the check, as after the first press, so both results are
    // taken at the same distance from their key.
    frames(1);
    EXPECT_EQ(engine::Director::shared().runningScene(), nullptr);
}

TEST_F(KQLoginSceneLayerTest, TheGuestButtonLogsInAsAGuest) {
    enterLogin();
    // The tap has to wait until the dialog has appeared, because its buttons do not act before
    // that.
    frames(kAppearFrames);
    tap({160, 140});
    EXPECT_TRUE(m_pRuntime->IsUserInited());
    EXPECT_EQ(m_pView->GetViewState(), KQViewManagerImpl::VIEW_LOADING);
}

TEST_F(KQLoginSceneLayerTest, AFileWithoutTheLoginOrGuestNodeIsFatal) {
    enterLogin();
    // A scene written by hand that has m_pLoginNode but lacks the guest node, so one missing
    // member is enough for the fatal line.
    const std::string path = writableSceneFile("NoGuest.ccbi", R"({
      "format": "scene/1", "timelines": [],
      "root": {"class": "KQLoginSceneLayer", "kind": "layer", "children": [
        {"class": "Node", "kind": "node", "member": {"name": "m_pLoginNode", "target": "root"}}
      ]}})");
    EXPECT_FATAL(runningLayer()->loadFromFile(path), "Miss control");
}

TEST_F(KQLoginSceneLayerTest, TheNetworkChoiceLogsInWithItsNetworkAndClosesByTheBackKey) {
    enterLogin();
    runningLayer()->pushDialog(KQLoginSocialSelectLayer::kFileName);
    frames(kAppearFrames);
    // The back key takes away the choice alone: the login dialog beneath is on top again at once,
    // with no frame run in between.
    engine::keys().pressBack();
    EXPECT_EQ(runningLayer()->getTopDialog()->GetFileName(), KQLoginSceneLayer::kFileName);

    runningLayer()->pushDialog(KQLoginSocialSelectLayer::kFileName);
    frames(kAppearFrames);
    // Cleared after the dialog has opened, so the switch of network found below must come from the
    // tap.
    parts->journal->clear();
    tap({160, 250});
    // std::find compares whole entries, so the line must match exactly, number included.
    EXPECT_NE(std::find(parts->journal->begin(), parts->journal->end(),
                        "KQSocialManager::SwitchSocialManager 5"),
              parts->journal->end());
    EXPECT_EQ(m_pView->GetViewState(), KQViewManagerImpl::VIEW_LOADING);
    // The login switches the scene; the dialog stays.
    EXPECT_EQ(runningLayer()->getTopDialog()->GetFileName(), KQLoginSocialSelectLayer::kFileName);
}

}  // namespace
