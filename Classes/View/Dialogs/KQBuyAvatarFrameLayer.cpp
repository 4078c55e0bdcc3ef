/*
 * Offers one avatar frame for sale and carries the press on buy through to its outcome. Create
 * keeps the frame id and fills the dialog from the event store's table; buying either goes through
 * the store's logic and is announced by an event, or leads on to the dialog for the currency that
 * is short. The table entry is looked up by id each time it is needed, so the id is the only thing
 * the filling and the buying share.
 */
#include "KQBuyAvatarFrameLayer.h"

#include <memory>
#include <utility>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Economy/KQEventStoreLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQEventStoreTable.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQSocialPictures.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/TextureCache.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorEventManager.h"

namespace {

// Null when there is no runtime, no table or no entry of that id. The caller does not own the
// entry.
const KQEVENTSTORETABLE_ENTRY* EntryOf(int32_t frameId) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQEventStoreTable> store =
        runtime ? runtime->GetEventStoreTable() : nullptr;
    return store && store->HasEntry(frameId) ? store->GetEntryByID(frameId) : nullptr;
}

}  // namespace

KQBuyAvatarFrameLayer::KQBuyAvatarFrameLayer() {
    SetMenuSelector("onClose", &KQBuyAvatarFrameLayer::onClose);
    SetControlSelector("onBuy", &KQBuyAvatarFrameLayer::onBuy);
}

KQBuyAvatarFrameLayer* KQBuyAvatarFrameLayer::Create(int32_t frameId) {
    if (frameId < 1) {
        return nullptr;
    }
    auto* dialog = LoadIntoCurrentScene<KQBuyAvatarFrameLayer>(
        "KQBuyAvatarFrameLayer", kFileName, "AvatarBuy.ccbi holds no frame purchase");
    if (!dialog) {
        return nullptr;
    }
    // The id has to be set before InitLayer, which finds the entry by it.
    dialog->m_iFrameId = frameId;
    dialog->InitLayer();
    return dialog;
}

bool KQBuyAvatarFrameLayer::bindMember(engine::Object* target, const std::string& name,
                                       engine::Node* node) {
    // The base class is offered the member first and its answer is dropped, so a name it takes can
    // still be bound here.
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    if (name == "m_pAvatarName" || name == "m_pPrice") {
        (name == "m_pAvatarName" ? m_pAvatarName : m_pPrice) =
            KQLabel::CreateMember(this, node, name);
        return true;
    }
    if (name == "m_pIcon" || name == "m_pPhoto") {
        (name == "m_pIcon" ? m_pIcon : m_pPhoto) = dynamic_cast<engine::Sprite*>(node);
        return true;
    }
    if (name == "m_pCrystal" || name == "m_pMoongrass") {
        (name == "m_pCrystal" ? m_pCrystal : m_pMoongrass) = node;
        return true;
    }
    return false;
}

void KQBuyAvatarFrameLayer::AfterCreate() {
    QOR_REQUIRE(m_pAvatarName && m_pIcon && m_pPhoto && m_pPrice && m_pCrystal && m_pMoongrass,
                "Miss control!");
    setKeypadEnabled(true);
}

void KQBuyAvatarFrameLayer::InitLayer() {
    // Without an entry the name, icon, price and currency signs stay as the file made them; the
    // player's photo is set all the same.
    if (const KQEVENTSTORETABLE_ENTRY* entry = EntryOf(m_iFrameId)) {
        // Every price type other than "crystal" shows the moongrass sign. onBuy splits the types
        // the same way, so the two must change together.
        const bool crystal = entry->m_strPriceType == "crystal";
        m_pAvatarName->setString(entry->GetName());
        SetSpriteTexture(
            m_pIcon, engine::TextureCache::shared().load("ui/avatar/" + entry->m_strFrameImage));
        m_pPrice->setString(ConvertToStr(entry->m_iPriceNum));
        m_pCrystal->setVisible(crystal);
        m_pMoongrass->setVisible(!crystal);
    }
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    if (const std::shared_ptr<KQSocialUser> user = social ? social->GetCurrentUser() : nullptr) {
        SetUserPhoto(user, m_pPhoto);
    }
}

void KQBuyAvatarFrameLayer::onBuy(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    // The dialog is dismissed before the outcome is known, so a follow-up dialog is pushed only
    // after this one has been told to go.
    KQDisappearAndPop(*this);
    if (m_iFrameId < 1) {
        return;
    }
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQEventStoreLogic> logic =
        runtime ? runtime->GetEventStoreLogic() : nullptr;
    // A missing logic object takes the same way as a price the player cannot pay. With no runtime
    // at all the entry below is null too, and the press ends without a further dialog.
    if (logic && logic->CanAfford(m_iFrameId)) {
        logic->ExecuteBuy(m_iFrameId);
        // Sent after ExecuteBuy has returned, so listeners hear of the frame once the store has
        // handled the purchase.
        QorEventManager::GetInstance()->DispatchEvent(KQBuyAvatarFrameEvent(m_iFrameId));
        return;
    }
    const KQEVENTSTORETABLE_ENTRY* entry = EntryOf(m_iFrameId);
    if (!entry) {
        return;
    }
    // An entry priced in "crystal" leads to the crystal store; any other price type opens the
    // no-moongrass file.
    if (entry->m_strPriceType != "crystal") {
        CurrentScene()->pushDialog(kNoMoongrassFile);
    } else {
        KQViewManagerImpl::GetInstance()->ShowBuyCrystalLayer(kCrystalStoreOrigin);
    }
}

void KQBuyAvatarFrameLayer::onClose(engine::Node* sender) {
    KQCloseTopDialog(*this, sender);
}

void KQBuyAvatarFrameLayer::onBackKey() {
    // There is no button behind the back key, hence the null sender; it otherwise takes the same
    // path as the close button.
    onClose(nullptr);
}
