/*
 * Offers the first purchase and leads to the crystal store. The buttons and the back key share
 * KQCloseTopDialog, and a button press differs from the back key by its sender, which is null for
 * the key.
 */
#include "KQFirstRecharge.h"

#include "Classes/View/Dialogs/KQCrystalStoreLayer.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"

KQFirstRecharge* KQFirstRecharge::create() {
    return initialised(new KQFirstRecharge);
}

KQFirstRecharge::KQFirstRecharge() {
    m_bRemoveOnDisappear = true;
    SetMenuSelector("onClose", &KQFirstRecharge::onClose);
    SetControlSelector("onRecharge", &KQFirstRecharge::onRecharge);
}

void KQFirstRecharge::AfterCreate() {
    setKeypadEnabled(true);
}

void KQFirstRecharge::onRecharge(engine::Node* sender) {
    // The store opens only behind an accepted close.
    if (KQCloseTopDialog(*this, sender)) {
        KQViewManagerImpl::GetInstance()->ShowBuyCrystalLayer(KQCrystalStoreLayer::FROM_ANY_OTHER);
    }
}

void KQFirstRecharge::onClose(engine::Node* sender) {
    KQCloseTopDialog(*this, sender);
}

void KQFirstRecharge::onBackKey() {
    onClose(nullptr);
}
