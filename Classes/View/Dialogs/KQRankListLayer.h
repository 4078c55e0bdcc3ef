#pragma once
// The strip of friends' ranks on one level inside the pre-level and result dialogs: the
// friends who scored there (and the player when he did), best first, each with rank or medal,
// name, photo, frame, score and a send-heart item, five dots for the scroll position and
// buttons to the first row ("onRankTop") and to the player's ("onRankMe"); a social-login
// button ("onFacebookLogin") while logged out. It is a node of its host's file, whose members
// below it name it as their "enclosing" target, and is never pushed: the host drives it.
//
// The pre-level dialog's strip (remember) keeps the level and the order shown; a result
// dialog's strip of the same level plays "Up", "Down" or "Appear" on each row against it and
// collects the friends whose rows moved down as the friends passed:
//
//   strip->InitByLevel(level, false);
//   for (const std::string& id : strip->GetPassedIds()) { ... }
//
// Required members ("Miss control!"): m_pFacebookLogin, m_pFacebookLogout, m_pFriendNode1,
// m_pFriendNode2, m_pFriendScroll, m_pDot1 .. m_pDot5. Rows beyond the first two come from
// "ccbanim/FriendRank.ccbi". Render thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "Classes/View/Framework/KQSocialPictures.h"
#include "engine/scenes/LayerKindLoader.h"
#include "engine/scenes/LoadedListener.h"

class KQCCBAnimNode;
class KQScrollView;
class KQSocialUser;

namespace engine {
class Sprite;
}

class KQRankListLayer : public KQCCBDialog, public engine::LoadedListener {
public:
    static constexpr const char* kRowFile = "ccbanim/FriendRank.ccbi";
    static constexpr const char* kTopRowFile = "ccbanim/FriendRank2.ccbi";
    static constexpr const char* kMyRowFile = "ccbanim/FriendRank3.ccbi";

    static KQRankListLayer* create() { return initialised(new KQRankListLayer); }
    std::string className() const override { return "KQRankListLayer"; }

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    // Its subtree bound: the member check and the scroll view.
    void onNodeLoaded(engine::Node* node, engine::Loader* loader) override;
    void AfterCreate() override;

    // Binds the strip to the level and fills it while logged in; remember: the pre-level
    // dialog's strip, whose order the result dialogs compare with.
    void InitByLevel(int32_t levelId, bool remember);
    // The scroll view's touch and the dots; every frame from the host.
    void Update(float seconds);
    void OnLoginSuccessImplementation();
    void OnFriendChangedImplementation();

    const std::vector<std::string>& GetShownIds() const { return m_aShownIds; }
    const std::vector<std::string>& GetPassedIds() const { return m_aPassedIds; }
    const std::vector<int32_t>& GetPassedScores() const { return m_aPassedScores; }
    // The player's 1-based row, -1 without one; his score there.
    int32_t GetMyRank() const { return m_iMyRank; }
    int32_t GetMyScore() const { return m_iMyScore; }
    KQScrollView* GetScrollView() const { return m_pScrollView; }

    // The level and order the last pre-level strip showed, shared by every strip.
    // What the pre-level strip remembers of its fill.
    static void Remember(int32_t levelId, std::vector<std::string> ids);
    static int32_t GetRememberedLevel();
    static const std::vector<std::string>& GetRememberedIds();
    static void ForgetRemembered();

    void onFacebookLogin(engine::Node* sender);
    void onRankTop(engine::Node* sender);
    void onRankMe(engine::Node* sender);
    void onSendHeart(engine::Node* sender);

protected:
    KQRankListLayer();

private:
    struct Entry {
        std::string id;
        int32_t score = 0;
    };

    // The rows of the level, best score first, up to the first one the social manager does
    // not know.
    std::vector<Entry> GetVaiableUsers() const;
    void UpdateFriendStatus();
    void SetupNode(KQCCBAnimNode* row, const std::shared_ptr<KQSocialUser>& user, int32_t index,
                   int32_t score, KQPendingFrames& pending);
    // The row's place against the pre-level strip's: the timeline, and a friend passed.
    void PlayPlaceChange(KQCCBAnimNode* row, const std::string& id, int32_t index, int32_t score);
    // The rows of the three-file variant: a fresh row per entry.
    KQCCBAnimNode* VariantRow(int32_t index, bool mine);
    void ScrollToRow(int32_t index);
    void HideRows();

    engine::Node* m_pFacebookLogin = nullptr;
    engine::Node* m_pFacebookLogout = nullptr;
    engine::Node* m_pFriendScroll = nullptr;
    KQCCBAnimNode* m_pFriendNode1 = nullptr;
    KQCCBAnimNode* m_pFriendNode2 = nullptr;
    engine::Node* m_pMeNode = nullptr;
    engine::Node* m_pEmptyNode = nullptr;
    engine::Node* m_pNo1 = nullptr;
    std::array<engine::Sprite*, 5> m_aDots{};

    std::vector<KQCCBAnimNode*> m_aRows;
    std::vector<std::string> m_aShownIds;
    std::vector<std::string> m_aPassedIds;
    std::vector<int32_t> m_aPassedScores;
    int32_t m_iMyRank = -1;
    int32_t m_iMyScore = 0;
    int32_t m_iLevelId = 0;
    bool m_bRemember = false;
    KQScrollView* m_pScrollView = nullptr;
};

KQ_DECLARE_NODE_LOADER(KQRankListLayer, engine::LayerKindLoader)
