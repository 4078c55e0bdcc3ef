/*
 * Presents the weekly event before play: a count-down, a top three and one of three panels chosen
 * by login and event state. OnLoad puts guest rows in place, then UpdateUI, repeated by a
 * one-second tick, picks the panel and lets UpdatePlayer swap in real players once the world list
 * has some. m_bTopThreeShown stops that filling when it is done. The buttons close the dialog or
 * lead on to the event map, the social login or the rank list.
 */
#include "Classes/View/Dialogs/KQEventWelcomeLayer.h"

#include <memory>
#include <vector>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/Localization/KQNumberFormat.h"
#include "Classes/Base/Localization/KQTimeFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Economy/Events/KQWeekEventLogicImpl.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialUser.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Dialogs/KQEventDialogSteps.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQSocialPictures.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "engine/nodes/Sprite.h"

namespace {

constexpr const char* kUpdateSchedule = "KQEventWelcomeLayer::Update";
// Indexed by row in UpdateGuest, so it needs an entry for each of the kKQTopThreeRows rows, best
// first.
constexpr int32_t kGuestScores[] = {3000, 2000, 1000};
constexpr int32_t kFirstEventLevel = 10001;

// Gives an empty name while no runtime exists, which leaves the guest rows without a level text.
std::string LevelName(int32_t levelId) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    return runtime ? runtime->GetLevelShowNameByLevelId(levelId) : std::string();
}

}  // namespace

KQEventWelcomeLayer::KQEventWelcomeLayer() {
    m_bRemoveOnDisappear = true;
    SetMenuSelector("onClose", &KQEventWelcomeLayer::onClose);
    SetControlSelector("onPlay", &KQEventWelcomeLayer::onPlay);
    SetControlSelector("onConnect", &KQEventWelcomeLayer::onConnect);
    SetControlSelector("onRank", &KQEventWelcomeLayer::onRank);
}

bool KQEventWelcomeLayer::bindMember(engine::Object* target, const std::string& name,
                                     engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    if (name == "m_pTitleLabel") {
        m_pTitleLabel = KQLabel::CreateMember(this, node, name);
        return true;
    }
    if (KQBindTopThreeRow(name, node, m_aRankItems)) {
        return true;
    }
    return KQBindNodeSlot(name, node,
                          {{"m_pLoginNode", &m_pLoginNode},
                           {"m_pLogoutNode", &m_pLogoutNode},
                           {"m_pLastEventNode", &m_pLastEventNode}});
}

// OnLoad and the tick use these nodes untested, so a missing one has to be caught here, before the
// schedule starts.
void KQEventWelcomeLayer::AfterCreate() {
    KQRequireMember(m_pLoginNode, "m_pLoginNode");
    KQRequireMember(m_pLogoutNode, "m_pLogoutNode");
    KQRequireMember(m_pLastEventNode, "m_pLastEventNode");
    for (int row = 0; row < kKQTopThreeRows; ++row) {
        KQRequireMember(m_aRankItems[row], "m_pRankItem" + ConvertToStr(row + 1));
    }
    KQRequireMember(m_pTitleLabel, "m_pTitleLabel");
    schedule(
        kUpdateSchedule, [this](float) { UpdateUI(); }, 1.0f);
    setKeypadEnabled(true);
}

void KQEventWelcomeLayer::OnLoad() {
    for (KQCCBAnimNode* row : m_aRankItems) {
        row->setVisible(false);
    }
    // Clearing the flag lets a reload fill the top three again. Guest rows go in before UpdateUI,
    // because the other order would write them over real players.
    m_bTopThreeShown = false;
    UpdateGuest();
    UpdateUI();
}

