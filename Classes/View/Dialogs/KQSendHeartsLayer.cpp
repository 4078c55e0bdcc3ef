/*
 * Fills a dialog with friend rows and sends hearts to the ticked ones. UpdateUi joins two sources
 * by social id: the network's list of in-game users gives the order, and the runtime's game data
 * decides who gets a row. From then on m_kRows holds the selection, and the press handlers change
 * or read it there. Sending does not close the dialog by itself: it stays up until the view
 * manager's answer calls CloseImplementation, whereas onClose goes there directly.
 */
#include "Classes/View/Dialogs/KQSendHeartsLayer.h"

#include <memory>

#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQFriendGameData.h"
#include "Classes/MatchKernel/Runtime/Records/KQSocialGameDataImpl.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "engine/Rc.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int kError = 2;
constexpr int kTrackClose = 10021;
constexpr int kTrackSend = 10022;

}  // namespace

KQSendHeartsLayer::KQSendHeartsLayer() {
    SetMenuSelector("onClose", &KQSendHeartsLayer::onClose);
    SetControlSelector("onSend", &KQSendHeartsLayer::onSend);
    SetControlSelector("onSelectAll", &KQSendHeartsLayer::onSelectAll);
}

bool KQSendHeartsLayer::bindMember(engine::Object* target, const std::string& name,
                                   engine::Node* node) {
    // The base class is offered the member first, but its result is dropped: the return value
    // tells only whether a row control took the name.
    KQCCBDialog::bindMember(target, name, node);
    return target == this && m_kRows.Bind(name, node);
}

void KQSendHeartsLayer::AfterCreate() {
    QOR_REQUIRE(m_kRows.AllBound(), "Miss control!");
}

void KQSendHeartsLayer::OnLoad() {
    UpdateUi();
}

void KQSendHeartsLayer::UpdateUi() {
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    std::vector<std::string> inGame;
    if (!social || !social->GetSocialUserIdsInitialized() ||
        !social->GetIdsOfSocialUsersInGame(inGame)) {
        QorLog(kError, "%s:%d, %s", "KQSendHeartsLayer::UpdateUi", __LINE__,
               "KQSendHeartsLayer::UpdateUi: Something Wrong: the social user ids have not been "
               "initialized.");
        // Leaves before Clear, so rows filled by an earlier load stay as they were while the ids
        // are not ready.
        return;
    }
    m_kRows.Clear();
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const auto gameData =
        std::dynamic_pointer_cast<KQSocialGameDataImpl>(runtime->GetSocialGameData());
    // The first id is the player's own.
    for (std::size_t i = 1; i < inGame.size() && m_kRows.HasRoom(); ++i) {
        // If the runtime's data is not a KQSocialGameDataImpl the cast gives null, and each friend
        // is then logged and skipped.
        const KQFRIEND_GAME_DATA* record = gameData ? gameData->GetUserScore(inGame[i]) : nullptr;
        if (!record) {
            QorLog(kError,
                   "KQSendHeartsLayer::UpdateUi: Something Wrong: Cannot get the game data of the "
                   "friend whose facebook id is \"%s\"",
                   inGame[i].c_str());
            continue;
        }
        m_kRows.Fill(record->m_strSocialId, social->FindFriendById(record->m_strSocialId), this,
                     [this](engine::Node* back) { onSelectOne(back); });
    }
    m_kRows.HideUnfilled();
}

void KQSendHeartsLayer::onSelectOne(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    m_kRows.SelectOne(sender);
}

void KQSendHeartsLayer::onSelectAll(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    m_kRows.SelectAll();
}

void KQSendHeartsLayer::onSend(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    SendHeartImplementation(m_kRows.GetTickedIds());
}

void KQSendHeartsLayer::SendHeartImplementation(const std::vector<std::string>& ids) {
    // The answer may outlive the scene that caches the dialog: it holds the dialog.
    const engine::Rc<KQSendHeartsLayer> self(this);
    KQViewManagerImpl::GetInstance()->SendHeart(
        ids, [self](const std::vector<std::string>&) { self->CloseImplementation(); });
    // Counts the ticked ids handed over, not the hearts the view manager really gives, and does
    // not wait for the answer.
    m_kRows.Track(kTrackSend, static_cast<int>(ids.size()));
}

void KQSendHeartsLayer::onClose(engine::Node* sender) {
    OnButtonClick(sender);
    CloseImplementation();
    m_kRows.Track(kTrackClose, 0);
}

void KQSendHeartsLayer::CloseImplementation() {
    KQPopTopDialog(*this);
}
