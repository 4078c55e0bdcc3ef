/*
 * Sends both the play and the close button through one handler, which clicks and then pops the
 * dialog, so both exits behave alike.
 */
#include "KQFacebookSuccessLayer.h"

#include "Classes/View/Framework/KQCloseTopDialog.h"

KQFacebookSuccessLayer::KQFacebookSuccessLayer() {
    SetControlSelector("onPlay", &KQFacebookSuccessLayer::onPlay);
    SetMenuSelector("onClose", &KQFacebookSuccessLayer::onClose);
}

void KQFacebookSuccessLayer::onPlay(engine::Node* sender) {
    OnButtonClick(sender);
    KQPopTopDialog(*this);
}

void KQFacebookSuccessLayer::onClose(engine::Node* sender) {
    onPlay(sender);
}
