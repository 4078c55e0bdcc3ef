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

constexpr const char* kUpdateSchedule = "KQEventRankLayer::Update";
constexpr int32_t kTopTab = 0;
constexpr int32_t kFriendTab = 1;
constexpr int32_t kScoreUnit = 1000;

int64_t g_iRefreshStamp = 0;

std::shared_ptr<KQSocialUser> CurrentUser() {
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    return social ? social->GetCurrentUser() : nullptr;
}

std::shared_ptr<KQUserData> Player() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    return runtime ? runtime->GetUserData() : nullptr;
}

}  // namespace

KQEventRankLayer::KQEventRankLayer() {
    m_bRemoveOnDisappear = true;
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
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    if (name == "m_pTopButton" || name == "m_pFriendButton") {
        (name == "m_pTopButton" ? m_pTopButton : m_pFriendButton) =
            dynamic_cast<engine::Button*>(node);
        return true;
    }
    const std::pair<const char*, KQLabel**> labels[] = {
        {"m_pScoreLabel", &m_pScoreLabel},
        {"m_pRankLabel", &m_pRankLabel},
        {"m_pTitleLabel", &m_pTitleLabel},
        {"m_pMoongrass", &m_pMoongrass},
    };
    for (const auto& [member, slot] : labels) {
        if (name == member) {
            *slot = KQLabel::CreateMember(this, node, name);
            return true;
        }
    }
    return KQBindNodeSlot(
        name, node,
        {{"m_pScroll", &m_pScroll}, {"m_pArrowUp", &m_pArrowUp}, {"m_pArrowDown", &m_pArrowDown}});
}

void KQEventRankLayer::AfterCreate() {
    KQRequireMember(m_pScroll, "m_pScroll");
    KQRequireMember(m_pScoreLabel, "m_pScoreLabel");
    KQRequireMember(m_pRankLabel, "m_pRankLabel");
    KQRequireMember(m_pTopButton, "m_pTopButton");
    KQRequireMember(m_pFriendButton, "m_pFriendButton");
    KQRequireMember(m_pArrowUp, "m_pArrowUp");
    KQRequireMember(m_pArrowDown, "m_pArrowDown");
    KQRequireMember(m_pTitleLabel, "m_pTitleLabel");
    m_kRows.Attach(m_pScroll);
    schedule(
        kUpdateSchedule, [this](float) { UpdateUI(); }, 1.0f);
    setKeypadEnabled(true);
}

void KQEventRankLayer::OnLoad() {
    const std::shared_ptr<KQWeekEventLogicImpl> week = KQRuntimeWeekEvent();
    if (week && KQEventRefreshDue(g_iRefreshStamp, week->GetSelfRank())) {
        week->RefreshWorldRecord();
        if (CurrentUser()) {
            week->RefreshFriendRecord();
        }
    }
    const int32_t change = week ? week->GetRankChange() : 0;
    m_pArrowUp->setVisible(change == 1);
    m_pArrowDown->setVisible(change == -1);
    m_pTopButton->setVisible(true);
    m_pFriendButton->setVisible(true);
}

void KQEventRankLayer::OnPushStack() {
    SelectTab(kTopTab);
}

void KQEventRankLayer::OnResumeTop() {
    const bool top = m_kRows.GetTab() == kTopTab;
    m_pTopButton->setEnabled(!top);
    m_pFriendButton->setEnabled(top);
}

void KQEventRankLayer::SelectTab(int32_t tab) {
    m_kRows.SelectTab(tab);
    OnResumeTop();
    UpdateUI();
}

