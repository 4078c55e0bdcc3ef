/*
 * Shows the profile of one user, the player or a friend, and lets a heart be sent to a friend.
 * Show loads the layer, stores the user id and fills the controls through UpdateUI before the
 * dialog is pushed; OnUserDataSynchronized fills them again later. The score record is essential,
 * while the social user adds only name and photo. An empty id stands for the player, and
 * CanSendHeart follows the same rule as the heart nodes.
 */
#include "KQProfileLayer.h"

#include <memory>
#include <utility>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQFriendGameData.h"
#include "Classes/MatchKernel/Runtime/Records/KQSocialGameDataImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialUser.h"
#include "Classes/Social/KQSocialUserData.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQSocialPictures.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "engine/nodes/Sprite.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

std::shared_ptr<KQGameRuntimeImpl> Runtime() {
    return KQGameRuntimeImpl::GetExistingInstance();
}

// The logged-in network's user of the id (the current user for the empty id); the empty
// manager knows nobody.
std::shared_ptr<KQSocialUser> UserOf(const std::string& userId) {
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    if (!social || social->GetLoginState() != KQSocialManager::kLoginStateLoggedIn) {
        return nullptr;
    }
    return userId.empty() ? social->GetCurrentUser() : social->FindFriendById(userId);
}

// Empty without a manager or a current user; then only an empty m_strUserId counts as the player's
// own profile.
std::string CurrentUserId() {
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    const std::shared_ptr<KQSocialUser> user = social ? social->GetCurrentUser() : nullptr;
    return user ? user->GetUserID() : std::string();
}

void SetIfBound(KQLabel* label, const std::string& text) {
    if (label) {
        label->setString(text);
    }
}

}  // namespace

KQProfileLayer::KQProfileLayer() {
    m_bRemoveOnDisappear = true;
    SetControlSelector("onOK", &KQProfileLayer::onOK);
    SetMenuSelector("onClose", &KQProfileLayer::onClose);
}

// Returns null when there is no current scene or no score record for the user. In the second case
// the loaded layer is taken out again without ever being pushed, so callers must expect null.
KQProfileLayer* KQProfileLayer::Show(const std::string& userId, engine::Node* parent) {
    GameBaseScene* scene = CurrentScene();
    if (!scene) {
        return nullptr;
    }
    auto* dialog = dynamic_cast<KQProfileLayer*>(scene->loadFromFile(kFileName, parent));
    // Also fails when loading gave null, since the cast then gives null too.
    QOR_REQUIRE(dialog != nullptr, "ProfilePopup.ccbi holds no profile");
    // The id has to be set before UpdateUI, which would otherwise look up the empty id, the
    // player.
    dialog->m_strUserId = userId;
    if (!dialog->UpdateUI()) {
        dialog->stopAllActions();
        dialog->RemoveFromParentAndCache();
        return nullptr;
    }
    scene->pushDialog(dialog);
    return dialog;
}

bool KQProfileLayer::bindMember(engine::Object* target, const std::string& name,
                                engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    // Pairs each member name with the address of its field, so a new label needs only a row here
    // and a field.
    const std::pair<const char*, KQLabel**> labels[] = {
        {"m_pNameLabel", &m_pNameLabel},           {"m_pNameLabel2", &m_pNameLabel2},
        {"m_pLevelLabel", &m_pLevelLabel},         {"m_pStarLabel", &m_pStarLabel},
        {"m_pTotalStarLabel", &m_pTotalStarLabel}, {"m_pLabelMoongrass", &m_pLabelMoongrass},
    };
    for (const auto& [member, slot] : labels) {
        if (name == member) {
            *slot = KQLabel::CreateMember(this, node, name);
            return true;
        }
    }
    if (name == "m_pPhoto") {
        // A node that is no sprite leaves m_pPhoto null although the name counts as taken;
        // AfterCreate then reports it.
        m_pPhoto = dynamic_cast<engine::Sprite*>(node);
        return true;
    }
    return KQBindNodeSlot(name, node,
                          {{"m_pSendNode", &m_pSendNode},
                           {"m_pUnSendNode", &m_pUnSendNode},
                           {"m_pFrame", &m_pFrame},
                           {"m_pChange", &m_pChange}});
}

