/*
 * Shows one item from the item table and reports its closing to the tutorial. Loading binds the
 * members and AfterCreate checks them; Create then stores the item type and calls UpdateUI, which
 * relies on that check and uses the members without testing them. Every way of closing ends in
 * closeForTutorial.
 */
#include "Classes/View/WorldMap/KQItemUnlockLayer.h"

#include <memory>

#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Items/KQItemTable.h"
#include "Classes/MatchKernel/Runtime/Levels/KQIntroManager.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Framework/KQLabel.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/TextureCache.h"
#include "libQorSDK/core/internal/QorAssert.h"

KQItemUnlockLayer::KQItemUnlockLayer() {
    m_bRemoveOnDisappear = true;
    SetMenuSelector("onClose", &KQItemUnlockLayer::onClose);
    SetControlSelector("onContinue", &KQItemUnlockLayer::onContinue);
}

KQItemUnlockLayer* KQItemUnlockLayer::create() {
    return initialised(new KQItemUnlockLayer);
}

KQItemUnlockLayer* KQItemUnlockLayer::Create(int32_t itemType) {
    auto* dialog = LoadIntoCurrentScene<KQItemUnlockLayer>(
        "KQItemUnlockLayer::Create", kFileName,
        "the item unlock layer must be a KQItemUnlockLayer");
    if (dialog) {
        // The type must be set before UpdateUI, which looks up the row by it.
        dialog->m_iItemType = itemType;
        dialog->UpdateUI();
    }
    return dialog;
}

bool KQItemUnlockLayer::bindMember(engine::Object* target, const std::string& name,
                                   engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    if (name == "m_pTitleLabel") {
        m_pTitleLabel = KQLabel::CreateMember(this, node, name);
    } else if (name == "m_pDescLabel") {
        m_pDescLabel = KQLabel::CreateMember(this, node, name);
    } else if (name == "m_pLeftSprite") {
        // A node of another kind leaves the member null, which AfterCreate then treats like a
        // missing one.
        m_pLeftSprite = dynamic_cast<engine::Sprite*>(node);
    } else {
        return false;
    }
    return true;
}

void KQItemUnlockLayer::AfterCreate() {
    QOR_REQUIRE(m_pTitleLabel != nullptr && m_pDescLabel != nullptr && m_pLeftSprite != nullptr,
                "Miss control!");
    setKeypadEnabled(true);
}

void KQItemUnlockLayer::UpdateUI() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQItemTable> table = runtime ? runtime->GetItemTable() : nullptr;
    const std::shared_ptr<const KQITEM_ENTRY> row =
        table ? table->GetEntryByID(m_iItemType) : nullptr;
    if (!row) {
        return;
    }
    m_pTitleLabel->setString(row->getName());
    m_pDescLabel->setString(row->GetDesc());
    // The texture is loaded before the sprite is touched, so a failed load leaves the old picture
    // whole.
    if (engine::Texture* texture = engine::TextureCache::shared().load(row->m_strImage)) {
        m_pLeftSprite->setTexture(texture);
        // The region is set along with the texture, or the sprite would keep the part and size of
        // its former picture. A 64 by 80 texture gives a region from (0, 0) of 64 by 80.
        m_pLeftSprite->setRegion({{0, 0}, texture->contentSize()}, false, texture->contentSize());
    }
}

// The tap is reported before the dialog goes. Without an intro manager there is nobody to tell,
// and the dialog closes all the same.
void KQItemUnlockLayer::closeForTutorial() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    if (const std::shared_ptr<KQIntroManager> intro =
            runtime ? runtime->GetIntroManager() : nullptr) {
        intro->Tap();
    }
    KQDisappearAndPop(*this);
}

void KQItemUnlockLayer::onContinue(engine::Node* sender) {
    if (KQPress(*this, sender)) {
        closeForTutorial();
    }
}

// The top check keeps a further close from tapping the tutorial again once the dialog has left the
// top.
void KQItemUnlockLayer::onClose(engine::Node* /*sender*/) {
    if (IsTopDialog()) {
        closeForTutorial();
    }
}

// Null will do, as onClose does not use its sender.
void KQItemUnlockLayer::onBackKey() {
    onClose(nullptr);
}
