/*
 * Shows the balloon logic's world and friend records as two tabs of ranked rows, on top of the
 * shared steps of KQEventRankDialog. A load asks for a refresh when one is due and then shows the
 * tabs. UpdateUI takes the records of the selected tab and passes them to GrowRows with callbacks
 * for the next page, a row's social id and its score. The tab buttons just change the selection,
 * so the list follows from the base's tab state. Each method fetches the logic afresh and copes
 * with its absence.
 */
#include "Classes/View/Dialogs/KQBalloonRankLayer.h"

#include <memory>
#include <vector>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/Localization/KQNumberFormat.h"
#include "Classes/Base/Localization/KQTimeFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Economy/Events/KQBalloonEventLogicImpl.h"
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

constexpr const char* kTopSelected = "ui/Weekend/buttontopplayers.png";
constexpr const char* kFriendsSelected = "ui/Weekend/buttonfriends.png";
constexpr const char* kUnselected = "back4.png";
constexpr std::size_t kRankBrackets = 5;

// Kept outside the dialog so that the time of a refresh survives closing and reopening; a member
// would start at 0 with each new dialog.
int64_t g_iRefreshStamp = 0;

}  // namespace

KQBalloonRankLayer::KQBalloonRankLayer() : KQEventRankDialog(kRowFile) {
    SetMenuSelector("onClose", &KQBalloonRankLayer::onClose);
    SetControlSelector("onFriendRank", &KQBalloonRankLayer::onFriendRank);
    SetControlSelector("onTopRank", &KQBalloonRankLayer::onTopRank);
    SetControlSelector("onRule", &KQBalloonRankLayer::onRule);
}

void KQBalloonRankLayer::ResetRefreshStamp() {
    g_iRefreshStamp = 0;
}

void KQBalloonRankLayer::OnLoad() {
    const std::shared_ptr<KQBalloonEventLogicImpl> balloon = KQRuntimeBalloonEvent();
    if (balloon) {
        RefreshListsIfDue(*balloon, g_iRefreshStamp);
    }
    ShowBothTabs();
}

void KQBalloonRankLayer::OnResumeTop() {
    KQEventRankDialog::OnResumeTop();
    const bool top = m_kRows.GetTab() == kTopTab;
    // These pictures belong to the disabled state alone. With the friend tab selected, the top
    // button gets the plain picture and the friend button its highlighted one.
    m_pTopButton->setBackgroundImageForState(top ? kTopSelected : kUnselected,
                                             engine::Button::kDisabled);
    m_pFriendButton->setBackgroundImageForState(top ? kUnselected : kFriendsSelected,
                                                engine::Button::kDisabled);
}

void KQBalloonRankLayer::UpdateUI() {
    const std::shared_ptr<KQBalloonEventLogicImpl> balloon = KQRuntimeBalloonEvent();
    if (!balloon) {
        return;
    }
    // The header comes before the user check, so it is updated even when nobody is logged in and
    // the rows are left alone.
    ShowHeader(*balloon);
    if (!CurrentUser()) {
        return;
    }
    const bool world = m_kRows.GetTab() == kTopTab;
    const KQBalloonEventUserRecord& records =
        world ? balloon->GetWorldRecords() : balloon->GetFriendRecords();
    // The callbacks below borrow this local list and the local logic pointer by reference. They
    // hold good during this call alone and must not be stored for a later one.
    const std::vector<const KQBALLOON_FRIEND_GAME_DATA*> list = records.GetDataByProgress();
    GrowRows(
        records.GetVersion(), list.size(), balloon->HasNoFurtherWorldPage(),
        [&balloon] { balloon->UpdateWorldRecord(); },
        [&list](std::size_t index) { return list[index]->m_strSocialId; },
        [&list](KQCCBAnimNode* row, std::size_t index) {
            row->TrySetLabelText("Score", NumberWithThousandSep(list[index]->m_iScore));
        });
}

void KQBalloonRankLayer::onTopRank(engine::Node* sender) {
    if (KQPress(*this, sender)) {
        SelectTab(kTopTab);
    }
}

void KQBalloonRankLayer::onFriendRank(engine::Node* sender) {
    // The user is tested before KQPress, so a press without a login has no effect here at all.
    if (CurrentUser() && KQPress(*this, sender)) {
        SelectTab(kFriendTab);
    }
}

void KQBalloonRankLayer::onRule(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    KQMessageBox* box = KQMessageBox::ShowCustom(kRulesFile, nullptr, nullptr);
    const std::shared_ptr<KQBalloonEventLogicImpl> balloon = KQRuntimeBalloonEvent();
    const std::vector<int32_t> crystals =
        balloon ? balloon->GetRankRewardCrystal() : std::vector<int32_t>();
    // The box is already open by now, so the rules can be read without a running event. With fewer
    // than five amounts no label is filled, rather than some of them.
    if (!box || crystals.size() < kRankBrackets) {
        return;
    }
    for (std::size_t at = 0; at < kRankBrackets; ++at) {
        // Labels count from 1 and amounts from 0: crystals[0] goes to "m_pRewardLabel1" and
        // crystals[4] to "m_pRewardLabel5".
        box->GetNodeHelper().SetLabelText("m_pRewardLabel" + ConvertToStr(static_cast<int>(at) + 1),
                                          NumberWithThousandSep(crystals[at]));
    }
}