void KQProfileLayer::AfterCreate() {
    // UpdateUI uses these without a null check. m_pFrame and m_pLabelMoongrass are not listed
    // because it tests them first.
    QOR_REQUIRE(m_pNameLabel && m_pLevelLabel && m_pNameLabel2 && m_pStarLabel &&
                    m_pTotalStarLabel && m_pPhoto && m_pSendNode && m_pUnSendNode,
                "Miss control!");
    setKeypadEnabled(true);
}

// The result is ignored: if the record is gone, the open dialog keeps its former values.
void KQProfileLayer::OnUserDataSynchronized() {
    UpdateUI();
}

// Returns false, with no control touched, when the user has no score record; Show depends on this
// to drop the layer.
bool KQProfileLayer::UpdateUI() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const auto gameData =
        runtime ? std::dynamic_pointer_cast<KQSocialGameDataImpl>(runtime->GetSocialGameData())
                : nullptr;
    const KQFRIEND_GAME_DATA* record = gameData ? gameData->GetUserScore(m_strUserId) : nullptr;
    if (!record) {
        return false;
    }
    const std::shared_ptr<KQSocialUser> user = UserOf(m_strUserId);
    // Without a social user the names and the photo stay as they were, and the rest is still
    // filled.
    if (user) {
        m_pNameLabel->setString(user->GetUserName());
        m_pNameLabel2->setString(user->GetUserName());
    }
    m_pLevelLabel->setString(runtime->GetLevelShowNameByLevelId(record->m_iCurrentLevel));
    m_pStarLabel->setString(ConvertToStr(record->m_iTotalStars));
    const std::shared_ptr<KQLevelLogic> levels = runtime->GetLevelLogic();
    // The slash belongs to this label: 300 stars in all give "/300" beside the user's own count,
    // and no level logic gives "/0".
    m_pTotalStarLabel->setString(FormatStr("/%d", levels ? levels->GetTotalStarCount() : 0));
    const std::string currentId = CurrentUserId();
    const bool self = m_strUserId.empty() || m_strUserId == currentId;
    const std::shared_ptr<KQSocialUserData> hearts = runtime->GetSocialUserData();
    // The player's own profile counts as sent, so the unsent node never shows there. A friend
    // counts as unsent when the heart data is missing, as in CanSendHeart.
    const bool sent = self || (hearts && hearts->IsFriendDailySendHeart(m_strUserId));
    m_pSendNode->setVisible(sent);
    m_pUnSendNode->setVisible(!sent);
    if (user) {
        SetUserPhoto(user, m_pPhoto);
    }
    // Friends end here: their own frame, no change control, and the moongrass label is left
    // untouched.
    if (!self) {
        KQSetVisible(m_pChange, false);
        if (m_pFrame) {
            SetFriendFrame(m_strUserId, m_pFrame);
        }
        return true;
    }
    const std::shared_ptr<KQUserData> player = runtime->GetUserData();
    if (m_pFrame && player) {
        SetAvatarFrame(player->GetCurAvatarFrame(), m_pFrame);
    }
    KQSetVisible(m_pChange, true);
    if (m_pLabelMoongrass && player) {
        m_pLabelMoongrass->setVisible(true);
        SetIfBound(m_pLabelMoongrass, ConvertToStr(player->GetMoongrassCount()));
    }
    return true;
}

// False for the player's own profile and for a friend who already got today's heart; missing heart
// data does not block sending.
bool KQProfileLayer::CanSendHeart() const {
    if (m_strUserId.empty() || m_strUserId == CurrentUserId()) {
        return false;
    }
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQSocialUserData> hearts =
        runtime ? runtime->GetSocialUserData() : nullptr;
    return !hearts || !hearts->IsFriendDailySendHeart(m_strUserId);
}

void KQProfileLayer::onOK(engine::Node* sender) {
    // Both values are taken before the close, so nothing after it reads the layer, which may be
    // gone by then.
    const bool send = CanSendHeart();
    const std::string userId = m_strUserId;
    // The heart goes out only if the close succeeded, so a refused press sends none. When no heart
    // can be sent, OK simply closes.
    if (KQCloseTopDialog(*this, sender) && send) {
        KQViewManagerImpl::GetInstance()->SendHeart({userId}, nullptr);
    }
}

void KQProfileLayer::onClose(engine::Node* sender) {
    KQCloseTopDialog(*this, sender);
}

void KQProfileLayer::onBackKey() {
    onClose(nullptr);
}
