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
constexpr const char* kGuestNames[] = {"Hippo", "Mushroom", "Gorilla"};
constexpr int32_t kGuestScores[] = {3000, 2000, 1000};
constexpr const char* kHeads[] = {"H1", "H2", "H3"};
constexpr int kRows = 3;
constexpr int32_t kFirstEventLevel = 10001;
constexpr int32_t kScoreUnit = 1000;

void ShowHeads(KQCCBAnimNode* row, int index) {
    for (int head = 0; head < kRows; ++head) {
        KQShowPart(row, kHeads[head], head == index);
    }
}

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
    for (int row = 0; row < kRows; ++row) {
        if (name == "m_pRankItem" + ConvertToStr(row + 1)) {
            m_aRankItems[row] = dynamic_cast<KQCCBAnimNode*>(node);
            return true;
        }
    }
    return KQBindNodeSlot(name, node,
                          {{"m_pLoginNode", &m_pLoginNode},
                           {"m_pLogoutNode", &m_pLogoutNode},
                           {"m_pLastEventNode", &m_pLastEventNode}});
}

void KQEventWelcomeLayer::AfterCreate() {
    KQRequireMember(m_pLoginNode, "m_pLoginNode");
    KQRequireMember(m_pLogoutNode, "m_pLogoutNode");
    KQRequireMember(m_pLastEventNode, "m_pLastEventNode");
    for (int row = 0; row < kRows; ++row) {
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
    m_bTopThreeShown = false;
    UpdateGuest();
    UpdateUI();
}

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

void KQEventWelcomeLayer::UpdatePlayer() {
    const std::shared_ptr<KQWeekEventLogicImpl> week = KQRuntimeWeekEvent();
    const std::vector<const KQWEEK_FRIEND_GAME_DATA*> list =
        week->GetWorldRecords().GetDataByProgress();
    const bool complete = week->HasNoFurtherWorldPage();
    if (list.size() < kRows && !complete) {
        week->UpdateWorldRecord();
    }
    if (list.empty() || m_bTopThreeShown) {
        return;
    }
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    const std::shared_ptr<KQSocialUser> user = social ? social->GetCurrentUser() : nullptr;
    const std::string myId = user ? user->GetUserID() : std::string();
    KQPendingFrames strangers;
    for (int index = 0; index < kRows; ++index) {
        KQCCBAnimNode* row = m_aRankItems[index];
        if (static_cast<std::size_t>(index) >= list.size()) {
            row->setVisible(false);
            continue;
        }
        const KQWEEK_FRIEND_GAME_DATA& record = *list[static_cast<std::size_t>(index)];
        row->setVisible(true);
        KQFetchStrangerName(row, record.m_strSocialId);
        TrySetFriendFrame(record.m_strSocialId, row, strangers);
        KQFetchStrangerPhoto(dynamic_cast<engine::Sprite*>(row->GetNodeHelper().TryGetVar("Photo")),
                             record.m_strSocialId);
        row->TrySetLabelText("Level", LevelName(record.m_iCurrentLevel));
        row->TrySetLabelText("Rank", FillPlaceholders(STR("%d"), {ConvertToStr(index + 1)}));
        row->TrySetLabelText("Score", NumberWithThousandSep(record.m_iScore * kScoreUnit));
        for (std::size_t kind = 0; kind < record.m_aMedals.size(); ++kind) {
            row->TrySetLabelText("Medal" + ConvertToStr(static_cast<int>(kind) + 1),
                                 ConvertToStr(record.m_aMedals[kind]));
        }
        KQShowPart(row, "Me", !myId.empty() && record.m_strSocialId == myId);
        ShowHeads(row, index);
    }
    TrySetStrangersFrame(strangers);
    m_bTopThreeShown = list.size() > 2 || complete;
}

void KQEventWelcomeLayer::UpdateGuest() {
    const std::shared_ptr<KQViewManagerImpl> view = KQViewManagerImpl::GetInstance();
    const std::string level = LevelName(kFirstEventLevel);
    for (int index = 0; index < kRows; ++index) {
        KQCCBAnimNode* row = m_aRankItems[index];
        row->setVisible(true);
        row->TrySetLabelText("Name", STR(kGuestNames[index]));
        row->TrySetLabelText("Level", level);
        row->TrySetLabelText("Rank", FillPlaceholders(STR("%d"), {ConvertToStr(index + 1)}));
        row->TrySetLabelText("Score", NumberWithThousandSep(kGuestScores[index]));
        for (const char* medal : {"Medal1", "Medal2", "Medal3"}) {
            row->TrySetLabelText(medal, "0");
        }
        KQShowPart(row, "Me", false);
        auto* photo = dynamic_cast<engine::Sprite*>(row->GetNodeHelper().TryGetVar("Photo"));
        if (engine::Texture* texture = view->GetObjectTargetTexture(index + 1)) {
            SetSpriteTexture(photo, texture);
        }
        ShowHeads(row, index);
    }
}

void KQEventWelcomeLayer::onPlay(engine::Node* sender) {
    const engine::Rc<KQEventWelcomeLayer> keep(this);
    if (!KQCloseTopDialog(*this, sender)) {
        return;
    }
    const std::shared_ptr<KQWeekEventLogicImpl> week = KQRuntimeWeekEvent();
    if (week && week->IsEventOpen()) {
        KQViewManagerImpl::GetInstance()->EnterWeekEvent();
    }
}

void KQEventWelcomeLayer::onConnect(engine::Node* sender) {
    const engine::Rc<KQEventWelcomeLayer> keep(this);
    if (KQCloseTopDialog(*this, sender)) {
        KQViewManagerImpl::GetInstance()->LoginSocial();
    }
}

void KQEventWelcomeLayer::onRank(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    GameBaseScene* scene = CurrentScene();
    if (KQCCBDialog* rank = scene->loadFromFile("EventRank.ccbi", parent())) {
        scene->pushDialog(rank);
    }
}

void KQEventWelcomeLayer::onClose(engine::Node* sender) {
    KQCloseTopDialog(*this, sender);
}
