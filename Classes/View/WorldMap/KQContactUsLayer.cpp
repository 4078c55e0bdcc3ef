/*
 * Each button and the back key close the dialog through closeImplementation; the three feedback
 * buttons go through contact, which then hands the localized kind to the game runtime. Those
 * handlers differ only in the kind they pass.
 */
#include "Classes/View/WorldMap/KQContactUsLayer.h"

#include <memory>

#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"

KQContactUsLayer::KQContactUsLayer() {
    m_bRemoveOnDisappear = true;
    SetMenuSelector("onClose", &KQContactUsLayer::onClose);
    SetControlSelector("onAdvice", &KQContactUsLayer::onAdvice);
    SetControlSelector("onBugs", &KQContactUsLayer::onBugs);
    SetControlSelector("onPurchaseFailed", &KQContactUsLayer::onPurchaseFailed);
}

KQContactUsLayer* KQContactUsLayer::create() {
    return initialised(new KQContactUsLayer);
}

void KQContactUsLayer::AfterCreate() {
    setKeypadEnabled(true);
}

bool KQContactUsLayer::closeImplementation() {
    return KQCloseTopDialog(*this, nullptr);
}

void KQContactUsLayer::onClose(engine::Node* /*sender*/) {
    closeImplementation();
}

void KQContactUsLayer::onBackKey() {
    closeImplementation();
}

void KQContactUsLayer::contact(const char* kind) {
    // A refused close ends here, so a press while the dialog may not act opens no mail.
    if (!closeImplementation()) {
        return;
    }
    // Without a runtime the dialog has still closed, and no mail follows.
    if (const std::shared_ptr<KQGameRuntimeImpl> runtime =
            KQGameRuntimeImpl::GetExistingInstance()) {
        runtime->ContactUS(STR(kind));
    }
}

void KQContactUsLayer::onAdvice(engine::Node* /*sender*/) {
    contact("ADVICE");
}

void KQContactUsLayer::onBugs(engine::Node* /*sender*/) {
    contact("BUG");
}

void KQContactUsLayer::onPurchaseFailed(engine::Node* /*sender*/) {
    contact("IAP");
}
