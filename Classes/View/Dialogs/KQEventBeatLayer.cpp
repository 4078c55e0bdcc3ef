#include "Classes/View/Dialogs/KQEventBeatLayer.h"

#include <memory>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/Localization/KQNumberFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Economy/Events/KQWeekEventLogicImpl.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialUser.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Dialogs/KQEventDialogSteps.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQSocialPictures.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "engine/nodes/Sprite.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

constexpr int32_t kScoreUnit = 1000;

engine::Sprite* PhotoOf(KQCCBAnimNode* avatar) {
    return dynamic_cast<engine::Sprite*>(avatar->GetNodeHelper().TryGetVar("Photo"));
}

}  // namespace

KQEventBeatLayer::KQEventBeatLayer() {
    SetMenuSelector("onClose", &KQEventBeatLayer::onClose);
    SetControlSelector("onOk", &KQEventBeatLayer::onOk);
    SetControlSelector("onShare", &KQEventBeatLayer::onShare);
}

KQEventBeatLayer* KQEventBeatLayer::Show(engine::Node* parent) {
    GameBaseScene* scene = CurrentScene();
    QOR_REQUIRE(scene != nullptr, "Load layer error");
    auto* dialog = dynamic_cast<KQEventBeatLayer*>(scene->loadFromFile(kFileName, parent));
    QOR_REQUIRE(dialog != nullptr, "Load layer error");
    scene->pushDialog(dialog);
    return dialog;
}

bool KQEventBeatLayer::bindMember(engine::Object* target, const std::string& name,
                                  engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    if (name == "m_pAvatar1" || name == "m_pAvatar2") {
        (name == "m_pAvatar1" ? m_pAvatar1 : m_pAvatar2) = dynamic_cast<KQCCBAnimNode*>(node);
        return true;
    }
    const std::pair<const char*, KQLabel**> labels[] = {
        {"m_pName1Label", &m_pName1Label},   {"m_pName2Label", &m_pName2Label},
        {"m_pRank1Label", &m_pRank1Label},   {"m_pRank2Label", &m_pRank2Label},
        {"m_pScore1Label", &m_pScore1Label}, {"m_pScore2Label", &m_pScore2Label},
        {"m_pCountLabel", &m_pCountLabel},
    };
    for (const auto& [member, slot] : labels) {
        if (name == member) {
            *slot = KQLabel::CreateMember(this, node, name);
            return true;
        }
    }
    return KQBindNodeSlot(name, node, {{"m_pOk", &m_pOk}, {"m_pShare", &m_pShare}});
}

void KQEventBeatLayer::AfterCreate() {
    KQRequireMember(m_pAvatar1, "m_pAvatar1");
    KQRequireMember(m_pAvatar2, "m_pAvatar2");
    KQRequireMember(m_pName1Label, "m_pName1Label");
    KQRequireMember(m_pName2Label, "m_pName2Label");
    KQRequireMember(m_pRank1Label, "m_pRank1Label");
    KQRequireMember(m_pRank2Label, "m_pRank2Label");
    KQRequireMember(m_pScore1Label, "m_pScore1Label");
    KQRequireMember(m_pScore2Label, "m_pScore2Label");
    KQRequireMember(m_pCountLabel, "m_pCountLabel");
    setKeypadEnabled(true);
}

void KQEventBeatLayer::OnLoad() {
    const std::shared_ptr<KQWeekEventLogicImpl> week = KQRuntimeWeekEvent();
    const int32_t rank = week ? week->GetSelfRank() : 0;
    const int32_t beaten = week ? week->GetBeatPeopleNum() : 0;
    const std::string nextId = week ? week->GetBeatNextId() : std::string();
    m_pCountLabel->setString(ConvertToStr(beaten));
    m_pRank1Label->setString(ConvertToStr(rank));
    m_pRank2Label->setString(ConvertToStr(rank + 1));
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    const std::shared_ptr<KQSocialUser> user = social ? social->GetCurrentUser() : nullptr;
    // Without a current user (no social login any more) the name stays empty.
    m_pName1Label->setString(user ? user->GetUserName() : std::string());
    m_pName2Label->setString("");
    m_pScore1Label->setString(
        NumberWithThousandSep((week ? week->GetTotalScore() : 0) * kScoreUnit));
    SetUserPhoto(user, PhotoOf(m_pAvatar1));
    TrySetMyAvatarFrame(m_pAvatar1);
    m_pScore2Label->setString(
        NumberWithThousandSep((week ? week->GetBeatNextScore() : 0) * kScoreUnit));
    KQFetchStrangerName(m_pName2Label, nextId);
    KQFetchStrangerPhoto(PhotoOf(m_pAvatar2), nextId);
    TrySetFriendFrame(nextId, m_pAvatar2);
    m_strShareText = beaten == 1 ? FillPlaceholders(STR("I am ranking %s by beating one player."),
                                                    {NumberToRank(rank)})
                                 : FillPlaceholders(STR("I am ranking %s by beating %d players."),
                                                    {NumberToRank(rank), ConvertToStr(beaten)});
    KQChooseOkOrShare(m_pOk, m_pShare);
}

void KQEventBeatLayer::CloseThisLayer() {
    KQDisappearAndLeaveStack(*this);
}

void KQEventBeatLayer::onOk(engine::Node* sender) {
    if (KQPress(*this, sender)) {
        CloseThisLayer();
    }
}

void KQEventBeatLayer::onClose(engine::Node* sender) {
    onOk(sender);
}

void KQEventBeatLayer::onShare(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    if (!social) {
        return;
    }
    KQViewManagerImpl::GetInstance()->TransactionRaiseOn();
    social->PostGameMessage(STR("I am Winner!"), m_strShareText,
                            KQRuntimeConfigText("FB_WEEKEVENT_SHARE_ICON_URL"),
                            [keep = engine::Rc<KQEventBeatLayer>(this)](bool ok) {
                                KQViewManagerImpl::GetInstance()->TransactionRaiseOff();
                                if (ok) {
                                    keep->CloseThisLayer();
                                }
                            });
}
