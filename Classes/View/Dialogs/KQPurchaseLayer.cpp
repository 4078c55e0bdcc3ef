/*
 * Shows one purchase item and hands the buy tap back to it. Create loads the file the item names,
 * then InitWithPurchaseItem stores the item and UpdateUI fills the bound members from the item's
 * UI config and merchandise row. This order matters, because UpdateUI uses most members without a
 * null check and relies on bindMember and AfterCreate having run. A scheduled Update refreshes the
 * timer text, and onBuy either closes the dialog or opens a store above it.
 */
#include "KQPurchaseLayer.h"

#include <utility>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Economy/Stores/IPurchaseItem.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseTable.h"
#include "Classes/View/Dialogs/KQCrystalStoreLayer.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/TextureCache.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr const char* kTimerSchedule = "KQPurchaseLayer::Update";

// For the four members AfterCreate does not require. A file may leave them out, so each use has to
// allow for null.
void ShowIfBound(engine::Node* node, bool visible) {
    if (node) {
        node->setVisible(visible);
    }
}

}  // namespace

KQPurchaseLayer* KQPurchaseLayer::create() {
    return initialised(new KQPurchaseLayer);
}

KQPurchaseLayer::KQPurchaseLayer() {
    m_bRemoveOnDisappear = true;
    SetMenuSelector("onClose", &KQPurchaseLayer::onClose);
    SetControlSelector("onBuy", &KQPurchaseLayer::onBuy);
}

KQPurchaseLayer* KQPurchaseLayer::Create(std::shared_ptr<IPurchaseItem> item,
                                         engine::Node* parent) {
    GameBaseScene* scene = CurrentScene();
    if (!scene || !item) {
        QorLog(2, "KQPurchaseLayer::Create, no scene or no purchase item");
        return nullptr;
    }
    // The file name is read from the item before the pointer is moved below. The cast gives null
    // both for a failed load and for a root of another class, so the one check after it covers
    // both; a class derived from this one passes.
    auto* dialog =
        dynamic_cast<KQPurchaseLayer*>(scene->loadFromFile(item->GetPurchaseCCBFile(), parent));
    QOR_REQUIRE(dialog != nullptr, "failed to load the purchase layer");
    dialog->InitWithPurchaseItem(std::move(item));
    return dialog;
}

// Call it only once the members are bound, since UpdateUI writes to the labels and sprites at
// once.
bool KQPurchaseLayer::InitWithPurchaseItem(std::shared_ptr<IPurchaseItem> item) {
    m_pPurchaseItem = std::move(item);
    UpdateUI();
    return true;
}

bool KQPurchaseLayer::bindMember(engine::Object* target, const std::string& name,
                                 engine::Node* node) {
    // The base class sees every binding first, and its result is not used. Names meant for another
    // target are then refused.
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    const std::pair<const char*, KQLabel**> labels[] = {
        {"m_pTitleLabel", &m_pTitleLabel}, {"m_pMoneyLabel", &m_pMoneyLabel},
        {"m_pDescLabel", &m_pDescLabel},   {"m_pTimeLeftLabel", &m_pTimeLeftLabel},
        {"m_pTimerLabel", &m_pTimerLabel},
    };
    for (const auto& [memberName, member] : labels) {
        if (name == memberName) {
            *member = KQLabel::CreateMember(this, node, name);
            return true;
        }
    }
    const std::pair<const char*, engine::Node**> nodes[] = {
        {"m_pRightSprite", &m_pRightSprite}, {"m_pCrystalSprite", &m_pCrystalSprite},
        {"m_pFruitSprite", &m_pFruitSprite}, {"m_pUserCrystal", &m_pUserCrystal},
        {"m_pUserFruit", &m_pUserFruit},
    };
    for (const auto& [memberName, member] : nodes) {
        if (name == memberName) {
            *member = node;
            return true;
        }
    }
    // A node of another type leaves the member null yet still counts as bound; AfterCreate then
    // stops on the null member.
    if (name == "m_pMidSprite") {
        m_pMidSprite = dynamic_cast<engine::Sprite*>(node);
    } else if (name == "m_pLeftSprite") {
        m_pLeftSprite = dynamic_cast<engine::Sprite*>(node);
    } else {
        return false;
    }
    return true;
}

