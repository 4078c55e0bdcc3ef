#pragma once
// The friends who play, highest level first, asked for a heart (mode 0) or for the unlock of a
// level (mode 4): a vertical list of rows ("ccbanim/FriendList.ccbi") 105 apart, each with
// rank, photo, frame, name, level and a check box; a friend asked already in this half-day has
// no check box. OK ("onOK") closes the dialog and sends the request to the ticked friends
// under the transaction overlay; its answer writes the half-day list of the friends asked,
// even when the dialog is gone. Check-all ("onCheckAll") ticks every row or none. Another mode
// lists every friend as asked and sends nothing. Destroyed after its close. Render thread
// only.
//
// Required member ("Miss control!"): m_pScroll; m_pAllTick is optional.

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQCCBAnimNode;
class KQScrollView;

class KQAskFriendsForHeartsLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "AskFriendsForHearts.ccbi";
    static constexpr const char* kRowFile = "ccbanim/FriendList.ccbi";
    static constexpr float kRowPitch = 105;
    static constexpr int kRowTouchPriority = 100;
    static constexpr int32_t kModeHeart = 0;
    static constexpr int32_t kModeUnlock = 4;

    static KQAskFriendsForHeartsLayer* create() {
        return initialised(new KQAskFriendsForHeartsLayer);
    }
    std::string className() const override { return "KQAskFriendsForHeartsLayer"; }

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;
    void onBackKey() override { onClose(nullptr); }

    // Set before the dialog is loaded for display.
    void SetMode(int32_t mode) { m_iMode = mode; }
    void SetUnlockLevelId(int32_t levelId) { m_iUnlockLevelId = levelId; }
    // Fills the list again (OnLoad does).
    void UpdateUI();

    void onClose(engine::Node* sender);
    void onOK(engine::Node* sender);
    void onCheckAll(engine::Node* sender);
    void onCheckItem(engine::Node* sender);

    const std::vector<std::string>& GetIds() const { return m_aIds; }
    const std::vector<bool>& GetSelected() const { return m_aSelected; }
    const std::vector<KQCCBAnimNode*>& GetRows() const { return m_aRows; }
    KQScrollView* GetScrollView() const { return m_pScrollView; }

protected:
    KQAskFriendsForHeartsLayer();

private:
    bool AskedAlready(const std::string& id) const;
    void FillRow(KQCCBAnimNode* row, std::size_t index, float contentHeight);
    void UpdateTick();
    void SetTick(std::size_t index, bool on);
    void SendRequest(const std::vector<std::string>& ids);

    engine::Node* m_pScroll = nullptr;
    engine::Node* m_pAllTick = nullptr;
    KQScrollView* m_pScrollView = nullptr;
    int32_t m_iMode = kModeHeart;
    int32_t m_iUnlockLevelId = 0;
    std::vector<KQCCBAnimNode*> m_aRows;
    std::vector<std::string> m_aIds;
    std::vector<int32_t> m_aLevels;
    std::vector<bool> m_aSelected;
};

KQ_DECLARE_NODE_LOADER(KQAskFriendsForHeartsLayer, engine::LayerKindLoader)
