#pragma once
// The world map of one world scene, read from the scene's world-map file. The game scene
// gives it the scene id, the loading type that led there and its heads-up display, and asks it
// to build its interface; until the map's own Parts land it keeps what it is given, builds
// nothing and draws no levels, and the runtime's questions (ready roadblock, avatars,
// automatic play) change nothing but hiding. Callbacks queued for when the map takes input run
// one a frame, in order, while no timeline of the map runs and it can operate. Render thread only.
//
//   map->SetSceneId(1);
//   map->SetLoadingSceneType(LOADING_GUEST_LOGIN);
//   map->InitUi();
//   map->SetUILayer(hud);

#include <deque>
#include <functional>
#include <string>

#include "Classes/MatchKernel/Runtime/Ports/KQWorldMapLayerBase.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Scenes/LoadingSceneType.h"

class KQWorldMapUILayer;

class KQWorldMapLayer : public KQCCBDialog, public KQWorldMapLayerBase {
public:
    static KQWorldMapLayer* create();
    std::string className() const override { return "KQWorldMapLayer"; }

    void SetSceneId(int sceneId) { m_iSceneId = sceneId; }
    int GetSceneId() const { return m_iSceneId; }
    void SetLoadingSceneType(LoadingSceneType type) { m_eLoadingSceneType = type; }
    LoadingSceneType GetLoadingSceneType() const { return m_eLoadingSceneType; }
    // The heads-up display (not owned); null while none is given.
    void SetUILayer(KQWorldMapUILayer* layer) { m_pWorldMapUILayer = layer; }
    KQWorldMapUILayer* GetUILayer() const { return m_pWorldMapUILayer; }
    void InitUi() {}

    void showObstacleLevelReady() override {}
    void Hide() override { setVisible(false); }
    void Show() override { setVisible(true); }
    // Shows the map again; the avatar's walk comes with the map's levels.
    void EnterWorldMap(int32_t levelId, bool, bool) override {
        m_iEnteredLevel = levelId;
        setVisible(true);
    }
    int32_t GetEnteredLevel() const { return m_iEnteredLevel; }
    void UpdateAvatars() override {}
    void AutoTest() override {}
    void AddDelayCallback(std::function<void()> callback) override;
    void update(float seconds) override;

private:
    KQWorldMapLayer() = default;

    int m_iSceneId = 0;
    int32_t m_iEnteredLevel = 0;
    LoadingSceneType m_eLoadingSceneType = LOADING_GUEST_LOGIN;
    KQWorldMapUILayer* m_pWorldMapUILayer = nullptr;
    std::deque<std::function<void()>> m_kDelayCallbacks;
};
