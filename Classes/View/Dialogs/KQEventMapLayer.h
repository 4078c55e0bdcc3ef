#pragma once
// The week-event map ("EventMapLayer.ccbi"), shown over the world map while the view is in
// state 2, with its heads-up display. Until the event's screens are built it keeps what it is
// given (the display, the level it was entered at), shows and hides itself and counts the
// avatar redraws; it draws no levels and runs no queued callbacks (each is dropped, logged).
// Render thread only.
//
//   map->SetUILayer(ui);
//   map->EnterWorldMap(eventUser->GetCurrentLevel(), false, false);

#include <cstdint>
#include <functional>
#include <string>

#include "Classes/MatchKernel/Runtime/Ports/KQWorldMapLayerBase.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQEventMapUILayer;

class KQEventMapLayer : public KQCCBDialog, public KQWorldMapLayerBase {
public:
    static KQEventMapLayer* create() { return initialised(new KQEventMapLayer()); }
    std::string className() const override { return "KQEventMapLayer"; }

    // The heads-up display (not owned); null while none is given.
    void SetUILayer(KQEventMapUILayer* layer) { m_pUILayer = layer; }
    KQEventMapUILayer* GetUILayer() const { return m_pUILayer; }

    void showObstacleLevelReady() override {}
    void Hide() override { setVisible(false); }
    void Show() override { setVisible(true); }
    // Shows the map again at the level.
    void EnterWorldMap(int32_t levelId, bool advance, bool won) override;
    int32_t GetEnteredLevel() const { return m_iEnteredLevel; }
    void UpdateAvatars() override { ++m_iAvatarUpdates; }
    int32_t GetAvatarUpdates() const { return m_iAvatarUpdates; }
    void AutoTest() override {}
    void AddDelayCallback(std::function<void()> callback) override;

protected:
    KQEventMapLayer() = default;

private:
    KQEventMapUILayer* m_pUILayer = nullptr;
    int32_t m_iEnteredLevel = 0;
    int32_t m_iAvatarUpdates = 0;
};
KQ_DECLARE_NODE_LOADER(KQEventMapLayer, engine::LayerKindLoader)
