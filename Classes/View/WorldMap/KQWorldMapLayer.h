#pragma once
// The world map of one world scene, read from the scene's world-map file: the scene's levels
// from the level-world table on the map base, the dotted path through them, the parallax
// layers moved with the scroll, clouds over levels not reached yet, and the daily-mission and
// login-reward markers beside their levels. The game scene gives it the scene id, the loading
// type that led there and its heads-up display, and asks it to build itself. Render thread
// only.
//
//   map->SetSceneId(1);
//   map->SetLoadingSceneType(LOADING_GUEST_LOGIN);
//   map->InitUi();
//   map->SetUILayer(hud);

#include <map>
#include <string>

#include "Classes/View/WorldMap/KQWorldMapLayerBaseImpl.h"

class KQWorldMapUILayer;

class KQWorldMapLayer : public KQWorldMapLayerBaseImpl {
public:
    // Band width, texture repeat and quad length of the path line.
    static constexpr float kPathWidth = 10;
    static constexpr float kPathTextureLength = 15;
    static constexpr float kPathStep = 10;
    static constexpr const char* kPathTexture = "dash.png";

    static KQWorldMapLayer* create();
    std::string className() const override { return "KQWorldMapLayer"; }

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;

    void SetSceneId(int sceneId) { m_iSceneId = sceneId; }
    void SetLoadingSceneType(LoadingSceneType type) { m_eLoadingSceneType = type; }
    // The heads-up display (not owned); null while none is given.
    void SetUILayer(KQWorldMapUILayer* layer);
    KQWorldMapUILayer* GetUILayer() const { return m_pWorldMapUILayer; }
    // Schedules the step, places the scene's levels, the path and the markers.
    void InitUi();

    // The level that EnterWorldMap was last given.
    int32_t GetEnteredLevel() const { return m_iEnteredLevel; }
    const std::map<int32_t, engine::Node*>& GetClouds() const { return m_kClouds; }

    int GetSceneId() const override { return m_iSceneId; }
    LoadingSceneType GetLoadingSceneType() const override { return m_eLoadingSceneType; }
    int32_t GetMaxLevelID() const override;
    int32_t GetCurLevelID() const override;
    int32_t IncreaseCurLevelID() override;
    int32_t GetLevelIndexByID(int32_t levelId) const override;
    LEVEL_NODE_SHOW_META GetLevelNodeShowMeta(const LEVEL_TABLE_ENTRY& entry) const override;
    int32_t GetLevelCount() const override;
    const LEVEL_TABLE_ENTRY* GetLevelEntry(int32_t levelId) const override;
    std::vector<const KQFRIEND_GAME_DATA*> GetUserScoreDataList() const override;
    void UpdateFriendAvatars() override;
    void UpdateLayerPos() override;
    void UpdateLevelNodes() override;
    void OutputMapImage() override;

    void Hide() override;
    void Show() override;
    void SetCanOperate(bool canOperate) override;
    void EnterWorldMap(int32_t levelId, bool advance, bool won) override;
    void update(float dt) override;

    void onPnLoginReward(engine::Node* sender);
    void onBoxBonus(engine::Node* sender);
    void onDailyBonus(engine::Node* sender);

private:
    KQWorldMapLayer();
    void ShowRewardHint(bool box);
    void UpdateMarkers();

    KQWorldMapUILayer* m_pWorldMapUILayer = nullptr;
    engine::Node* m_pCloudsNode = nullptr;
    std::map<int32_t, engine::Node*> m_kClouds;
    KQCCBAnimNode* m_pDailyMissionNode = nullptr;
    KQCCBAnimNode* m_pPnLoginRewardNode = nullptr;
    KQCCBAnimNode* m_pNextSceneIcon = nullptr;
    KQCCBAnimNode* m_pPreviousSceneIcon = nullptr;
    KQProjectNode* m_pProjNodeFore = nullptr;
    int m_iSceneId = 0;
    LoadingSceneType m_eLoadingSceneType = static_cast<LoadingSceneType>(0);
    int32_t m_iEnteredLevel = 0;
};
