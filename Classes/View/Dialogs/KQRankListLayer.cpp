/*
 * Fills a horizontal strip with the friends who have a record for one level, one row each, and
 * tracks the scroll position with dots. InitByLevel stores the level and mode, then
 * UpdateFriendStatus gathers the entries and passes each to SetupNode; a friend change runs the
 * same refresh. The row index ties everything together: it gives the rank, the heart's tag and the
 * place in m_aShownIds. A strip in remember mode saves its order in a process-wide record, and a
 * later strip for the same level that is not in that mode compares against it to animate changes
 * of place.
 */
#include "Classes/View/Dialogs/KQRankListLayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/KQVersionConfig.h"
#include "Classes/Base/Localization/KQNumberFormat.h"
#include "Classes/MatchKernel/Economy/Events/KQWeekEventLogicImpl.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQFriendGameData.h"
#include "Classes/MatchKernel/Runtime/Records/KQSocialGameDataImpl.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialUser.h"
#include "Classes/Social/KQSocialUserData.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQScrollView.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/SystemFontLabel.h"
#include "engine/widgets/ImageMenuItem.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

// The network of the strip's login button.
constexpr int32_t kFacebookLogin = 8;
constexpr float kScrollSeconds = 0.1f;
// The old place of a friend the pre-level strip did not show.
constexpr std::size_t kNotShown = 100000;

// The dots by their distance from the current one.
constexpr float kDotScales[] = {1.5f, 1.0f, 0.9f, 0.85f, 0.8f};
// Indexed by distance like the scales, so both tables need an entry for every distance Update can
// produce; adding dots means extending both.
constexpr engine::Color3B kDotColors[] = {
    {255, 32, 25}, {0, 203, 231}, {255, 255, 255}, {222, 222, 222}, {212, 212, 212}};
constexpr engine::Color3B kMyRowColor{255, 230, 50};
constexpr engine::Color3B kRowColor{255, 255, 255};

// The ids are in row order, so an id's position is its old zero-based place. Level -1 means
// nothing is remembered.
struct Remembered {
    int32_t level = -1;
    std::vector<std::string> ids;
};

// One static instance shared by all strips, so the order outlives the strip that saved it.
Remembered& remembered() {
    static Remembered shared;
    return shared;
}

std::shared_ptr<KQGameRuntimeImpl> Runtime() {
    return KQGameRuntimeImpl::GetExistingInstance();
}

// Compares ids rather than pointers, as the two user objects may differ. With no current user,
// nobody matches.
bool IsCurrentUser(const KQSocialManager& social, const KQSocialUser& user) {
    const std::shared_ptr<KQSocialUser> me = social.GetCurrentUser();
    return me && me->GetUserID() == user.GetUserID();
}

// A row without this label, or with one of another type, is left as it is.
void Colour(KQCCBAnimNode* row, const char* label, engine::Color3B color) {
    if (auto* text =
            dynamic_cast<engine::SystemFontLabel*>(row->GetNodeHelper().TryGetVar(label))) {
        text->setColor(color);
    }
}

}  // namespace

KQRankListLayer::KQRankListLayer() {
    SetControlSelector("onFacebookLogin", &KQRankListLayer::onFacebookLogin);
    SetControlSelector("onRankTop", &KQRankListLayer::onRankTop);
    SetControlSelector("onRankMe", &KQRankListLayer::onRankMe);
}

bool KQRankListLayer::bindMember(engine::Object* target, const std::string& name,
                                 engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    // These two nodes are the first rows and also the pattern for the others: their positions give
    // the left margin and the spacing.
    if (name == "m_pFriendNode1" || name == "m_pFriendNode2") {
        (name == "m_pFriendNode1" ? m_pFriendNode1 : m_pFriendNode2) =
            dynamic_cast<KQCCBAnimNode*>(node);
        return true;
    }
    // Names count from 1 and the array from 0, so "m_pDot1" fills m_aDots[0].
    for (std::size_t k = 0; k < m_aDots.size(); ++k) {
        if (name == FormatStr("m_pDot%zu", k + 1)) {
            m_aDots[k] = dynamic_cast<engine::Sprite*>(node);
            return true;
        }
    }
    // AfterCreate does not require "m_pMeNode", "m_pEmptyNode" or "m_pNo1", so code that uses them
    // must allow for null.
    return KQBindNodeSlot(name, node,
                          {{"m_pFacebookLogin", &m_pFacebookLogin},
                           {"m_pFacebookLogout", &m_pFacebookLogout},
                           {"m_pFriendScroll", &m_pFriendScroll},
                           {"m_pMeNode", &m_pMeNode},
                           {"m_pEmptyNode", &m_pEmptyNode},
                           {"m_pNo1", &m_pNo1}});
}

