/*
 * Closes the page from its two buttons and the back key through one shared helper. The buttons
 * pass their sender along; the back key has none and passes null.
 */
#include "Classes/View/WorldMap/KQItemInfoLayer.h"

#include "Classes/View/Framework/KQCloseTopDialog.h"

KQItemInfoLayer::KQItemInfoLayer() {
    m_bRemoveOnDisappear = true;
    SetMenuSelector("onClose", &KQItemInfoLayer::onClose);
    SetControlSelector("onOK", &KQItemInfoLayer::onOK);
}

KQItemInfoLayer* KQItemInfoLayer::create() {
    return initialised(new KQItemInfoLayer);
}

void KQItemInfoLayer::AfterCreate() {
    setKeypadEnabled(true);
}

void KQItemInfoLayer::onOK(engine::Node* sender) {
    KQCloseTopDialog(*this, sender);
}

void KQItemInfoLayer::onClose(engine::Node* sender) {
    KQCloseTopDialog(*this, sender);
}

void KQItemInfoLayer::onBackKey() {
    KQCloseTopDialog(*this, nullptr);
}
