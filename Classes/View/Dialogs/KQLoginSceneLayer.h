#pragma once
// The login dialog ("Login.ccbi"), pushed by the login scene. On load it logs in again at
// once with the social network used last when a session or the logged-in setting exists
// (and that network has a manager); without either it shows the login buttons. The Facebook
// button and its hint follow the purchase platform ("Amazon" has its own); the hint shows
// when exactly one player profile is stored. Music and sound switches, a version label and,
// in beta builds, a red build label. The back key ends the application. Every handler acts
// only while the dialog may (CanOperate), then clicks. Render thread only.

#include <string>

#include "Classes/View/Dialogs/KQSoundSwitches.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQLabel;

class KQLoginSceneLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "Login.ccbi";
    static constexpr const char* kAmazon = "Amazon";
    // Social-manager types the buttons pass (KQSocialManager::TYPE).
    static constexpr int kFacebook = 8;
    static constexpr int kGooglePlus = 5;
    static constexpr int kKakao = 3;
    static constexpr int kSinaWeibo = 6;
    // Tracking ids of the Facebook and Google+ buttons.
    static constexpr int kTrackFacebook = 10000;
    static constexpr int kTrackGoogle = 10001;

    static KQLoginSceneLayer* create();
    std::string className() const override { return "KQLoginSceneLayer"; }

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    // The back key, the required members ("Miss control"), the beta label, the version text.
    void AfterCreate() override;
    // The auto-login rule, then the login nodes and icons.
    void OnLoad() override;
    // The buttons that follow the purchase platform and the hint of a single profile.
    void UpdateLoginNodes(const std::string& iapPlatform);
    void UpdateIcon();

    void onLogin(engine::Node* sender);
    void onLoginFacebook(engine::Node* sender);
    void onLoginFacebook2(engine::Node* sender);
    void onLoginGoogle(engine::Node* sender);
    void onLoginKakao(engine::Node* sender);
    void onLoginSinaWeibo(engine::Node* sender);
    void onGuestLogin(engine::Node* sender);
    void onMusic(engine::Node* sender);
    void onSound(engine::Node* sender);
    // The back key: ends the director when the dialog may act.
    void onClose(engine::Node* sender);
    void onBackKey() override;

    engine::Node* GetLoginNode() const { return m_pLoginNode; }
    engine::Node* GetGuestNode() const { return m_pGuestNode; }
    KQLabel* GetVersionLabel() const { return m_pVerLabel; }

private:
    KQLoginSceneLayer();

    // Gate and click; false when the dialog may not act.
    bool Press(engine::Node* sender);
    void LoginWith(engine::Node* sender, int type);

    engine::Node* m_pLoginNode = nullptr;
    engine::Node* m_pLoadingTips = nullptr;
    engine::Node* m_pGuestNode = nullptr;
    KQSoundSwitches m_kSwitches;
    engine::Node* m_pNaverAllAges = nullptr;
    KQLabel* m_pVerLabel = nullptr;
    engine::Node* m_pFacebook = nullptr;
    engine::Node* m_pFacebookForAmazon = nullptr;
    engine::Node* m_pF8LoginHint = nullptr;
    engine::Node* m_pF8LoginHintForAmazon = nullptr;
    engine::Node* m_pGooglePlus = nullptr;
    engine::Node* m_pAppStoreLogin = nullptr;
    engine::Node* m_pGooglePlayLogin = nullptr;
};

KQ_DECLARE_NODE_LOADER(KQLoginSceneLayer, engine::LayerKindLoader)
