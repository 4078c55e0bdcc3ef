#pragma once
// The avatar-frame store ("AvatarStore.ccbi"): the player's card (picture, frame, name, level,
// stars available, moongrass) and a grid of every frame of the event store, three a row, on a
// vertical scroll view in the place of "m_pScroll" (required, "Miss control!"). Each cell
// ("ccbanim/AvatarStoreList.ccbi") shows its frame, and its price until owned; tapping an
// owned frame wears it, another opens the buy dialog. A bought frame (event 11) is worn at
// once; "play" in the no-moongrass dialog (event 12) closes the store. Close ("onClose") and
// the back key close. Render thread only.

#include <cstdint>
#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQCCBAnimNode;
class KQLabel;
class KQScrollView;

namespace engine {
class Sprite;
}

class KQAvatarStoreLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "AvatarStore.ccbi";
    static constexpr const char* kCellFile = "ccbanim/AvatarStoreList.ccbi";
    static constexpr int kColumns = 3;
    static constexpr int kButtonPriority = 100;

    static KQAvatarStoreLayer* create() { return initialised(new KQAvatarStoreLayer); }
    std::string className() const override { return "KQAvatarStoreLayer"; }

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;
    void OnUserDataSynchronized() override;
    void onBackKey() override;

    void UpdateUI();
    void UpdateBoughtAvatar();
    // Wears the frame of the event store's id; nothing for an id the store lacks.
    void SetAvatar(int32_t frameId);

    void onShowBuy(engine::Node* sender);
    void onClose(engine::Node* sender);

    KQScrollView* GetScrollView() const { return m_pScrollView; }
    engine::Node* GetGrid() const { return m_pScroll; }

protected:
    KQAvatarStoreLayer();

private:
    void UpdatePlayerCard();
    void UpdateGrid();
    static void UpdateFrameNode(KQCCBAnimNode& cell, bool owned, bool crystal, int32_t price);
    void Close();

    engine::Node* m_pScroll = nullptr;
    engine::Node* m_pFrame = nullptr;
    engine::Sprite* m_pPhoto = nullptr;
    KQLabel* m_pNameLabel = nullptr;
    KQLabel* m_pLevelLabel = nullptr;
    KQLabel* m_pStarLabel = nullptr;
    KQLabel* m_pTotalStarLabel = nullptr;
    KQLabel* m_pLabelMoongrass = nullptr;
    KQScrollView* m_pScrollView = nullptr;
};

KQ_DECLARE_NODE_LOADER(KQAvatarStoreLayer, engine::LayerKindLoader)
