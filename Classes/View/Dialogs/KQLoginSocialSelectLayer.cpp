/*
 * Sends each press of a network choice dialog down one shared path. The constructor ties the scene
 * file's selector names to the handlers, each login handler gives its own type constant to
 * LoginWith, and LoginWith passes it on to the view manager. The back key goes the same way as the
 * close item, with a null sender.
 */
#include "KQLoginSocialSelectLayer.h"

#include "Classes/View/Dialogs/KQLoginSceneLayer.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"

KQLoginSocialSelectLayer* KQLoginSocialSelectLayer::create() {
    return initialised(new KQLoginSocialSelectLayer);
}

KQLoginSocialSelectLayer::KQLoginSocialSelectLayer() {
    SetControlSelector("onLoginFacebook", &KQLoginSocialSelectLayer::onLoginFacebook);
    SetControlSelector("onLoginGoogle", &KQLoginSocialSelectLayer::onLoginGoogle);
    SetControlSelector("onLoginSinaWeibo", &KQLoginSocialSelectLayer::onLoginSinaWeibo);
    SetMenuSelector("onClose", &KQLoginSocialSelectLayer::onClose);
}

void KQLoginSocialSelectLayer::AfterCreate() {
    setKeypadEnabled(true);
}

void KQLoginSocialSelectLayer::LoginWith(engine::Node* sender, int type) {
    // A refused press returns before OnButtonClick and before the view manager is reached, so it
    // starts no login.
    if (!CanOperate(true)) {
        return;
    }
    OnButtonClick(sender);
    KQViewManagerImpl::GetInstance()->LoginSocialByType(type);
}

void KQLoginSocialSelectLayer::onLoginFacebook(engine::Node* sender) {
    LoginWith(sender, KQLoginSceneLayer::kFacebook);
}

void KQLoginSocialSelectLayer::onLoginGoogle(engine::Node* sender) {
    LoginWith(sender, KQLoginSceneLayer::kGooglePlus);
}

void KQLoginSocialSelectLayer::onLoginSinaWeibo(engine::Node* sender) {
    LoginWith(sender, KQLoginSceneLayer::kSinaWeibo);
}

void KQLoginSocialSelectLayer::onClose(engine::Node* sender) {
    KQCloseTopDialog(*this, sender);
}

void KQLoginSocialSelectLayer::onBackKey() {
    onClose(nullptr);
}
