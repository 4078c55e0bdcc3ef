#pragma once
// The week-event map ("EventMapLayer.ccbi"), shown over the world map while the view is in
// state 2, with its heads-up display. It stands on the map base; until the event's screens
// are built it keeps what it is given (the display, the level it was entered at), shows and
// hides itself and counts the avatar redraws; it reads none of the base's members, draws no
// levels and runs no queued callbacks (each is dropped, logged). Render thread only.
//
//   map->SetUILayer(ui);
//   map->EnterWorldMap(eventUser->GetCurrentLevel(), false, false);

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "Classes/View/WorldMap/KQWorldMapLayerBaseImpl.h"
#include "engine/scenes/LayerKindLoader.h"

class KQEventMapUILayer;

class KQEventMapLayer : public KQWorldMapLayerBaseImpl {
public:
    static KQEventMapLayer* create() { return initialised(new KQEventMapLayer()); }
    std::string className() const override { return "KQEventMapLayer"; }

    // The heads-up display (not owned); null while none is given.
    void SetUILayer(KQEventMapUILayer* layer);
    KQEventMapUILayer* GetUILayer() const { return m_pEventUILayer; }

    // The event's own map file comes with its screens: no member is required yet.
    void AfterCreate() override {}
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

    // The event's level source comes with its screens: no levels yet.
    int GetSceneId() const override { return 0; }
    LoadingSceneType GetLoadingSceneType() const override { return LOADING_GUEST_LOGIN; }
    int32_t GetMaxLevelID() const override { return 0; }
    int32_t GetCurLevelID() const override { return m_iEnteredLevel; }
    int32_t IncreaseCurLevelID() override { return m_iEnteredLevel; }
    int32_t GetLevelIndexByID(int32_t levelId) const override { return levelId; }
    LEVEL_NODE_SHOW_META GetLevelNodeShowMeta(const LEVEL_TABLE_ENTRY&) const override {
        return {};
    }
    int32_t GetLevelCount() const override { return 0; }
    const LEVEL_TABLE_ENTRY* GetLevelEntry(int32_t) const override { return nullptr; }
    std::vector<const KQFRIEND_GAME_DATA*> GetUserScoreDataList() const override { return {}; }
    void UpdateFriendAvatars() override {}

protected:
    KQEventMapLayer() = default;

private:
    KQEventMapUILayer* m_pEventUILayer = nullptr;
    int32_t m_iEnteredLevel = 0;
    int32_t m_iAvatarUpdates = 0;
};
KQ_DECLARE_NODE_LOADER(KQEventMapLayer, engine::LayerKindLoader)