void KQRankListLayer::onNodeLoaded(engine::Node*, engine::Loader*) {
    AfterCreate();
}

void KQRankListLayer::AfterCreate() {
    // The reader tells a strip loaded; a strip that is itself a file's root is set up again.
    if (m_pScrollView) {
        return;
    }
    QOR_REQUIRE(m_pFacebookLogin && m_pFacebookLogout && m_pFriendNode1 && m_pFriendNode2 &&
                    m_pFriendScroll && std::ranges::all_of(m_aDots, [](auto* dot) { return dot; }),
                "Miss control!");
    m_aRows = {m_pFriendNode1, m_pFriendNode2};
    // From here m_pFriendScroll is the moving container inside the scroll view. A non-null
    // m_pScrollView also marks the setup as done, for the guard above and for Update.
    m_pScrollView = KQReplaceWithScrollView(m_pFriendScroll);
    m_pScrollView->m_iDirection = KQScrollView::kHorizontal;
    const engine::Size view = m_pScrollView->getViewSize();
    // A starting width only; UpdateFriendStatus replaces it once there are entries.
    m_pFriendScroll->setContentSize({view.width * 2, view.height});
    if (auto* no1 = dynamic_cast<engine::Layer*>(m_pNo1)) {
        no1->setTouchPriority(-10000);
    }
    // Hides the whole strip on a platform without social login.
    setVisible(KQPlatformUtil::SupportSocialLogin());
}

// Level and mode are stored first because the refresh below reads them for the entries, the place
// animations and the remembered order.
void KQRankListLayer::InitByLevel(int32_t levelId, bool remember) {
    m_iLevelId = levelId;
    m_bRemember = remember;
    m_iMyRank = -1;
    HideRows();
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    if (!social) {
        return;
    }
    const bool loggedIn = social->GetLoginState() == KQSocialManager::kLoginStateLoggedIn;
    // Despite its name, m_pFacebookLogin is the node shown while logged in, and m_pFacebookLogout
    // the one shown while logged out.
    m_pFacebookLogin->setVisible(loggedIn);
    m_pFacebookLogout->setVisible(!loggedIn);
    if (loggedIn) {
        UpdateFriendStatus();
    }
}

// Switches the two nodes only. The rows are filled when UpdateFriendStatus runs.
void KQRankListLayer::OnLoginSuccessImplementation() {
    m_pFacebookLogin->setVisible(true);
    m_pFacebookLogout->setVisible(false);
}

void KQRankListLayer::OnFriendChangedImplementation() {
    UpdateFriendStatus();
}

// Keeps the order in which the record stores return their data. Nothing here sorts, yet the
// position becomes the rank, so the stores' order decides the ranking.
std::vector<KQRankListLayer::Entry> KQRankListLayer::GetVaiableUsers() const {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    if (!runtime || !social) {
        return {};
    }
    std::vector<const KQFRIEND_GAME_DATA*> records;
    const std::shared_ptr<KQLevelLogic> levels = runtime->GetLevelLogic();
    // An event level reads only the week event's records. If that logic is not available the list
    // stays empty, with no fall back to the normal records.
    if (levels && levels->IsEventLevel(m_iLevelId)) {
        if (const auto week =
                std::dynamic_pointer_cast<KQWeekEventLogicImpl>(runtime->GetWeekEventLogic())) {
            for (const KQFRIEND_GAME_DATA* record :
                 week->GetFriendRecords().GetDataByLevel(m_iLevelId)) {
                records.push_back(record);
            }
        }
    } else if (const auto gameData =
                   std::dynamic_pointer_cast<KQSocialGameDataImpl>(runtime->GetSocialGameData())) {
        records = gameData->GetSocialUserDataByLevel(m_iLevelId);
    }
    std::vector<Entry> entries;
    for (const KQFRIEND_GAME_DATA* record : records) {
        // Records of users the social manager does not know are dropped and the places close up:
        // of A, B and C with B unknown, A is first and C second.
        if (social->FindFriendById(record->m_strSocialId)) {
            entries.push_back({record->m_strSocialId, record->GetScoreOfLevel(m_iLevelId)});
        }
    }
    return entries;
}

