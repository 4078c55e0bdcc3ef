#pragma once
// The scrolling map of levels, view side of the runtime's KQWorldMapLayerBase: a tall picture
// dragged up and down (fling, rubber band past the ends, spring-back), a menu item and an
// animated node per level, the player's and friends' avatars, and the walk to the next level
// after a win. It is a scene-file layer never pushed on the dialog stack; the world map of one
// scene (KQWorldMapLayer) and the week-event map fill its level source. Render thread only.
//
// Geometry: the scrolled content is m_pBackLayer; B and T are the world y of its bottom and
// top edges, V0 and V1 those of the visible area. The content may pass either end by at most
// m_fOverscroll units (70 by the build configuration, times the map's scale).
//
//   map->SetupDialog("WorldMapLayer1.ccbi", timelines);   // AfterCreate checks the members
//   map->Update(1.0f / 60);                                // every frame, from the subclass
//   map->EnterWorldMap(level, true, true);                 // after a win: walk on

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Ports/KQWorldMapLayerBase.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Scenes/LoadingSceneType.h"
#include "Classes/View/WorldMap/KQLevelNodeShowMeta.h"
#include "engine/math/Geometry.h"
#include "engine/widgets/ImageMenuItem.h"

class BillboardNodeRoot;
class KQCCBAnimNode;
class KQProjectNode;
class KQTextureLine;
class KQUserDataBase;
struct KQFRIEND_GAME_DATA;
struct LEVEL_TABLE_ENTRY;

namespace engine {
class Action;
class Menu;
class Touch;
}  // namespace engine

class KQWorldMapLayerBaseImpl : public KQCCBDialog, public KQWorldMapLayerBase {
public:
    // Touch registration: targeted, before menus and buttons, not swallowing.
    static constexpr int kTouchPriority = -500;
    // A touch further than this from its start drags the map and is taken from the others.
    static constexpr float kDragDistance = 10;
    static constexpr int kAvatarZ = 10000;
    static constexpr int kFriendAvatarZ = 1000;
    // At most this many avatars stand at one level.
    static constexpr std::size_t kMaxAvatarsAtLevel = 4;
    static constexpr const char* kAvatarFile = "ccbanim/Avatar.ccbi";
    static constexpr const char* kDefaultPhoto = "ui/photo.png";

    bool init() override;
    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void AutoTest() override;
    void OnFriendChanged() override { UpdateAvatars(); }
    void onBackKey() override {}
    void visit(engine::Renderer& renderer) override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // The port's operations.
    void showObstacleLevelReady() override;
    void Hide() override;
    void Show() override;
    void EnterWorldMap(int32_t levelId, bool advance, bool won) override;
    void UpdateAvatars() override;
    void AddDelayCallback(std::function<void()> callback) override;

    // The level source and the places, filled by the subclass.
    virtual void OutputMapImage();
    virtual int GetSceneId() const = 0;
    virtual LoadingSceneType GetLoadingSceneType() const = 0;
    virtual void UpdateLevelNodes();
    virtual void SetupLevelNode(const LEVEL_TABLE_ENTRY& entry);
    virtual engine::Point GetAvatarPos(int32_t levelId, int index);
    virtual KQCCBAnimNode* CreateAvatar();
    virtual void UpdateLayerPos() {}
    virtual int32_t GetMaxLevelID() const = 0;
    virtual int32_t GetCurLevelID() const = 0;
    virtual int32_t IncreaseCurLevelID() = 0;
    virtual int32_t GetLevelIndexByID(int32_t levelId) const = 0;
    virtual LEVEL_NODE_SHOW_META GetLevelNodeShowMeta(const LEVEL_TABLE_ENTRY& entry) const = 0;
    virtual int32_t GetLevelCount() const = 0;
    virtual const LEVEL_TABLE_ENTRY* GetLevelEntry(int32_t levelId) const = 0;
    virtual std::vector<const KQFRIEND_GAME_DATA*> GetUserScoreDataList() const = 0;
    virtual bool CanPlayLevel(int32_t) const { return true; }
    virtual engine::Action* CreateMoveAvatarAction(float duration, engine::Point target);
    virtual void SetIconNodePosition(engine::Node* node, engine::Point point);
    virtual void UpdateFriendAvatars() = 0;

    // The per-frame step (the subclass schedules it).
    void Update(float dt);
    // Scrolls so that the map picture's y lies at the screen centre, without overscroll.
    void SetCenterY(float y);
    // Keeps the content within limit units past either end.
    void ClipPosition(float limit);
    // The level's menu item; null when it has none.
    engine::ImageMenuItem* GetLevelNode(int32_t levelId) const override;
    void ClearTouches();
    void unsetObstacleCleared() { m_bObstacleCleared = false; }
    void Disappear() { Hide(); }
    void ShowBonusLevelReward(int32_t rewardId, bool cleared);
    // Hides friends' avatars that stand on the player's current level node.
    void UpdateFriendAvatarsImplementation(const KQUserDataBase& userData);
    void ExpandLevel(int32_t levelId);
    void UnExpandLevel();

