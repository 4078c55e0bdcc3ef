#pragma once
// The roadblock between two areas of the map ("ObstacleLevelLayer.ccbi"), opened for the
// player's current level: its three missions ("m_pUnlockMenuItem1".."3", tagged 0 to 2, with
// their done marks "m_pUnlockSprite1".."3"), played one after another with a wait between two
// (shown in "m_pTimeCount") that 500 fruit or three friends' help cancel; the crystal price of
// passing at once ("m_pLabelUnlockPrice", "onPurchaseTapped"); the friends who helped and the
// request for more ("onInvite"). The members named above are required ("Missing Control!",
// "Missing control!" for a mission item); the helper slots, panels, fruit button and the
// next mission's marker ("m_pSelectNode", timeline "Jump") are optional. Every button acts
// behind the dialog gate; the back key closes. A closed dialog leaves the scene's cache.
// Render thread only.
//
//   dialog->InitByLevel(11);   // fatal unless 11 is the player's current level

#include <array>
#include <cstdint>
#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQLabel;
namespace engine {
class Button;
class ImageMenuItem;
class Sprite;
}  // namespace engine

class KQObstacleLevelLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "ObstacleLevelLayer.ccbi";
    static constexpr int kMissions = 3;
    static constexpr int32_t kFruitToSkipWait = 500;
    static constexpr int kHelpersToSkipWait = 3;
    static constexpr const char* kUpdate = "KQObstacleLevelLayer::Update";

    static KQObstacleLevelLayer* create();
    std::string className() const override { return "KQObstacleLevelLayer"; }

    virtual void InitByLevel(int32_t levelId);
    int32_t GetLevelId() const { return m_iLevelId; }
    // The wait, the done marks and which mission may start; every frame while the level is
    // still the player's current one.
    void Update(float seconds);
    void UpdateHelpers();

    void onClose(engine::Node* sender);
    void onUnlockMissionTapped(engine::Node* sender);
    void onPurchaseTapped(engine::Node* sender);
    void onUseFruit(engine::Node* sender);
    void onInvite(engine::Node* sender);
    void onBackKey() override;
    void AutoTest() override;

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;

    KQLabel* GetTimeCount() const { return m_pTimeCount; }
    KQLabel* GetUnlockPrice() const { return m_pLabelUnlockPrice; }
    engine::ImageMenuItem* GetMissionItem(int index) const { return m_apMissionItems.at(index); }
    engine::Sprite* GetDoneMark(int index) const { return m_apDoneMarks.at(index); }
    engine::Node* GetSelectNode() const { return m_pSelectNode; }
    KQLabel* GetNameLabel(int index) const { return m_apNameLabels.at(index); }

protected:
    KQObstacleLevelLayer();

private:
    // The first mission not cleared; kMissions when all are.
    int nextMission() const;
    void moveSelectMarker(int next);
    void askFriends();

    int32_t m_iLevelId = 0;
    int32_t m_iShownWait = -1;
    KQLabel* m_pTimeCount = nullptr;
    KQLabel* m_pLabelUnlockPrice = nullptr;
    std::array<engine::ImageMenuItem*, kMissions> m_apMissionItems{};
    std::array<engine::Sprite*, kMissions> m_apDoneMarks{};
    std::array<engine::Node*, kMissions> m_apLevelNodes{};
    std::array<engine::Node*, kMissions> m_apInviteNodes{};
    std::array<engine::Sprite*, kMissions> m_apPhotos{};
    std::array<engine::Button*, kMissions> m_apInviteButtons{};
    std::array<KQLabel*, kMissions> m_apNameLabels{};
    engine::Button* m_pUseFruitButton = nullptr;
    engine::Node* m_pBeforeFruitStuffs = nullptr;
    engine::Node* m_pAfterFruitUnlockText = nullptr;
    engine::Node* m_pSelectNode = nullptr;
};

KQ_DECLARE_NODE_LOADER(KQObstacleLevelLayer, engine::LayerKindLoader)
