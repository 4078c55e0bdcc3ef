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

constexpr const char* kUpdateSchedule = "KQBalloonRankLayer::Update";
constexpr const char* kTopSelected = "ui/Weekend/buttontopplayers.png";
constexpr const char* kFriendsSelected = "ui/Weekend/buttonfriends.png";
constexpr const char* kUnselected = "back4.png";
constexpr int32_t kTopTab = 0;
constexpr int32_t kFriendTab = 1;
constexpr std::size_t kRankBrackets = 5;

int64_t g_iRefreshStamp = 0;

std::shared_ptr<KQSocialUser> CurrentUser() {
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    return social ? social->GetCurrentUser() : nullptr;
}

}  // namespace

KQBalloonRankLayer::KQBalloonRankLayer() {
    m_bRemoveOnDisappear = true;
    SetMenuSelector("onClose", &KQBalloonRankLayer::onClose);
    SetControlSelector("onFriendRank", &KQBalloonRankLayer::onFriendRank);
    SetControlSelector("onTopRank", &KQBalloonRankLayer::onTopRank);
    SetControlSelector("onRule", &KQBalloonRankLayer::onRule);
}

void KQBalloonRankLayer::ResetRefreshStamp() {
    g_iRefreshStamp = 0;
}

bool KQBalloonRankLayer::bindMember(engine::Object* target, const std::string& name,
                                    engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    if (name == "m_pTopButton" || name == "m_pFriendButton") {
        (name == "m_pTopButton" ? m_pTopButton : m_pFriendButton) =
            dynamic_cast<engine::Button*>(node);
        return true;
    }
    if (name == "m_pRankLabel" || name == "m_pTitleLabel") {
        (name == "m_pRankLabel" ? m_pRankLabel : m_pTitleLabel) =
            KQLabel::CreateMember(this, node, name);
        return true;
    }
    return KQBindNodeSlot(name, node, {{"m_pScroll", &m_pScroll}});
}

void KQBalloonRankLayer::AfterCreate() {
    KQRequireMember(m_pScroll, "m_pScroll");
    KQRequireMember(m_pTopButton, "m_pTopButton");
    KQRequireMember(m_pFriendButton, "m_pFriendButton");
    KQRequireMember(m_pRankLabel, "m_pRankLabel");
    KQRequireMember(m_pTitleLabel, "m_pTitleLabel");
    m_kRows.Attach(m_pScroll);
    schedule(
        kUpdateSchedule, [this](float) { UpdateUI(); }, 1.0f);
    setKeypadEnabled(true);
}

void KQBalloonRankLayer::OnLoad() {
    const std::shared_ptr<KQBalloonEventLogicImpl> balloon = KQRuntimeBalloonEvent();
    if (balloon && KQEventRefreshDue(g_iRefreshStamp, balloon->GetSelfRank())) {
        balloon->RefreshWorldRecord();
        if (CurrentUser()) {
            balloon->RefreshFriendRecord();
        }
    }
    m_pTopButton->setVisible(true);
    m_pFriendButton->setVisible(true);
}

void KQBalloonRankLayer::OnPushStack() {
    SelectTab(kTopTab);
}

void KQBalloonRankLayer::OnResumeTop() {
    const bool top = m_kRows.GetTab() == kTopTab;
    m_pTopButton->setEnabled(!top);
    m_pFriendButton->setEnabled(top);
    m_pTopButton->setBackgroundImageForState(top ? kTopSelected : kUnselected,
                                             engine::Button::kDisabled);
    m_pFriendButton->setBackgroundImageForState(top ? kUnselected : kFriendsSelected,
                                                engine::Button::kDisabled);
}

void KQBalloonRankLayer::SelectTab(int32_t tab) {
    m_kRows.SelectTab(tab);
    OnResumeTop();
    UpdateUI();
}

void KQBalloonRankLayer::UpdateUI() {
    const std::shared_ptr<KQBalloonEventLogicImpl> balloon = KQRuntimeBalloonEvent();
    if (!balloon) {
        return;
    }
    m_pTitleLabel->setString(
        balloon->IsEventOpen()
            ? FillPlaceholders(STR("Ends in %s"),
                               {SecondsToLocalString(balloon->GetEventSeconds())})
            : STR("Last Event"));
    m_pRankLabel->setString(KQEventRankText(balloon->GetSelfRank()));
    const std::shared_ptr<KQSocialUser> user = CurrentUser();
    if (!user) {
        return;
    }
    const bool world = m_kRows.GetTab() == kTopTab;
    const KQBalloonEventUserRecord& records =
        world ? balloon->GetWorldRecords() : balloon->GetFriendRecords();
    const std::vector<const KQBALLOON_FRIEND_GAME_DATA*> list = records.GetDataByProgress();
    const std::string myId = user->GetUserID();
    KQPendingFrames strangers;
    m_kRows.Grow(
        records.GetVersion(), list.size(), balloon->HasNoFurtherWorldPage(),
        [&balloon] { balloon->UpdateWorldRecord(); },
        [&](KQCCBAnimNode* row, std::size_t index) {
            const KQBALLOON_FRIEND_GAME_DATA& record = *list[index];
            const int32_t rank = static_cast<int32_t>(index) + 1;
            KQFetchStrangerName(row, record.m_strSocialId);
            TrySetFriendFrame(record.m_strSocialId, row, strangers);
            KQFetchStrangerPhoto(
                dynamic_cast<engine::Sprite*>(row->GetNodeHelper().TryGetVar("Photo")),
                record.m_strSocialId);
            row->TrySetLabelText("Rank", FillPlaceholders(STR("%d"), {ConvertToStr(rank)}));
            row->TrySetLabelText("Score", NumberWithThousandSep(record.m_iScore));
            KQShowPart(row, "Me", record.m_strSocialId == myId);
            KQShowPart(row, "H1", rank == 1);
            KQShowPart(row, "H2", rank == 2);
            KQShowPart(row, "H3", rank == 3);
        });
    TrySetStrangersFrame(strangers);
}

void KQBalloonRankLayer::onTopRank(engine::Node* sender) {
    if (KQPress(*this, sender)) {
        SelectTab(kTopTab);
    }
}

void KQBalloonRankLayer::onFriendRank(engine::Node* sender) {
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
    if (!box || crystals.size() < kRankBrackets) {
        return;
    }
    for (std::size_t at = 0; at < kRankBrackets; ++at) {
        box->GetNodeHelper().SetLabelText("m_pRewardLabel" + ConvertToStr(static_cast<int>(at) + 1),
                                          NumberWithThousandSep(crystals[at]));
    }
}

void KQBalloonRankLayer::onClose(engine::Node* sender) {
    if (!KQCloseTopDialog(*this, sender)) {
        return;
    }
    const bool top = m_kRows.GetTab() == kTopTab;
    m_pTopButton->setVisible(top);
    m_pFriendButton->setVisible(!top);
}
