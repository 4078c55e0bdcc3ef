#pragma once
// The holiday sale's notice ("MerryChristmas.ccbi"): the sale's bonus percent in
// "m_pEventPerc", its time left in "m_pTimerLabel" (every frame) and its downloaded picture in
// "m_pBgImage" (all three required: "Miss control!"), its duration in the optional
// "m_pEventDuration". Buy ("onBuy") closes it and opens the crystal store; close ("onClose", a
// menu item) and the back key only close it. It stays cached after closing and is reused.
// Render thread only.

#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

namespace engine {
class Sprite;
}

class KQLabel;

class KQMerryChristmasLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "MerryChristmas.ccbi";

    static KQMerryChristmasLayer* create();
    std::string className() const override { return "KQMerryChristmasLayer"; }

    void onBuy(engine::Node* sender);
    void onClose(engine::Node* sender);
    void onBackKey() override;

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;

    KQLabel* GetPercentLabel() const { return m_pEventPerc; }
    KQLabel* GetTimerLabel() const { return m_pTimerLabel; }
    KQLabel* GetDurationLabel() const { return m_pEventDuration; }

protected:
    KQMerryChristmasLayer();

private:
    void Update(float seconds);

    KQLabel* m_pEventPerc = nullptr;
    KQLabel* m_pTimerLabel = nullptr;
    engine::Sprite* m_pBgImage = nullptr;
    KQLabel* m_pEventDuration = nullptr;
};

KQ_DECLARE_NODE_LOADER(KQMerryChristmasLayer, engine::LayerKindLoader)
