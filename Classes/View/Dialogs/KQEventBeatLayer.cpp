/*
 * Presents the player beside the one just overtaken in the tournament ranking and offers to post
 * the result. bindMember collects the labels and buttons, AfterCreate insists on the pair and the
 * count label, and OnLoad relies on both steps when it fills the two sides. OnLoad also composes
 * the share text, which onShare later hands to the social manager. OK, close, the back key and a
 * successful post end in CloseThisLayer.
 */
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

}  // namespace

KQEventBeatLayer::KQEventBeatLayer() {
    SetMenuSelector("onClose", &KQEventBeatLayer::onClose);
    SetControlSelector("onOk", &KQEventBeatLayer::onOk);
    SetControlSelector("onShare", &KQEventBeatLayer::onShare);
}

KQEventBeatLayer* KQEventBeatLayer::Show(engine::Node* parent) {
    GameBaseScene* scene = CurrentScene();
    QOR_REQUIRE(scene != nullptr, "Load layer error");
    // The cast gives null both for a file that did not load and for one holding another dialog, so
    // the check below covers the two cases before anything is pushed.
    auto* dialog = dynamic_cast<KQEventBeatLayer*>(scene->loadFromFile(kFileName, parent));
    QOR_REQUIRE(dialog != nullptr, "Load layer error");
    scene->pushDialog(dialog);
    return dialog;
}

bool KQEventBeatLayer::bindMember(engine::Object* target, const std::string& name,
                                  engine::Node* node) {
    // The base class sees each member first; its answer is not used.
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    if (m_kPair.Bind(this, name, node)) {
        return true;
    }
    if (name == "m_pCountLabel") {
        m_pCountLabel = KQLabel::CreateMember(this, node, name);
        return true;
    }
    // The two buttons are not required in AfterCreate: with one of them missing, KQChooseOkOrShare
    // leaves the other as the file shows it.
    return KQBindNodeSlot(name, node, {{"m_pOk", &m_pOk}, {"m_pShare", &m_pShare}});
}

void KQEventBeatLayer::AfterCreate() {
    m_kPair.RequireMembers();
    KQRequireMember(m_pCountLabel, "m_pCountLabel");
    setKeypadEnabled(true);
}

// Without the tournament logic the ranks and scores are worked out from 0 and the overtaken
// player's id is empty; the dialog still opens.
void KQEventBeatLayer::OnLoad() {
    const std::shared_ptr<KQWeekEventLogicImpl> week = KQRuntimeWeekEvent();
    const int32_t rank = week ? week->GetSelfRank() : 0;
    const int32_t beaten = week ? week->GetBeatPeopleNum() : 0;
    const std::string nextId = week ? week->GetBeatNextId() : std::string();
    m_pCountLabel->setString(ConvertToStr(beaten));
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    const std::shared_ptr<KQSocialUser> user = social ? social->GetCurrentUser() : nullptr;
    // Without a current user (no social login any more) the name stays empty.
    m_kPair.ShowSide(0, user ? user->GetUserName() : std::string(), rank,
                     (week ? week->GetTotalScore() : 0) * kScoreUnit);
    SetUserPhoto(user, m_kPair.GetPhoto(0));
    TrySetMyAvatarFrame(m_kPair.GetAvatar(0));
    // The overtaken player is shown directly behind the player: rank 12 on the left gives 13 here.
    // The name starts empty and is set when the social manager answers.
    m_kPair.ShowSide(1, "", rank + 1, (week ? week->GetBeatNextScore() : 0) * kScoreUnit);
    KQFetchStrangerName(m_kPair.GetNameLabel(1), nextId);
    KQFetchStrangerPhoto(m_kPair.GetPhoto(1), nextId);
    TrySetFriendFrame(nextId, m_kPair.GetAvatar(1));
    // The singular text takes the rank alone. For rank 12 and 3 beaten players the plural one
    // takes the ordinal first and the 3 second, in the order of its placeholders.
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

// Closing goes through onOk and so through the same press gate. The back key arrives here with a
// null sender.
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
    // Raised before the post and lowered first in its answer, whether the post succeeded or not.
    // The return for a missing social manager comes earlier, so no raise is left without its
    // counterpart. The callback holds a counted reference, which keeps the dialog alive until the
    // answer even if it has left the stack by then.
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