    // The level items' handler; the week-event map has its own.
    virtual void onSelectLevel(engine::Node* sender);
    void onBonusReward(engine::Node* sender);
    void onNextScene(engine::Node* sender);
    void onPreviousScene(engine::Node* sender);

    // What tests and the subclass read.
    engine::Node* GetBackLayer() const { return m_pBackLayer; }
    engine::Node* GetImageNode() const { return m_pImageNode; }
    BillboardNodeRoot* GetBillboardRoot() const { return m_pBillboardRoot; }
    KQCCBAnimNode* GetAvatar() const { return m_pAvatar; }
    KQCCBAnimNode* GetLevelAnimNode(int32_t levelId) const;
    const std::vector<KQCCBAnimNode*>& GetAvatarsAt(int32_t levelId) const;
    engine::Point GetVelocity() const { return m_kVelocity; }
    void SetVelocity(engine::Point velocity) { m_kVelocity = velocity; }
    float GetOverscroll() const { return m_fOverscroll; }
    int32_t GetSelectedLevel() const { return m_iSelectedLevel; }
    int32_t GetExpandedLevel() const { return m_iExpandedLevel; }
    bool IsAutoStartPending() const { return m_bAutoStartPending; }
    // The id of the touch that drags the map; -1 for none.
    int GetTouchId() const { return m_iTouchId; }
    KQTextureLine* GetTextureLine() const { return m_pTextureLine; }
    // Bottom (B) and top (T) world y of the content.
    float ContentBottom() const;
    float ContentTop() const;

protected:
    KQWorldMapLayerBaseImpl();
    void registerTouch() override;

    // Moves the back layer by the delta, given in world units.
    void MoveContent(engine::Point worldDelta);
    // Whether a touch is dragging the map now (its id is set and the finger is down).
    bool IsDragging() const;
    void UpdateBonusLevelNodes(const LEVEL_TABLE_ENTRY& entry, KQCCBAnimNode* node);
    void OnAvatarArrived();
    // The first level whose first avatar's photo holds the world point; 0 for none.
    int32_t FindTouchedGroup(engine::Point world) const;
    void HandleTap(engine::Point world);
    void CancelAndStoleTouch(engine::Touch* touch);
    void StopSwitchSceneHint();
    // The row of the level's type in a map's table of looks by type; a type past the table is
    // logged under the layer's name and gets row 5, the look of no item and no node.
    static LEVEL_NODE_SHOW_META ShowMetaOfType(std::span<const LEVEL_NODE_SHOW_META> metas,
                                               const LEVEL_TABLE_ENTRY& entry, const char* layer);

    KQProjectNode* m_pProjNode = nullptr;
    BillboardNodeRoot* m_pBillboardRoot = nullptr;
    engine::Menu* m_pMenu = nullptr;
    KQTextureLine* m_pTextureLine = nullptr;
    engine::Node* m_pLineNode = nullptr;
    engine::Node* m_pLevelsNode = nullptr;
    KQCCBAnimNode* m_pAvatar = nullptr;
    int32_t m_iSelectedLevel = 0;
    KQCCBDialog* m_pUILayer = nullptr;
    std::map<int32_t, KQCCBAnimNode*> m_kLevelNodes;
    bool m_bObstacleCleared = false;
    engine::Node* m_pImageNode = nullptr;
    bool m_bAutoStartPending = false;
    engine::Node* m_pBackLayer = nullptr;
    engine::Node* m_pBackgroundNode = nullptr;
    engine::Node* m_pForegroundNode1 = nullptr;
    engine::Node* m_pForegroundNode2 = nullptr;
    engine::Node* m_pForegroundNode3 = nullptr;
    engine::Node* m_pMidgroundNode = nullptr;
    std::map<int32_t, std::vector<KQCCBAnimNode*>> m_kLevelAvatars;
    float m_fClock = 0;
    float m_fLastMoveTime = 0;
    engine::Point m_kVelocity;
    engine::ImageMenuItem* m_pAutoStartItem = nullptr;
    // The dragging touch by id: the dispatcher forgets a touch once it ends, so no pointer is
    // kept past that.
    int m_iTouchId = -1;
    std::vector<KQCCBAnimNode*> m_kFriendAvatars;
    bool m_bStealingTouch = false;
    float m_fOverscroll;
    int32_t m_iExpandedLevel = -1;
    std::deque<std::function<void()>> m_kDelayCallbacks;
    std::vector<engine::Node*> m_kBillboardNodes;
};
