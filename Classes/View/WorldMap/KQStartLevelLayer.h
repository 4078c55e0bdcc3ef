#pragma once
// The pre-level dialog ("StartLevelLayer.ccbi"): the level's name, the stars already won, its
// collect goals (or the boss picture), the four pre-level boosters with the number owned, the
// friends' boxes and the embedded rank strip ("m_pRankList"). Play ("onPlay") starts the level,
// or opens "BossStartLayer.ccbi" on a boss level; close ("onClose", also the back key) returns
// to the map; a booster the player owns none of opens its purchase ("onBoostItemSelected");
// "onInfo" and "onRankHelp" open their explanations. Missing mandatory members are fatal
// ("Miss control!"), and so is a level table row of a kind that has no pre-level dialog. A
// level file, shipped or downloaded, whose goals the dialog cannot show is refused: InitByLevel
// answers false (logged) and the caller does not push the dialog. The dialog leaves the scene's
// cache when it closes. Render thread only.
//
//   if (dialog->InitByLevel(levelId)) scene->pushDialog(dialog);

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/math/Geometry.h"
#include "engine/scenes/LayerKindLoader.h"

class KQLabel;
class KQLevelData;
class KQRankListLayer;
struct LEVEL_TABLE_ENTRY;

namespace engine {
class ImageMenuItem;
class Sprite;
}  // namespace engine

// Whether the dialog shows its goals and how many booster slots it lays out.
struct START_LEVEL_LAYER_CONFIG {
    bool bShowTargetInfo = true;
    int32_t iBoostCount = 3;
    // The dialog's own values: goals shown, four boosters.
    bool Init();
};

class KQStartLevelLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "StartLevelLayer.ccbi";
    static constexpr const char* kBossStartFile = "BossStartLayer.ccbi";
    static constexpr int kTargetSlots = 4;
    static constexpr int kBoostSlots = 4;
    static constexpr int kTrackPlay = 10008;
    static constexpr int kTrackClose = 10009;
    static constexpr int kTrackBoosterPurchase = 10010;

    static KQStartLevelLayer* create() { return initialised(new KQStartLevelLayer()); }
    std::string className() const override { return "KQStartLevelLayer"; }

    // Fills the dialog for the level; false (logged) for an id without a table row or level
    // file, and for a level file whose goals are not one to four collect goals.
    virtual bool InitByLevel(int32_t levelId);
    int32_t GetLevelId() const { return m_iLevelId; }
    int32_t GetTargetCount() const { return m_iTargetCount; }
    int32_t GetBoostCount() const { return m_iBoostCount; }

    // left + (right - left) / n * (i + 0.5) between the goal markers (n the goal count) or the
    // booster markers (n the booster count).
    engine::Point GetTargetPos(int i) const;
    engine::Point GetBoostPos(int i) const;
    // The best player's and the next friend's boxes, from the rank strip's rows.
    void UpdateFriendStatus();

    // Every frame while loaded: the strip follows the gate; on top, the booster counts.
    virtual void Update(float seconds);
    virtual bool GetShowTargetInfo() const { return m_kConfig.bShowTargetInfo; }
    virtual void UpdateBoostItemStatus();
    // Asked by play first; true keeps the dialog open.
    virtual bool handleOnPlay() { return false; }

    void AfterCreate() override;
    void OnLoad() override;
    void OnFriendChanged() override;
    void OnLoginSuccess() override;
    void OnUserDataSynchronized() override;
    void onBackKey() override;
    // Play, when the dialog may act.
    void AutoTest() override;

    void onClose(engine::Node* sender);
    void onBoostItemSelected(engine::Node* sender);
    void onPlay(engine::Node* sender);
    void onInfo(engine::Node* sender);
    void onRankHelp(engine::Node* sender);

protected:
    KQStartLevelLayer();

    // The member of the name, null when the file has none.
    engine::Node* Member(const std::string& name) const;
    // The member as a label, wrapped once; null when the file has none.
    KQLabel* LabelMember(const std::string& name);
    bool IsTimeLevel() const;

    int32_t m_iLevelId = 0;
    const LEVEL_TABLE_ENTRY* m_pLevelEntry = nullptr;
    std::shared_ptr<KQLevelData> m_pLevelData;
    int32_t m_iGameType = 0;
    int32_t m_iTargetCount = 4;
    int32_t m_iBoostCount = 3;
    START_LEVEL_LAYER_CONFIG m_kConfig;
    std::array<engine::Point, 2> m_aTargetMarkers{};  // left, right
    std::array<engine::Point, 2> m_aBoostMarkers{};   // left, right
    std::array<engine::Sprite*, kTargetSlots> m_aTargetSprites{};
    std::array<KQLabel*, kTargetSlots> m_aTargetLabels{};
    std::array<engine::Node*, kTargetSlots> m_aTargetNodes{};
    // The four booster slots, then the left and right markers.
    std::array<engine::Node*, kBoostSlots + 2> m_aBoostNodes{};
    std::array<engine::ImageMenuItem*, kBoostSlots> m_aBoostItems{};
    std::array<engine::ImageMenuItem*, kBoostSlots> m_aBoostBadges{};
    KQRankListLayer* m_pRankList = nullptr;

private:
    // Shows the level's collect goals; false (logged) when the file's goals do not fit.
    bool ShowTargets();
};
KQ_DECLARE_NODE_LOADER(KQStartLevelLayer, engine::LayerKindLoader)
