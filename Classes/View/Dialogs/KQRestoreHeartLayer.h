#pragma once
// Hearts ("RestoreHeartLayer.ccbi"): refill them for crystals ("onRefillHeart"), raise their
// limit for crystals ("onUpgradeMax") or ask friends for them ("onAskFriend"). The prices of
// the merchandise rows "life" and "life_limit" go into "m_pMoneyLabel" and "m_pMoneyLabel2"
// and "m_pMoneyLabelLifeLimit"; "m_pNodeFull" (both offers) shows until the limit of 8 hearts
// is reached, then "m_pNodeSimple" (the refill only). All five are required ("Missing
// Control!"). A purchase that cannot be paid opens the crystal store above; close ("onClose",
// a menu item) and the back key close it. Each handler tracks its id (10027 to 10030) on the
// event bus. Render thread only.

#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQLabel;

class KQRestoreHeartLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "RestoreHeartLayer.ccbi";
    static constexpr const char* kAskFriendFileName = "Askfriends.ccbi";
    static constexpr int kCloseTrackingId = 10027;
    static constexpr int kRefillTrackingId = 10028;
    static constexpr int kUpgradeTrackingId = 10029;
    static constexpr int kAskFriendTrackingId = 10030;

    static KQRestoreHeartLayer* create();
    std::string className() const override { return "KQRestoreHeartLayer"; }

    void onRefillHeart(engine::Node* sender);
    void onUpgradeMax(engine::Node* sender);
    void onAskFriend(engine::Node* sender);
    void onClose(engine::Node* sender);
    void onBackKey() override;
    void AutoTest() override;
    void OnUserDataSynchronized() override;

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;

    KQLabel* GetMoneyLabel() const { return m_pMoneyLabel; }
    KQLabel* GetMoneyLabel2() const { return m_pMoneyLabel2; }
    KQLabel* GetLifeLimitLabel() const { return m_pMoneyLabelLifeLimit; }
    engine::Node* GetNodeFull() const { return m_pNodeFull; }
    engine::Node* GetNodeSimple() const { return m_pNodeSimple; }

protected:
    KQRestoreHeartLayer();

private:
    void updateOnUserDataChanged();
    // Buys the merchandise row: on success closes and, when the player had no life, tells the
    // heart pricing script of the purchase; else the crystal store opens above.
    void Buy(const char* merchandise);

    KQLabel* m_pMoneyLabel = nullptr;
    KQLabel* m_pMoneyLabel2 = nullptr;
    KQLabel* m_pMoneyLabelLifeLimit = nullptr;
    engine::Node* m_pNodeFull = nullptr;
    engine::Node* m_pNodeSimple = nullptr;
};

KQ_DECLARE_NODE_LOADER(KQRestoreHeartLayer, engine::LayerKindLoader)
