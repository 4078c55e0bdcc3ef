#pragma once
// The weekend sale ("WeekendSale.ccbi"): the scene file carries the offer's artwork; the
// dialog shows the time left ("m_pEndTimeHint", every second) and, to a player who never
// paid, the first-purchase hint ("m_pFirstPurchaseReward"), both optional labels. Buy
// ("onPurchase") starts the sale's purchase and closes; share ("onShare") posts the sale on
// the social network, or starts the Facebook login when not logged in; close ("onClose", a
// menu item) closes. When the sale has ended, the next tick closes the dialog if it is on top
// and keeps trying each second while another lies above it. Render thread only.

#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQLabel;

class KQWeekendSaleLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "WeekendSale.ccbi";
    static constexpr int kTrackingId = 10052;

    static KQWeekendSaleLayer* create();
    std::string className() const override { return "KQWeekendSaleLayer"; }

    // Only as the top dialog, and without the gate: "Disappear", pop, the count-down stopped.
    bool CloseImplementation();
    void onClose(engine::Node* sender);
    void onPurchase(engine::Node* sender);
    void onShare(engine::Node* sender);
    void AutoTest() override;

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void OnLoad() override;

    KQLabel* GetEndTimeLabel() const { return m_pEndTimeHint; }
    KQLabel* GetFirstPurchaseLabel() const { return m_pFirstPurchaseReward; }

protected:
    KQWeekendSaleLayer();

private:
    void UpdateEndHintTime();

    KQLabel* m_pEndTimeHint = nullptr;
    KQLabel* m_pFirstPurchaseReward = nullptr;
};

KQ_DECLARE_NODE_LOADER(KQWeekendSaleLayer, engine::LayerKindLoader)