void KQRankListLayer::UpdateFriendStatus() {
    HideRows();
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    if (!runtime || !social) {
        return;
    }
    // Comes before the rows are set up, because SetupNode asks this data whether a heart was
    // already sent today.
    if (const std::shared_ptr<KQSocialUserData> daily = runtime->GetSocialUserData()) {
        daily->UpdateDaily();
    }
    m_aShownIds.clear();
    const std::vector<Entry> entries = GetVaiableUsers();
    m_pFriendScroll->setVisible(!entries.empty());
    const bool variant = KQVersionConfig::Config().m_bRankListFriendStatus;
    const engine::Point p1 = m_pFriendNode1->position();
    const engine::Point p2 = m_pFriendNode2->position();
    if (!entries.empty()) {
        const float width = m_pScrollView->getViewSize().width;
        // Leaves the first row's x as margin on both sides. With p1.x 50, p2.x 150 and 4 entries
        // it is 2 * 50 + 100 * 3 = 400. The result is never narrower than the view, which Update's
        // division relies on.
        const float filled = 2 * p1.x + (p2.x - p1.x) * static_cast<float>(entries.size() - 1);
        m_pFriendScroll->setContentSize(
            {std::max(width, filled), m_pFriendScroll->contentSize().height});
        // The container's size changed: its offset is clamped again.
        m_pScrollView->setContentOffset(m_pScrollView->getContentOffset());
    }
    KQSetVisible(m_pEmptyNode, entries.empty());
    m_aPassedIds.clear();
    m_aPassedScores.clear();
    m_iMyRank = -1;
    // In this mode a row's file depends on its place and on whether it is the player's, so rows
    // cannot be reused and are all rebuilt. The two pattern nodes are hidden but kept in the tree,
    // since their positions and parent are still needed.
    if (variant) {
        m_pFriendNode1->setVisible(false);
        m_pFriendNode2->setVisible(false);
        for (KQCCBAnimNode* row : m_aRows) {
            if (row != m_pFriendNode1 && row != m_pFriendNode2) {
                row->removeFromParent(false);
            }
        }
        m_aRows.clear();
    }
    KQPendingFrames pending;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::shared_ptr<KQSocialUser> user = social->FindFriendById(entries[i].id);
        // The entries were checked before, so this only guards against a user who has gone since.
        // It must stop rather than skip: a skipped index would leave m_aRows one short, and
        // m_aRows[i] would run past its end.
        if (!user) {
            break;
        }
        const auto index = static_cast<int32_t>(i);
        // Rows are added only beyond those already there. After a refresh with 3 entries, one with
        // 5 creates rows 3 and 4; after a shorter one, the spare rows stay hidden by HideRows.
        if (i >= m_aRows.size()) {
            KQCCBAnimNode* row = variant ? VariantRow(index, IsCurrentUser(*social, *user))
                                         : KQCCBAnimNode::CreateWithCache(kRowFile, false);
            row->setPosition(p1 + (p2 - p1) * static_cast<float>(i));
            m_pFriendNode1->parent()->addChild(row);
            m_aRows.push_back(row);
        }
        SetupNode(m_aRows[i], user, index, entries[i].score, pending);
        // Added in step with the rows, so that a heart's tag finds its friend here.
        m_aShownIds.push_back(entries[i].id);
    }
    // Runs once after the loop, when pending holds what the friend rows have gathered.
    TrySetStrangersFrame(pending);
    // SetupNode sets the rank when it meets the player's row; it stays -1 if the player is not
    // listed.
    KQSetVisible(m_pMeNode, m_iMyRank > 0);
    if (m_bRemember) {
        Remember(m_iLevelId, m_aShownIds);
    }
}

