#pragma once
// The pre-level dialog of a weekly-event level ("EventLevelStartLayer.ccbi"): in place of the
// boosters it lists the in-level items the level grants ("m_pItemNumLabel1" to "4"), shows the
// crystals a play costs now ("m_pCrystalLabel", optional) and, while the level must still wait,
// the wait ("m_pPlayWaitNode" with "m_pPlayTimeLabel") instead of play ("m_pPlayNode"). Play
// with fewer crystals than the cost opens the crystal store and keeps the dialog. When the
// player has no record of the level the dialog asks the event for the records again and
// closes, once per opening, and only while it is still the top dialog. More than four granted
// item types are fatal ("item number error"). Render thread only.

#include <string>

#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "Classes/View/WorldMap/KQStartLevelLayer.h"
#include "engine/scenes/LayerKindLoader.h"

class KQEventStartLevelLayer : public KQStartLevelLayer {
public:
    static constexpr const char* kEventFileName = "EventLevelStartLayer.ccbi";
    static constexpr int32_t kCrystalStoreOrigin = 1;

    static KQEventStartLevelLayer* create() { return initialised(new KQEventStartLevelLayer()); }
    std::string className() const override { return "KQEventStartLevelLayer"; }

    bool InitByLevel(int32_t levelId) override;
    void Update(float seconds) override;
    bool GetShowTargetInfo() const override { return true; }
    void UpdateBoostItemStatus() override;
    bool handleOnPlay() override;
    void OnUserDataSynchronized() override { UpdateBoostItemStatus(); }

    // The wait or play node by the seconds the level must still wait.
    void UpdateEvent();
    bool IsCloseQueued() const { return m_bCloseQueued; }

protected:
    KQEventStartLevelLayer();

private:
    int32_t CrystalCost() const;
    void onBoosterWithoutHandler(engine::Node*) {}

    bool m_bCloseQueued = false;
};
KQ_DECLARE_NODE_LOADER(KQEventStartLevelLayer, engine::LayerKindLoader)
