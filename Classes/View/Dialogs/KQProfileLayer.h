#pragma once
// The profile of a friend or of the player ("ProfilePopup.ccbi"): names, photo, frame, level
// reached, stars, and whether a heart went to the friend this half-day ("m_pSendNode" or
// "m_pUnSendNode"). It shows only for an id the friends' data has a record of. OK ("onOK")
// closes it and sends a heart to a friend who has none yet; close ("onClose") and the back key
// close. Required members: the two name labels, the level, star and total-star labels, the
// photo and the two heart nodes ("Miss control!"). It leaves the cache when closed. Render
// thread only.

#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQLabel;

namespace engine {
class Sprite;
}

class KQProfileLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "ProfilePopup.ccbi";

    static KQProfileLayer* create() { return initialised(new KQProfileLayer); }
    std::string className() const override { return "KQProfileLayer"; }

    // Loads the profile of the user (empty: the player) under the parent and pushes it; null,
    // with nothing shown, when there is no record of the user.
    static KQProfileLayer* Show(const std::string& userId, engine::Node* parent);

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void OnUserDataSynchronized() override;
    void onBackKey() override;

    // Fills the popup; false when there is no record of the user.
    bool UpdateUI();

    void onOK(engine::Node* sender);
    void onClose(engine::Node* sender);

protected:
    KQProfileLayer();

private:
    // A friend's id (not empty, not the player's) that has no heart from the player yet.
    bool CanSendHeart() const;

    KQLabel* m_pNameLabel = nullptr;
    KQLabel* m_pNameLabel2 = nullptr;
    KQLabel* m_pLevelLabel = nullptr;
    KQLabel* m_pStarLabel = nullptr;
    KQLabel* m_pTotalStarLabel = nullptr;
    KQLabel* m_pLabelMoongrass = nullptr;
    engine::Sprite* m_pPhoto = nullptr;
    engine::Node* m_pSendNode = nullptr;
    engine::Node* m_pUnSendNode = nullptr;
    engine::Node* m_pFrame = nullptr;
    engine::Node* m_pChange = nullptr;
    std::string m_strUserId;
};

KQ_DECLARE_NODE_LOADER(KQProfileLayer, engine::LayerKindLoader)
