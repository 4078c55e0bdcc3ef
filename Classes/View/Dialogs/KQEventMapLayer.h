#pragma once
// The weekly tournament's map ("EventMapLayer.ccbi"), shown over the world map while the view
// is in state 2, with its heads-up display: the map base over the event level table. One node
// per event level, the dashed path, the player's avatar at the current event level and the
// friends' at theirs, a count-down on levels not yet playable again and a reward box over
// levels with an extra reward. The nodes are built on the first frame in which the tournament
// is open and logged in (its table may arrive after the map). A level tap starts the level
// when the display allows play; a box tap previews its reward; a won extra reward shows the
// box again as received. Render thread only.
//
//   map->SetUILayer(ui);
//   map->EnterWorldMap(eventUser->GetCurrentLevel(), false, false);

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "Classes/View/WorldMap/KQWorldMapLayerBaseImpl.h"
#include "engine/scenes/LayerKindLoader.h"

class KQEventMapUILayer;
struct LEVEL_EVENT_TABLE_ENTRY;

class KQEventMapLayer : public KQWorldMapLayerBaseImpl {
public:
    static constexpr const char* kBoxFile = "ccbanim/box.ccbi";
    static constexpr const char* kBoxRewardsFile = "EventBoxRewards.ccbi";
    static constexpr float kBoxScale = 0.3f;
    static constexpr int32_t kFirstLevelId = 10001;
    // Band width, texture repeat and quad length of the path line.
    static constexpr const char* kPathTexture = "dash1.png";
    static constexpr float kPathWidth = 20;
    static constexpr float kPathTextureLength = 20;
    static constexpr float kPathStep = 10;
    // The avatar stands this much above the level's place.
    static constexpr float kAvatarRise = 14;

    static KQEventMapLayer* create() { return initialised(new KQEventMapLayer()); }
    std::string className() const override { return "KQEventMapLayer"; }

    // The heads-up display (not owned); null while none is given.
    void SetUILayer(KQEventMapUILayer* layer);
    KQEventMapUILayer* GetUILayer() const { return m_pEventUILayer; }

    engine::TimelineCallback resolveTimelineCallback(engine::Object* target,
                                                     const std::string& name) override;
    // The base's set-up, then the frame step and the reward-received event.
    void AfterCreate() override;
    void update(float dt) override;

    void Hide() override;
    void Show() override;
    void SetCanOperate(bool canOperate) override;
    // Event music; an ended tournament leaves the map at once.
    void EnterWorldMap(int32_t levelId, bool advance, bool won) override;
    // The level EnterWorldMap was last given.
    int32_t GetEnteredLevel() const { return m_iEnteredLevel; }

    int GetSceneId() const override;
    // 0: the map is no scene's.
    LoadingSceneType GetLoadingSceneType() const override {
        return static_cast<LoadingSceneType>(0);
    }
    void UpdateLevelNodes() override;
    void SetupLevelNode(const LEVEL_TABLE_ENTRY& entry) override;
    engine::Point GetAvatarPos(int32_t levelId, int index) override;
    int32_t GetMaxLevelID() const override;
    int32_t GetCurLevelID() const override;
    int32_t IncreaseCurLevelID() override;
    int32_t GetLevelIndexByID(int32_t levelId) const override { return levelId - kFirstLevelId; }
    LEVEL_NODE_SHOW_META GetLevelNodeShowMeta(const LEVEL_TABLE_ENTRY& entry) const override;
    int32_t GetLevelCount() const override;
    const LEVEL_TABLE_ENTRY* GetLevelEntry(int32_t levelId) const override;
    std::vector<const KQFRIEND_GAME_DATA*> GetUserScoreDataList() const override;
    // The display's play permission, whatever the level; false without a display.
    bool CanPlayLevel(int32_t levelId) const override;
    void UpdateFriendAvatars() override;

    // The event table's nodes in table order, the path through them, centred on the current
    // event level.
    void CreateLevelNodes();
    // The reward box of the entry's extra reward with the description; false (logged) when the
    // reward is not in the reward table. A received one raises the pop-up reward event.
    bool ShowBoxBonus(const LEVEL_EVENT_TABLE_ENTRY& entry, const std::string& description,
                      bool received);
    // Level id to its reward box.
    const std::map<int32_t, KQCCBAnimNode*>& GetBoxes() const { return m_kBoxes; }

    void onSelectLevel(engine::Node* sender) override;
    void onBoxBonus(engine::Node* sender);

protected:
    KQEventMapLayer();

private:
    void UpdateCountDowns();
    void OnRewardExecuted(int32_t levelId);

    KQEventMapUILayer* m_pEventUILayer = nullptr;
    std::map<int32_t, KQCCBAnimNode*> m_kBoxes;
    int32_t m_iEnteredLevel = 0;
};
KQ_DECLARE_NODE_LOADER(KQEventMapLayer, engine::LayerKindLoader)