KQCCBAnimNode* KQRankListLayer::VariantRow(int32_t index, bool mine) {
    // First place wins over the player's own file: a player who leads gets the top row's file, but
    // still the player's colour.
    const char* file = index == 0 ? kTopRowFile : mine ? kMyRowFile : kRowFile;
    KQCCBAnimNode* row = KQCCBAnimNode::CreateWithCache(file, false);
    Colour(row, "Score", mine ? kMyRowColor : kRowColor);
    Colour(row, "Name", mine ? kMyRowColor : kRowColor);
    return row;
}

// Also runs on reused rows, so whatever depends on the user must be set both ways here, or the
// previous friend's state would remain.
void KQRankListLayer::SetupNode(KQCCBAnimNode* row, const std::shared_ptr<KQSocialUser>& user,
                                int32_t index, int32_t score, KQPendingFrames& pending) {
    KQCCBNodeHelper& parts = row->GetNodeHelper();
    row->setVisible(true);
    row->SetLabelText("Name", user->GetUserName());
    row->SetLabelText("Rank", FormatStr("%d", index + 1));
    engine::Node* medals[] = {parts.TryGetVar("H1"), parts.TryGetVar("H2"), parts.TryGetVar("H3")};
    // Medals are used only if the row has all three. Index 1 then shows "H2" and hides the number,
    // while index 3 shows the number 4. Otherwise the number is left alone.
    if (std::ranges::all_of(medals, [](engine::Node* medal) { return medal; })) {
        engine::Node* rank = parts.GetVar("Rank");
        for (engine::Node* medal : medals) {
            medal->setVisible(false);
        }
        (index < 3 ? medals[index] : rank)->setVisible(true);
        if (index < 3) {
            rank->setVisible(false);
        }
    }
    KQSetVisible(parts.TryGetVar("ArrowUp"), false);
    KQSetVisible(parts.TryGetVar("ArrowDown"), false);
    row->SetLabelText("Score", NumberWithThousandSep(score));
    SetUserPhoto(user, dynamic_cast<engine::Sprite*>(parts.TryGetVar("Photo")));
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    const bool mine = social && IsCurrentUser(*social, *user);
    if (mine) {
        TrySetMyAvatarFrame(row);
    } else {
        TrySetFriendFrame(user->GetUserID(), row, pending);
    }
    if (auto* heart = dynamic_cast<engine::ImageMenuItem*>(parts.TryGetVar("Heart"))) {
        // The tag is an index into m_aShownIds; onSendHeart turns it back into an id.
        heart->setTag(index);
        heart->setCallback([this](engine::Node* sender) { onSendHeart(sender); });
        heart->setVisible(!mine);
        if (!mine) {
            const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
            const std::shared_ptr<KQSocialUserData> daily =
                runtime ? runtime->GetSocialUserData() : nullptr;
            // Without daily data the heart stays enabled.
            heart->setEnabled(!daily || !daily->IsFriendDailySendHeart(user->GetUserID()));
        }
    }
    if (mine) {
        // The rank counts from 1, unlike the index; onRankMe subtracts it again.
        m_iMyRank = index + 1;
        m_iMyScore = score;
    }
    // Only a strip that does not remember compares, and only for the remembered level; on other
    // levels the old places would mean nothing.
    if (!m_bRemember && remembered().level == m_iLevelId) {
        PlayPlaceChange(row, user->GetUserID(), index, score);
    }
}

// Compares the old place with the new one. If A, B, C were remembered and B now leads A, B goes
// from 1 to 0 and plays "Up", and A goes from 0 to 1 and plays "Down". An id not remembered counts
// as place 100000, so it plays "Up" as well.
void KQRankListLayer::PlayPlaceChange(KQCCBAnimNode* row, const std::string& id, int32_t index,
                                      int32_t score) {
    const std::vector<std::string>& before = remembered().ids;
    const auto found = std::ranges::find(before, id);
    const std::size_t old =
        found == before.end() ? kNotShown : static_cast<std::size_t>(found - before.begin());
    const auto now = static_cast<std::size_t>(index);
    if (old == now) {
        PlayCCBAnimation(row, "Appear", 0);
    } else if (old > now) {
        PlayCCBAnimation(row, "Up", 0);
    } else {
        PlayCCBAnimation(row, "Down", 0);
        // Those who dropped are collected with their scores in two parallel lists, which
        // UpdateFriendStatus empties before each refill.
        m_aPassedIds.push_back(id);
        m_aPassedScores.push_back(score);
    }
}