void KQPurchaseLayer::AfterCreate() {
    // The casts give the list a single element type. A member added here becomes mandatory for
    // every file that uses this class, so the optional timer labels and user counters are left
    // out.
    for (const engine::Node* member :
         {static_cast<engine::Node*>(m_pTitleLabel), static_cast<engine::Node*>(m_pMoneyLabel),
          static_cast<engine::Node*>(m_pDescLabel), static_cast<engine::Node*>(m_pMidSprite),
          static_cast<engine::Node*>(m_pLeftSprite), m_pRightSprite, m_pCrystalSprite,
          m_pFruitSprite}) {
        QOR_REQUIRE(member != nullptr, "Miss control!");
    }
    setKeypadEnabled(true);
}

void KQPurchaseLayer::OnLoad() {
    schedule(kTimerSchedule, [this](float seconds) { Update(seconds); });
}

void KQPurchaseLayer::UpdateUI() {
    const KQPurchaseEntryUIConfig* ui =
        m_pPurchaseItem ? m_pPurchaseItem->GetEntryUIConfig() : nullptr;
    const MERCHANDISE_TABLE_ENTRY* row =
        m_pPurchaseItem ? m_pPurchaseItem->GetMerchandiseEntry() : nullptr;
    // Both records are needed. Without them nothing is touched, and the dialog keeps the texts and
    // visibility it had.
    if (!ui || !row) {
        QorLog(2, "Invalid ui config or merchandise entry");
        return;
    }
    // The title passes through STR, while the effect text is shown just as the row returns it.
    m_pTitleLabel->setString(STR(row->m_strTitle.c_str()));
    m_pMoneyLabel->setString(FormatStr("%d", m_pPurchaseItem->GetPrice()));
    m_pDescLabel->setString(row->GetEffectStr());
    // If the picture does not load, both sprites keep their present texture, but their visibility
    // is still set from the config below.
    if (engine::Texture* picture = engine::TextureCache::shared().load(ui->picture)) {
        SetSpriteTexture(m_pMidSprite, picture);
        SetSpriteTexture(m_pLeftSprite, picture);
    }
    m_pMidSprite->setVisible(ui->middle);
    m_pLeftSprite->setVisible(ui->left);
    m_pRightSprite->setVisible(ui->right);
    ShowIfBound(m_pTimeLeftLabel, ui->timer);
    ShowIfBound(m_pTimerLabel, ui->timer);
    // The two flags are compared separately, so a price type that is neither "fruit" nor "crystal"
    // hides both currency icons and both counters.
    const bool fruit = row->m_strPriceType == "fruit";
    const bool crystal = row->m_strPriceType == "crystal";
    m_pFruitSprite->setVisible(fruit);
    ShowIfBound(m_pUserFruit, fruit);
    m_pCrystalSprite->setVisible(crystal);
    ShowIfBound(m_pUserCrystal, crystal);
}

// Outside these conditions the label keeps its last text; it is not cleared.
void KQPurchaseLayer::Update(float) {
    if (m_pTimerLabel && m_pPurchaseItem && IsTopDialog() &&
        m_pPurchaseItem->CanBeAvailableByTime()) {
        m_pTimerLabel->setString(m_pPurchaseItem->GetNextAvailableTimeStr());
    }
}

void KQPurchaseLayer::onBuy(engine::Node* sender) {
    if (!CanOperate(true)) {
        return;
    }
    OnButtonClick(sender);
    if (!m_pPurchaseItem) {
        return;
    }
    // The item tells the item pricing script of its purchase itself.
    if (m_pPurchaseItem->BuyItem()) {
        // Closes only after the item reports success. On failure the dialog stays open beneath the
        // store, so the player can try again.
        KQPopTopDialog(*this);
        return;
    }
    const std::shared_ptr<KQViewManagerImpl> view = KQViewManagerImpl::GetInstance();
    switch (m_pPurchaseItem->GetMoneyTypeInCharge()) {
        case IPurchaseItem::kMoneyCrystal:
            view->ShowBuyCrystalLayer(KQCrystalStoreLayer::FROM_CAN_NOT_AFFORD_CRYSTAL);
            break;
        case IPurchaseItem::kMoneyFruit:
            view->ShowBuyFruitLayer();
            break;
        // A currency other than the two above still leads to the crystal store, with a source
        // value of its own.
        default:
            view->ShowBuyCrystalLayer(KQCrystalStoreLayer::FROM_ANY_OTHER);
            break;
    }
}

void KQPurchaseLayer::onClose(engine::Node* sender) {
    KQCloseTopDialog(*this, sender);
}

// There is no button behind the back key, so onClose and the helper it calls receive a null
// sender.
void KQPurchaseLayer::onBackKey() {
    onClose(nullptr);
}
