#pragma once
// The question when a climber got out of the board ("ClimberOut.ccbi", in a balloon-event level
// "ClimberOut_event.ccbi"): rescue it for crystals and play on ("onPlayOnWithMoney"), or give
// the level up ("onClose"). "m_pCrystalLabel" shows the running level's rescue price, read at
// every load (fatal "m_pCrystalLabel must be valid!" when the file lacks it). Both buttons act
// as soon as the dialog is on top, its opening timeline notwithstanding; a failed purchase
// opens the crystal store above the question. The back key does nothing, and the dialog stays
// in the scene's cache for the next climber. Render thread only.

#include <cstdint>
#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQLabel;

class KQClimberOutLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "ClimberOut.ccbi";
    static constexpr const char* kEventFileName = "ClimberOut_event.ccbi";
    // The crystal store's origin for a purchase that lacked crystals.
    static constexpr int32_t kCrystalStoreOrigin = 1;

    static KQClimberOutLayer* create() { return initialised(new KQClimberOutLayer()); }
    std::string className() const override { return "KQClimberOutLayer"; }

    int32_t GetPrice() const { return m_iPrice; }

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;
    // Buys when the automatic test allows it, else gives up.
    void AutoTest() override;

    void onPlayOnWithMoney(engine::Node* sender);
    void onClose(engine::Node* sender);

protected:
    KQClimberOutLayer();

private:
    KQLabel* m_pCrystalLabel = nullptr;
    int32_t m_iPrice = 0;
};
KQ_DECLARE_NODE_LOADER(KQClimberOutLayer, engine::LayerKindLoader)
