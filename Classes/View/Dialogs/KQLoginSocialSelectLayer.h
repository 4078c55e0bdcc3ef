#pragma once
// The choice of a social network ("LoginSocialSelectLayer.ccbi"): Facebook, Google+ or Sina
// Weibo log in through the view manager (the login switches the scene, the dialog stays
// open); close ("onClose", a menu item) and the back key close it as the top dialog. Every
// handler acts only while the dialog may (CanOperate). Render thread only.

#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQLoginSocialSelectLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "LoginSocialSelectLayer.ccbi";

    static KQLoginSocialSelectLayer* create();
    std::string className() const override { return "KQLoginSocialSelectLayer"; }

    void onLoginFacebook(engine::Node* sender);
    void onLoginGoogle(engine::Node* sender);
    void onLoginSinaWeibo(engine::Node* sender);
    void onClose(engine::Node* sender);
    void onBackKey() override;
    void AfterCreate() override;

private:
    KQLoginSocialSelectLayer();

    void LoginWith(engine::Node* sender, int type);
};

KQ_DECLARE_NODE_LOADER(KQLoginSocialSelectLayer, engine::LayerKindLoader)
