/*
 * Keeps the tournament display in step with the runtime's records and turns button presses into
 * view changes or server requests. Layout nodes arrive one by one through bindMember, AfterCreate
 * then checks them, and UpdateData derives the status nodes and the play permission afresh from
 * the week event's current state. A retry therefore only starts work, and a later UpdateData shows
 * how it went. The press handlers and the back key share one gate, CanOperate(false), asked before
 * they act.
 */
#include "Classes/View/Dialogs/KQEventMapUILayer.h"

#include <memory>
#include <vector>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/Localization/KQNumberFormat.h"
#include "Classes/Base/Localization/KQTimeFormat.h"
#include "Classes/MatchKernel/Economy/Events/KQWeekEventLogicImpl.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Levels/KQIntroManager.h"
#include "Classes/MatchKernel/Runtime/Records/KQEventUserData.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/MatchKernel/Runtime/Session/KQMailItem.h"
#include "Classes/MatchKernel/Runtime/Session/KQMailManager.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Dialogs/KQEventDialogSteps.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "engine/widgets/Button.h"

namespace {

// Factor from the stored total to the shown score: a total of 12 is displayed as 12 * 1000 =
// 12000, with separators.
constexpr int32_t kScoreUnit = 1000;
constexpr int32_t kCrystalStoreOrigin = 1;

using Week = KQWeekEventLogicImpl;

std::shared_ptr<KQGameRuntimeImpl> Runtime() {
    return KQGameRuntimeImpl::GetExistingInstance();
}

// Null when there is no runtime as well as when the runtime has no event record, so callers need
// just one test.
std::shared_ptr<KQEventUserData> EventPlayer() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    return runtime ? runtime->GetEventUserData() : nullptr;
}

// The constructed state counts as running, so the waiting node already shows before the first
// request has gone out.
bool WorkRunning(int32_t state) {
    return state == Week::kStateConstructed || state == Week::kStateAskingDesc ||
           state == Week::kStateCheckingData || state == Week::kStateLoggingIn ||
           state == Week::kStateUploading;
}

// These are the same three states that onRetry handles; one added here without a case there would
// show the failed node with a retry that does nothing.
bool WorkFailed(int32_t state) {
    return state == Week::kStateDescFailed || state == Week::kStateNotLoggedIn ||
           state == Week::kStateUploadFailed;
}

}  // namespace

KQEventMapUILayer::KQEventMapUILayer() {
    m_bRemoveOnDisappear = true;
    SetMenuSelector("onBackToWorld", &KQEventMapUILayer::onBackToWorld);
    SetMenuSelector("onAddItem", &KQEventMapUILayer::onAddItem);
    SetControlSelector("onMail", &KQEventMapUILayer::onMail);
    SetControlSelector("onRetry", &KQEventMapUILayer::onRetry);
    SetControlSelector("onRankList", &KQEventMapUILayer::onRankList);
}

bool KQEventMapUILayer::bindMember(engine::Object* target, const std::string& name,
                                   engine::Node* node) {
    // The base sees every name first, but its result is not used, so the names below are still
    // compared.
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    const std::pair<const char*, KQLabel**> labels[] = {
        {"m_pItemLabel1", &m_pItemLabel1}, {"m_pItemLabel2", &m_pItemLabel2},
        {"m_pItemLabel3", &m_pItemLabel3}, {"m_pMailNumLabel", &m_pMailNumLabel},
        {"m_pRankLabel", &m_pRankLabel},   {"m_pScoreLabel", &m_pScoreLabel},
    };
    for (const auto& [member, slot] : labels) {
        if (name == member) {
            *slot = KQLabel::CreateMember(this, node, name);
            return true;
        }
    }
    if (name == "m_pRetryButton") {
        // A node of another type leaves the pointer null although the name is reported as bound;
        // AfterCreate's check comes after this.
        m_pRetryButton = dynamic_cast<engine::Button*>(node);
        return true;
    }
    return KQBindNodeSlot(name, node,
                          {{"m_pMailNumNode", &m_pMailNumNode},
                           {"m_pWaitingNode", &m_pWaitingNode},
                           {"m_pFailedNode", &m_pFailedNode}});
}

// UpdateData writes to these labels and nodes without null tests, so they must be bound before it
// first runs.
void KQEventMapUILayer::AfterCreate() {
    KQRequireMember(m_pItemLabel1, "m_pItemLabel1");
    KQRequireMember(m_pItemLabel2, "m_pItemLabel2");
    KQRequireMember(m_pItemLabel3, "m_pItemLabel3");
    KQRequireMember(m_pMailNumNode, "m_pMailNumNode");
    KQRequireMember(m_pMailNumLabel, "m_pMailNumLabel");
    KQRequireMember(m_pWaitingNode, "m_pWaitingNode");
    KQRequireMember(m_pFailedNode, "m_pFailedNode");
    KQRequireMember(m_pScoreLabel, "m_pScoreLabel");
    KQRequireMember(m_pRankLabel, "m_pRankLabel");
    KQRequireMember(m_pRetryButton, "m_pRetryButton");
    m_pRetryButton->setTouchPriority(kRetryPriority);
    setKeypadEnabled(true);
}

