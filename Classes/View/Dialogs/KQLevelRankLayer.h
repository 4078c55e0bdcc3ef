#pragma once
// The friends who play, ranked by progress ("LevelRank.ccbi"), opened from the map's display:
// the player and his friends in game, 100 apart on a vertical scroll view with a scroll bar,
// each row ("ccbanim/LevelRankList.ccbi") with rank, photo, frame, name, level reached, a tick
// and a heart item. The friends without a heart this half-day start ticked; send ("onSend")
// gives the ticked ones a heart (at most 30 per request), a row's heart item that friend
// alone, select-all ("onSelectAll") ticks every unsent row or none; locate-me
// ("onLocateMyPosition") brings the player's row near the top; invite ("onInviteFriends")
// opens the invitation. It closes by itself once every friend in it has a heart. Render
// thread only.
//
// Required members ("Miss control!"): m_pFriendsInGameScroll, m_pSelectAll, m_pSendButton,
// m_pSelectAllButton, m_pYourRank, m_pYourRankUnderline, m_pLocateMyPosition,
// m_pScrollBarBase, m_pScrollBar (a nine-patch), m_pInvite.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Classes/View/Dialogs/KQListScrollBar.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQCCBAnimNode;
class KQScrollView;
struct KQFRIEND_GAME_DATA;

namespace engine {
class NinePatch;
class SystemFontLabel;
}  // namespace engine

class KQLevelRankLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "LevelRank.ccbi";
    static constexpr const char* kRowFile = "ccbanim/LevelRankList.ccbi";
    static constexpr float kRowPitch = 100;
    static constexpr int kRowTouchPriority = 100;

    static KQLevelRankLayer* create() { return initialised(new KQLevelRankLayer); }
    std::string className() const override { return "KQLevelRankLayer"; }

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;
    void OnPushStack() override;
    void update(float seconds) override;

    void onClose(engine::Node* sender);
    void onSend(engine::Node* sender);
    void onInviteFriends(engine::Node* sender);
    void onSelectAll(engine::Node* sender);
    void onLocateMyPosition(engine::Node* sender);
    void onSelectOne(engine::Node* sender);
    void onSendHeartToOneFriend(engine::Node* sender);

    // The social ids of the rows, in row order; their ticks and sent marks.
    std::vector<std::string> GetRowIds() const;
    const std::vector<bool>& GetTicked() const { return m_aTicked; }
    const std::vector<bool>& GetSent() const { return m_aSent; }
    const std::vector<KQCCBAnimNode*>& GetRows() const { return m_aRows; }
    int32_t GetMyRank() const { return m_iMyRank; }
    KQScrollView* GetScrollView() const { return m_pScrollView; }

    // The rank order: higher level, then a higher score there, then more stars; a record
    // without a score on its own level after those with one, and such records by id.
    static bool RanksBefore(const KQFRIEND_GAME_DATA& a, const KQFRIEND_GAME_DATA& b);

protected:
    KQLevelRankLayer();

private:
    void UpdateUi();
    void InitializeUiIfNoFriendsInGame();
    void FillRow(KQCCBAnimNode* row, const KQFRIEND_GAME_DATA& record, int32_t index,
                 std::vector<std::pair<std::string, KQCCBAnimNode*>>& strangers);
    void UpdateItemCheck(std::size_t index, bool on);
    void UpdateSelectAllCheck();
    void UpdateSelectAllCheck(bool on);
    void SelectAllImplementation();
    bool AllHeartsSent() const;
    bool UpdateBottomButtons();
    void SendHeartImplementation(const std::vector<std::string>& ids);
    // Hearts the request reports as sent: the rows' items disabled, the rows unticked.
    void OnHeartsSent(const std::vector<std::string>& sent);
    void CloseImplementation();
    bool InRange(int index, const char* who) const;

    engine::Node* m_pFriendsInGameScroll = nullptr;
    engine::Node* m_pSelectAll = nullptr;
    engine::Node* m_pSendButton = nullptr;
    engine::Node* m_pSelectAllButton = nullptr;
    engine::SystemFontLabel* m_pYourRank = nullptr;
    engine::Node* m_pYourRankUnderline = nullptr;
    engine::Node* m_pLocateMyPosition = nullptr;
    engine::Node* m_pScrollBarBase = nullptr;
    engine::NinePatch* m_pScrollBar = nullptr;
    engine::Node* m_pInvite = nullptr;

    KQScrollView* m_pScrollView = nullptr;
    KQListScrollBar m_kScrollBar;
    std::vector<KQCCBAnimNode*> m_aRows;
    std::vector<const KQFRIEND_GAME_DATA*> m_aRecords;
    std::vector<bool> m_aTicked;
    std::vector<bool> m_aSent;
    std::map<std::string, std::size_t> m_kRowById;
    int32_t m_iMyRank = 0;
    std::size_t m_iInGameCount = 0;
    float m_fViewHeight = 0;
    float m_fContentHeight = 0;
};

KQ_DECLARE_NODE_LOADER(KQLevelRankLayer, engine::LayerKindLoader)
