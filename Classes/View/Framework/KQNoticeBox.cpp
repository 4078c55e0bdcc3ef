/*
 * Both callbacks are bound by name in the constructor, and the back key goes through onOK with a
 * null sender, so KQCloseTopDialog gets no node in that case.
 */
#include "Classes/View/Framework/KQNoticeBox.h"

#include "Classes/View/Framework/KQCloseTopDialog.h"

KQNoticeBox* KQNoticeBox::create() {
    return initialised(new KQNoticeBox);
}

KQNoticeBox::KQNoticeBox() {
    SetMenuSelector("onClose", &KQNoticeBox::onClose);
    SetControlSelector("onOK", &KQNoticeBox::onOK);
}

void KQNoticeBox::onOK(engine::Node* sender) {
    KQCloseTopDialog(*this, sender);
}

void KQNoticeBox::onClose(engine::Node* sender) {
    KQCloseTopDialog(*this, sender);
}

void KQNoticeBox::onBackKey() {
    onOK(nullptr);
}

void KQNoticeBox::AfterCreate() {
    setKeypadEnabled(true);
}
