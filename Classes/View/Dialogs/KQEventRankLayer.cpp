/*
 * Shows the weekly event's scores on top of the shared rank dialog. OnLoad refreshes the lists if
 * due and sets the rank arrows; from then on UpdateUI redraws the header, medals and score, sorts
 * the selected tab's records and hands them to GrowRows. The tab handlers merely pick the list,
 * and SelectTab triggers the redraw.
 */
#include "Classes/View/Dialogs/KQEventRankLayer.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/Localization/KQNumberFormat.h"
#include "Classes/Base/Localization/KQTimeFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Economy/Events/KQWeekEventLogicImpl.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialUser.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Dialogs/KQEventDialogSteps.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQMessageBox.h"
#include "Classes/View/Framework/KQSocialPictures.h"
#include "engine/nodes/Sprite.h"
#include "engine/widgets/Button.h"

namespace {

// Scores are held in thousands: a total of 12 is shown as 12000.
constexpr int32_t kScoreUnit = 1000;

// Kept outside the dialog so that the refresh rule spans separate openings: a new instance goes on
// from the stamp the last one left.
int64_t g_iRefreshStamp = 0;

std::shared_ptr<KQUserData> Player() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    return runtime ? runtime->GetUserData() : nullptr;
}

}  // namespace

KQEventRankLayer::KQEventRankLayer() : KQEventRankDialog(kRowFile) {
    SetMenuSelector("onClose", &KQEventRankLayer::onClose);
    SetControlSelector("onFriendRank", &KQEventRankLayer::onFriendRank);
    SetControlSelector("onTopRank", &KQEventRankLayer::onTopRank);
    SetControlSelector("onRule", &KQEventRankLayer::onRule);
}

void KQEventRankLayer::ResetRefreshStamp() {
    g_iRefreshStamp = 0;
}

bool KQEventRankLayer::bindMember(engine::Object* target, const std::string& name,
                                  engine::Node* node) {
    // The base goes first: it also passes the node on to KQCCBDialog. Its false may mean a foreign
    // target as well as an unknown name, hence the second target check.
    if (KQEventRankDialog::bindMember(target, name, node)) {
        return true;
    }
    if (target != this) {
        return false;
    }
    if (name == "m_pScoreLabel" || name == "m_pMoongrass") {
        (name == "m_pScoreLabel" ? m_pScoreLabel : m_pMoongrass) =
            KQLabel::CreateMember(this, node, name);
        return true;
    }
    return KQBindNodeSlot(name, node,
                          {{"m_pArrowUp", &m_pArrowUp}, {"m_pArrowDown", &m_pArrowDown}});
}

void KQEventRankLayer::AfterCreate() {
    // These checks precede SetUpList, which starts the tick whose UpdateUI uses the score label.
    // m_pMoongrass is left out because UpdateUI tests it before use.
    KQRequireMember(m_pScoreLabel, "m_pScoreLabel");
    KQRequireMember(m_pArrowUp, "m_pArrowUp");
    KQRequireMember(m_pArrowDown, "m_pArrowDown");
    SetUpList();
}

void KQEventRankLayer::OnLoad() {
    const std::shared_ptr<KQWeekEventLogicImpl> week = KQRuntimeWeekEvent();
    if (week) {
        RefreshListsIfDue(*week, g_iRefreshStamp);
    }
    // Only 1 and -1 show an arrow; any other change, or having no event logic, gives neither.
    const int32_t change = week ? week->GetRankChange() : 0;
    m_pArrowUp->setVisible(change == 1);
    m_pArrowDown->setVisible(change == -1);
    ShowBothTabs();
}

void KQEventRankLayer::UpdateUI() {
    const std::shared_ptr<KQWeekEventLogicImpl> week = KQRuntimeWeekEvent();
    const std::shared_ptr<KQUserData> player = Player();
    // With either one absent the dialog keeps what it last showed, and the next tick tries again.
    if (!week || !player) {
        return;
    }
    ShowHeader(*week);
    // Medal kinds count from 0 and the labels from 1, so kind 0 goes to "Medal1" and kind 2 to
    // "Medal3".
    for (int32_t kind = 0; kind < 3; ++kind) {
        GetNodeHelper().SetLabelText("Medal" + ConvertToStr(kind + 1),
                                     ConvertToStr(player->GetMedalNum(kind)));
    }
    if (m_pMoongrass) {
        m_pMoongrass->setString(ConvertToStr(player->GetMoongrassCount()));
    }
    // The running total counts only while the event is open and the player is logged in to it; in
    // the other cases the stored last score stands in.
    const int32_t total = week->IsEventOpen() && week->IsLogin() ? week->GetTotalScore()
                                                                 : player->GetWeekEventLastScore();
    m_pScoreLabel->setString(NumberWithThousandSep(total * kScoreUnit));

    const bool world = m_kRows.GetTab() == kTopTab;
    const KQWeekEventUserRecords& records =
        world ? week->GetWorldRecords() : week->GetFriendRecords();
    // Sorting moves pointers in this local vector, so the stored records keep their own order.
    // Equal scores may come out in either order, as std::sort is not stable.
    std::vector<const KQWEEK_FRIEND_GAME_DATA*> list = records.GetDataByProgress();
    std::sort(list.begin(), list.end(),
              [](const KQWEEK_FRIEND_GAME_DATA* a, const KQWEEK_FRIEND_GAME_DATA* b) {
                  return a->m_iScore > b->m_iScore;
              });
    // The world list's page state is passed for both tabs, which is harmless for friends because
    // Grow asks for pages on the top tab alone. The lambdas hold references to locals, which works
    // as Grow calls them before it returns.
    GrowRows(
        records.GetVersion(), list.size(), week->HasNoFurtherWorldPage(),
        [&week] { week->UpdateWorldRecord(); },
        [&list](std::size_t index) { return list[index]->m_strSocialId; },
        [&list](KQCCBAnimNode* row, std::size_t index) { KQFillWeekRecord(row, *list[index]); });
}

void KQEventRankLayer::onTopRank(engine::Node*) {
    if (CanOperate(true)) {
        SelectTab(kTopTab);
    }
}

void KQEventRankLayer::onFriendRank(engine::Node*) {
    // The friends' tab needs a social user; without one the press changes nothing.
    if (CanOperate(true) && CurrentUser()) {
        SelectTab(kFriendTab);
    }
}

void KQEventRankLayer::onRule(engine::Node* sender) {
    if (KQPress(*this, sender)) {
        KQMessageBox::ShowCustom(kRulesFile, nullptr, nullptr);
    }
}