void KQEventRankLayer::UpdateUI() {
    const std::shared_ptr<KQWeekEventLogicImpl> week = KQRuntimeWeekEvent();
    const std::shared_ptr<KQUserData> player = Player();
    if (!week || !player) {
        return;
    }
    const bool open = week->IsEventOpen();
    m_pTitleLabel->setString(
        open ? FillPlaceholders(STR("Ends in %s"), {SecondsToLocalString(week->GetEventSeconds())})
             : STR("Last Event"));
    m_pRankLabel->setString(KQEventRankText(week->GetSelfRank()));
    for (int32_t kind = 0; kind < 3; ++kind) {
        GetNodeHelper().SetLabelText("Medal" + ConvertToStr(kind + 1),
                                     ConvertToStr(player->GetMedalNum(kind)));
    }
    if (m_pMoongrass) {
        m_pMoongrass->setString(ConvertToStr(player->GetMoongrassCount()));
    }
    const int32_t total =
        open && week->IsLogin() ? week->GetTotalScore() : player->GetWeekEventLastScore();
    m_pScoreLabel->setString(NumberWithThousandSep(total * kScoreUnit));

    const bool world = m_kRows.GetTab() == kTopTab;
    const KQWeekEventUserRecords& records =
        world ? week->GetWorldRecords() : week->GetFriendRecords();
    std::vector<const KQWEEK_FRIEND_GAME_DATA*> list = records.GetDataByProgress();
    std::sort(list.begin(), list.end(),
              [](const KQWEEK_FRIEND_GAME_DATA* a, const KQWEEK_FRIEND_GAME_DATA* b) {
                  return a->m_iScore > b->m_iScore;
              });
    const std::shared_ptr<KQSocialUser> user = CurrentUser();
    const std::string myId = user ? user->GetUserID() : std::string();
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    KQPendingFrames strangers;
    m_kRows.Grow(
        records.GetVersion(), list.size(), week->HasNoFurtherWorldPage(),
        [&week] { week->UpdateWorldRecord(); },
        [&](KQCCBAnimNode* row, std::size_t index) {
            const KQWEEK_FRIEND_GAME_DATA& record = *list[index];
            const int32_t rank = static_cast<int32_t>(index) + 1;
            KQFetchStrangerName(row, record.m_strSocialId);
            TrySetFriendFrame(record.m_strSocialId, row, strangers);
            KQFetchStrangerPhoto(
                dynamic_cast<engine::Sprite*>(row->GetNodeHelper().TryGetVar("Photo")),
                record.m_strSocialId);
            if (runtime) {
                row->TrySetLabelText("Level",
                                     runtime->GetLevelShowNameByLevelId(record.m_iCurrentLevel));
            }
            row->TrySetLabelText("Rank", FillPlaceholders(STR("%d"), {ConvertToStr(rank)}));
            row->TrySetLabelText("Score", NumberWithThousandSep(record.m_iScore * kScoreUnit));
            for (std::size_t kind = 0; kind < record.m_aMedals.size(); ++kind) {
                row->TrySetLabelText("Medal" + ConvertToStr(static_cast<int>(kind) + 1),
                                     ConvertToStr(record.m_aMedals[kind]));
            }
            KQShowPart(row, "Me", !myId.empty() && record.m_strSocialId == myId);
            KQShowPart(row, "H1", rank == 1);
            KQShowPart(row, "H2", rank == 2);
            KQShowPart(row, "H3", rank == 3);
        });
    TrySetStrangersFrame(strangers);
}

void KQEventRankLayer::onTopRank(engine::Node*) {
    if (CanOperate(true)) {
        SelectTab(kTopTab);
    }
}

void KQEventRankLayer::onFriendRank(engine::Node*) {
    if (CanOperate(true) && CurrentUser()) {
        SelectTab(kFriendTab);
    }
}

void KQEventRankLayer::onRule(engine::Node* sender) {
    if (KQPress(*this, sender)) {
        KQMessageBox::ShowCustom(kRulesFile, nullptr, nullptr);
    }
}

void KQEventRankLayer::onClose(engine::Node* sender) {
    if (!KQCloseTopDialog(*this, sender)) {
        return;
    }
    const bool top = m_kRows.GetTab() == kTopTab;
    m_pTopButton->setVisible(top);
    m_pFriendButton->setVisible(!top);
}
