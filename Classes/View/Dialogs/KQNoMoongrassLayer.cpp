/*
 * Wires the play and close buttons; both handlers and the back key go through KQCloseTopDialog,
 * whose result decides whether play goes on.
 */
#include "KQNoMoongrassLayer.h"

#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "libQorSDK/core/internal/QorEventManager.h"

KQNoMoongrassLayer::KQNoMoongrassLayer() {
    SetMenuSelector("onClose", &KQNoMoongrassLayer::onClose);
    SetControlSelector("onPlay", &KQNoMoongrassLayer::onPlay);
}

void KQNoMoongrassLayer::AfterCreate() {
    setKeypadEnabled(true);
}

void KQNoMoongrassLayer::onPlay(engine::Node* sender) {
    // The event goes out only after a successful close, so a refused press dispatches nothing.
    if (KQCloseTopDialog(*this, sender)) {
        QorEventManager::GetInstance()->DispatchEvent(KQNoMoongrassPlayWeekeventEvent());
    }
}

void KQNoMoongrassLayer::onClose(engine::Node* sender) {
    KQCloseTopDialog(*this, sender);
}

void KQNoMoongrassLayer::onBackKey() {
    onClose(nullptr);
}