void KQRankListLayer::Update(float) {
    if (!m_pScrollView) {
        return;
    }
    // Keeps the list from being dragged while the dialog does not accept input.
    m_pScrollView->setTouchEnabled(GetCanOperate());
    const float cx = m_pFriendScroll->position().x;
    const float cw = m_pFriendScroll->contentSize().width;
    const float vw = m_pScrollView->getViewSize().width;
    // Scroll progress from 0 to just below 1. The added 0.999 avoids a division by zero when the
    // content is as wide as the view, and the upper limit keeps the dot index at 4 or less. With
    // content 800, view 400 and offset -200 it is 200 / 400.999, about 0.499, which gives dot 2.
    const float f = std::clamp(-cx / (cw - vw + 0.999f), 0.0f, 0.999f);
    const int current = static_cast<int>(f * 5);
    for (int k = 0; k < static_cast<int>(m_aDots.size()); ++k) {
        const int e = std::abs(current - k);
        engine::Sprite* dot = m_aDots[static_cast<std::size_t>(k)];
        // The current dot lies on top at 10, and each step away lies one lower, so larger dots
        // cover their smaller neighbours.
        dot->setZOrder(10 - e);
        dot->setColor(kDotColors[e]);
        dot->setScale(kDotScales[e]);
    }
}

void KQRankListLayer::onFacebookLogin(engine::Node* sender) {
    if (!GetCanOperate()) {
        return;
    }
    OnButtonClick(sender);
    KQViewManagerImpl::GetInstance()->LoginSocialByType(kFacebookLogin);
}

void KQRankListLayer::onRankTop(engine::Node* sender) {
    if (!GetCanOperate()) {
        return;
    }
    OnButtonClick(sender);
    ScrollToRow(0);
}

void KQRankListLayer::onRankMe(engine::Node* sender) {
    if (!GetCanOperate()) {
        return;
    }
    OnButtonClick(sender);
    // Rank -1 means the player has no row, so the button then does not scroll.
    if (m_iMyRank >= 1 && m_iMyRank <= static_cast<int32_t>(m_aRows.size())) {
        ScrollToRow(m_iMyRank - 1);
    }
}

// Only the upper bound is checked, so callers must not pass a negative index.
void KQRankListLayer::ScrollToRow(int32_t index) {
    if (index < static_cast<int32_t>(m_aRows.size())) {
        m_pScrollView->ScrollTo(m_aRows[static_cast<std::size_t>(index)]->position(),
                                kScrollSeconds);
    }
}

void KQRankListLayer::onSendHeart(engine::Node* sender) {
    // The tag is checked against the present list, which a refresh may have made shorter.
    if (!GetCanOperate() || !sender || sender->tag() < 0 ||
        sender->tag() >= static_cast<int>(m_aShownIds.size())) {
        return;
    }
    // A copy, because a refresh can clear m_aShownIds before the answer comes.
    const std::string id = m_aShownIds[static_cast<std::size_t>(sender->tag())];
    // The item outlives the strip until the hearts are reported.
    const engine::Rc<engine::ImageMenuItem> item(dynamic_cast<engine::ImageMenuItem*>(sender));
    KQViewManagerImpl::GetInstance()->SendHeart(
        {id}, [item, id](const std::vector<std::string>& sent) {
            // The heart is disabled only when this id is reported as sent; otherwise it stays
            // enabled for another try.
            if (item && !sent.empty() && sent.front() == id) {
                item->setEnabled(false);
            }
        });
}

// Hides the rows without removing them, so that UpdateFriendStatus can reuse them.
void KQRankListLayer::HideRows() {
    for (KQCCBAnimNode* row : m_aRows) {
        row->setVisible(false);
    }
}

void KQRankListLayer::Remember(int32_t levelId, std::vector<std::string> ids) {
    remembered() = {levelId, std::move(ids)};
}

int32_t KQRankListLayer::GetRememberedLevel() {
    return remembered().level;
}

// Refers to the shared record itself, so the contents change with the next Remember or
// ForgetRemembered; copy the list to keep it.
const std::vector<std::string>& KQRankListLayer::GetRememberedIds() {
    return remembered().ids;
}

// Sets the level back to -1 and empties the ids, so later strips play no place changes until an
// order is remembered again.
void KQRankListLayer::ForgetRemembered() {
    remembered() = {};
}