void KQEventMapUILayer::UpdateData() {
    EnableInput(this, CanOperate(false));
    updateOnUserDataChanged();
    const std::shared_ptr<Week> week = KQRuntimeWeekEvent();
    if (!week) {
        // Without a week event the permission is withdrawn, while the score, rank and time labels
        // keep their last text.
        m_bCanPlayLevel = false;
        return;
    }
    m_pScoreLabel->setString(NumberWithThousandSep(week->GetTotalScore() * kScoreUnit));
    m_pRankLabel->setString(KQEventRankText(week->GetSelfRank()));
    m_pItemLabel1->setString(SecondsToLocalString(week->GetEventSeconds()));
    const int32_t state = week->GetState();
    const bool running = WorkRunning(state);
    // At most one of the two nodes is visible; a state in neither group, such as logged in, hides
    // both.
    const bool failed = !running && WorkFailed(state);
    m_pWaitingNode->setVisible(running);
    m_pFailedNode->setVisible(failed);
    // Refused first and granted only at the end, so each early return below leaves the levels
    // locked.
    m_bCanPlayLevel = false;
    // The last test relies on the numeric order of the states. Uploading and a failed upload are
    // refused by the first two tests, whatever their numbers.
    if (running || failed || !week->IsEventOpen() || state < Week::kStateLoggedIn) {
        return;
    }
    const std::shared_ptr<KQEventUserData> player = EventPlayer();
    if (player && player->GetLevelData(kFirstEventLevel)) {
        m_bCanPlayLevel = true;
    } else if (player) {
        // The permission stays false in this pass. The call is repeated on each update until the
        // first level's record exists, and that update grants play.
        week->GetUserScore(player);
    }
}

void KQEventMapUILayer::updateOnUserDataChanged() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQUserData> user = runtime ? runtime->GetUserData() : nullptr;
    if (!user) {
        return;
    }
    m_pItemLabel2->setString(NumberWithThousandSep(user->GetFruitCount()));
    m_pItemLabel3->setString(NumberWithThousandSep(user->GetCrystalCount()));
}

// The counter rises on every call, even without a mail manager. Null entries are skipped: of three
// items, one null and one consumed, the badge shows 1. At 0 the badge is hidden.
void KQEventMapUILayer::UpdateMail() {
    ++m_iMailUpdates;
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQMailManager> mails = runtime ? runtime->GetMailManager() : nullptr;
    int32_t unread = 0;
    if (mails) {
        for (const std::shared_ptr<KQMailItem>& mail : mails->GetItems()) {
            unread += mail && !mail->m_bConsumed ? 1 : 0;
        }
    }
    KQSetVisible(m_pMailNumNode, unread > 0);
    if (m_pMailNumLabel) {
        m_pMailNumLabel->setString(ConvertToStr(unread));
    }
}

void KQEventMapUILayer::onBackToWorld(engine::Node* sender) {
    if (!CanOperate(false)) {
        return;
    }
    OnButtonClick(sender);
    KQViewManagerImpl::GetInstance()->ExitWeekEvent();
}

void KQEventMapUILayer::onAddItem(engine::Node* sender) {
    if (!CanOperate(false) || !sender) {
        return;
    }
    OnButtonClick(sender);
    const std::shared_ptr<KQViewManagerImpl> view = KQViewManagerImpl::GetInstance();
    // The button's tag from the layout picks the shop: 0 lives, 1 fruit, 2 crystals. Any other tag
    // opens nothing.
    switch (sender->tag()) {
        case 0:
            view->ShowBuyLifeLayer();
            break;
        case 1:
            view->ShowBuyFruitLayer();
            break;
        case 2:
            view->ShowBuyCrystalLayer(kCrystalStoreOrigin);
            break;
        default:
            break;
    }
}

// The dialog is loaded with this layer's parent, not the layer itself, and then pushed on the
// scene. With no current scene or a failed load, nothing is pushed.
void KQEventMapUILayer::PushUnderParent(const char* file) {
    GameBaseScene* scene = CurrentScene();
    if (KQCCBDialog* dialog = scene ? scene->loadFromFile(file, parent()) : nullptr) {
        scene->pushDialog(dialog);
    }
}

void KQEventMapUILayer::onMail(engine::Node* sender) {
    if (!CanOperate(false)) {
        return;
    }
    OnButtonClick(sender);
    PushUnderParent("Mail.ccbi");
}

void KQEventMapUILayer::onRankList(engine::Node* sender) {
    if (!CanOperate(false)) {
        return;
    }
    OnButtonClick(sender);
    PushUnderParent("EventRank.ccbi");
}

void KQEventMapUILayer::onRetry(engine::Node* sender) {
    if (!CanOperate(false)) {
        return;
    }
    OnButtonClick(sender);
    const std::shared_ptr<Week> week = KQRuntimeWeekEvent();
    const std::shared_ptr<KQEventUserData> player = EventPlayer();
    if (!week || !player) {
        return;
    }
    // Repeats the step that failed: login, event description or level upload. The state is read at
    // the press, so if the work has moved on since the button appeared, the default case leaves it
    // alone.
    switch (week->GetState()) {
        case Week::kStateNotLoggedIn:
            week->Login(player);
            break;
        case Week::kStateDescFailed:
            week->CheckNewEvent();
            break;
        case Week::kStateUploadFailed:
            week->UploadLevel(player);
            break;
        default:
            break;
    }
}

// Leaves like onBackToWorld but without the button click, as there is no sender. It is ignored
// while an intro is showing.
void KQEventMapUILayer::onBackKey() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQIntroManager> intro = runtime ? runtime->GetIntroManager() : nullptr;
    if ((intro && intro->IsIntroShowed()) || !CanOperate(false)) {
        return;
    }
    KQViewManagerImpl::GetInstance()->ExitWeekEvent();
}
