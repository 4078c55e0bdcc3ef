/*
 * Fills the store's rows from the fruit table once the dialog is made, and on a purchase turns the
 * selected row back into a pack id. Rows count from 0 and table ids from 1, so both directions
 * shift by one. A successful purchase pops this dialog, while a refused one leaves it in place
 * under the crystal store.
 */
#include "KQFruitStoreLayer.h"

#include <memory>

#include "Classes/Base/Localization/KQNumberFormat.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Economy/KQFruitStore.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseLogic.h"
#include "Classes/View/Dialogs/KQCrystalStoreLayer.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQMessageBox.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "engine/widgets/Button.h"

KQFruitStoreLayer* KQFruitStoreLayer::create() {
    return initialised(new KQFruitStoreLayer);
}

KQFruitStoreLayer::KQFruitStoreLayer() {
    m_bRemoveOnDisappear = true;
    SetMenuSelector("onClose", &KQFruitStoreLayer::onClose);
    SetControlSelector("onBuyCrystal", &KQFruitStoreLayer::onBuyCrystal);
    SetControlSelector("onFruitHelp", &KQFruitStoreLayer::onFruitHelp);
}

void KQFruitStoreLayer::AfterCreate() {
    // Comes before the loop, which uses the row labels and buttons without a null check.
    CheckRowMembers();
    setKeypadEnabled(true);
    // A missing runtime or table is tolerated: the lookup then yields null for each row and the
    // dialog still opens.
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQFruitStore> table = runtime ? runtime->GetFruitStore() : nullptr;
    for (std::size_t row = 0; row < kRowCount; ++row) {
        const int32_t id = static_cast<int32_t>(row) + 1;
        // For an unknown id the table answers its first row: the file's texts stay.
        const KQFRUITSTORE_ENTRY* entry = table ? table->GetEntryByID(id) : nullptr;
        // A skipped row also keeps the touch priority its button came with, since that is set
        // together with the texts.
        if (!entry || entry->m_iId != id) {
            continue;
        }
        GetNumLabel(row)->setString(NumberWithThousandSep(entry->m_iNumber));
        GetPriceLabel(row)->setString(NumberWithThousandSep(entry->m_iPrice));
        GetRowButton(row)->setTouchPriority(kRowTouchPriority);
    }
}

void KQFruitStoreLayer::OnLoad() {
    SelectItem(kPreselectedRow);
}

void KQFruitStoreLayer::onBuyCrystal(engine::Node* sender) {
    if (!CanOperate(true)) {
        return;
    }
    OnButtonClick(sender);
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQMerchandiseLogic> logic =
        runtime ? runtime->GetMerchandiseLogic() : nullptr;
    // The preselected row 3 buys pack 4. A missing runtime or logic takes the same way out as a
    // refused purchase.
    if (logic && logic->BuyFruit(GetSelectedIndex() + 1)) {
        KQPopTopDialog(*this);
        return;
    }
    KQViewManagerImpl::GetInstance()->ShowBuyCrystalLayer(KQCrystalStoreLayer::FROM_ANY_OTHER);
}

void KQFruitStoreLayer::onFruitHelp(engine::Node*) {
    KQMessageBox::ShowCustom(kHelpFileName, nullptr, nullptr);
}

void KQFruitStoreLayer::onClose(engine::Node* sender) {
    KQCloseTopDialog(*this, sender);
}

void KQFruitStoreLayer::onBackKey() {
    // No button was pressed, so the sender is null.
    onClose(nullptr);
}