// Exactly one of the three panels is visible after either branch. For a socially connected player
// in an open event, the event login decides between the login panel and the last-event panel;
// without the social login, an open event shows the logout panel and a closed one the last-event
// panel.
void KQEventWelcomeLayer::UpdateUI() {
    const std::shared_ptr<KQWeekEventLogicImpl> week = KQRuntimeWeekEvent();
    if (!week) {
        return;
    }
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    const bool social1 = social && social->GetLoginState() == KQSocialManager::kLoginStateLoggedIn;
    const bool open = week->IsEventOpen();
    const bool logged = week->IsLogin();
    if (social1) {
        m_pLogoutNode->setVisible(false);
        m_pLastEventNode->setVisible(!open || !logged);
        m_pLoginNode->setVisible(open && logged);
    } else {
        m_pLastEventNode->setVisible(!open);
        m_pLogoutNode->setVisible(open);
        m_pLoginNode->setVisible(false);
    }
    m_pTitleLabel->setString(
        logged
            ? FillPlaceholders(STR("Ends in %s"), {SecondsToLocalString(week->GetEventSeconds())})
            : FillPlaceholders(STR("Starts in %s"),
                               {SecondsToLocalString(week->GetEventStartSeconds())}));
    UpdatePlayer();
}

// Uses the event logic without a null check, relying on UpdateUI having made it just before the
// call.
void KQEventWelcomeLayer::UpdatePlayer() {
    const std::shared_ptr<KQWeekEventLogicImpl> week = KQRuntimeWeekEvent();
    const std::vector<const KQWEEK_FRIEND_GAME_DATA*> list =
        week->GetWorldRecords().GetDataByProgress();
    const bool complete = week->HasNoFurtherWorldPage();
    // Repeated on each tick until three players are there or no page is left: two players with
    // more pages to come ask again, two on a finished list do not.
    if (list.size() < kKQTopThreeRows && !complete) {
        week->UpdateWorldRecord();
    }
    // An empty list leaves the guest rows standing; a finished top three stays as it is until the
    // next load.
    if (list.empty() || m_bTopThreeShown) {
        return;
    }
    // A false result keeps the flag down, so the next tick fills the rows again from the list as
    // it is then.
    m_bTopThreeShown = KQFillTopThree(
        m_aRankItems, list.size(), complete,
        [&list](std::size_t index) { return list[index]->m_strSocialId; },
        [&list](KQCCBAnimNode* row, std::size_t index) { KQFillWeekRecord(row, *list[index]); });
}

// Makes placeholder players: the first gets 3000, the last 1000, all on the same level and with no
// medals.
void KQEventWelcomeLayer::UpdateGuest() {
    const std::string level = LevelName(kFirstEventLevel);
    for (int index = 0; index < kKQTopThreeRows; ++index) {
        KQCCBAnimNode* row = m_aRankItems[index];
        KQFillGuestRow(row, index, kGuestScores[index]);
        row->TrySetLabelText("Level", level);
        for (const char* medal : {"Medal1", "Medal2", "Medal3"}) {
            row->TrySetLabelText(medal, "0");
        }
    }
}

void KQEventWelcomeLayer::onPlay(engine::Node* sender) {
    // Holds a reference so that closing cannot destroy the dialog while its handler is still
    // running.
    const engine::Rc<KQEventWelcomeLayer> keep(this);
    if (!KQCloseTopDialog(*this, sender)) {
        return;
    }
    const std::shared_ptr<KQWeekEventLogicImpl> week = KQRuntimeWeekEvent();
    // Tested at the press, since the event may have ended while the dialog was open; the dialog
    // then just closes.
    if (week && week->IsEventOpen()) {
        KQViewManagerImpl::GetInstance()->EnterWeekEvent();
    }
}

void KQEventWelcomeLayer::onConnect(engine::Node* sender) {
    const engine::Rc<KQEventWelcomeLayer> keep(this);
    // The social login starts only after an accepted close, so a refused press has no effect
    // beyond this dialog.
    if (KQCloseTopDialog(*this, sender)) {
        KQViewManagerImpl::GetInstance()->LoginSocial();
    }
}

void KQEventWelcomeLayer::onRank(engine::Node* sender) {
    KQOpenEventRankList(*this, sender, "EventRank.ccbi");
}

void KQEventWelcomeLayer::onClose(engine::Node* sender) {
    KQCloseTopDialog(*this, sender);
}
