/*
 * Ranks the friends who play, lets the player tick them and sends hearts to those ticked. UpdateUi
 * sorts the score records and builds one row for each; from then on a row index is shared by
 * m_aRows, m_aRecords, m_aTicked, m_aSent and the button tags, and rank is that index plus one.
 * Taps change the ticks, onSend collects the ticked ids, and SendHeartImplementation hands them to
 * the view manager. Its answer comes back by id to OnHeartsSent, which finds the rows through
 * m_kRowById and closes the dialog once no heart is left to send.
 */
#include "Classes/View/Dialogs/KQLevelRankLayer.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQFriendGameData.h"
#include "Classes/MatchKernel/Runtime/Records/KQSocialGameDataImpl.h"
#include "Classes/MatchKernel/Runtime/Session/KQInviteFriendLogic.h"
#include "Classes/Network/KQNetworkHelpers.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialUser.h"
#include "Classes/Social/KQSocialUserData.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQCCBCache.h"
#include "Classes/View/Framework/KQScrollView.h"
#include "Classes/View/Framework/KQSocialPictures.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "engine/nodes/NinePatch.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/SystemFontLabel.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ImageMenuItem.h"
#include "engine/widgets/Menu.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int kError = 2;
constexpr const char* kUi = "KQLevelRankLayer::UpdateUi: Something Wrong: ";
// Rows kept at the top by locate-me.
constexpr int32_t kTopRows = 3;
// A list of up to this many friends stays at its top when the player asks for his own position.
constexpr std::size_t kShortList = 6;

std::shared_ptr<KQGameRuntimeImpl> Runtime() {
    return KQGameRuntimeImpl::GetExistingInstance();
}

// The score a record holds on its own current level, if any.
const int32_t* ScoreOnOwnLevel(const KQFRIEND_GAME_DATA& record) {
    // The result points into the record's own map, so it is good only while that entry stays. Null
    // keeps "no score" apart from a score of 0.
    const auto found = record.m_kLevelScores.find(record.m_iCurrentLevel);
    return found == record.m_kLevelScores.end() ? nullptr : &found->second;
}

}  // namespace

KQLevelRankLayer::KQLevelRankLayer() {
    SetMenuSelector("onClose", &KQLevelRankLayer::onClose);
    SetControlSelector("onSend", &KQLevelRankLayer::onSend);
    SetControlSelector("onInviteFriends", &KQLevelRankLayer::onInviteFriends);
    SetControlSelector("onSelectAll", &KQLevelRankLayer::onSelectAll);
    SetControlSelector("onLocateMyPosition", &KQLevelRankLayer::onLocateMyPosition);
}

bool KQLevelRankLayer::bindMember(engine::Object* target, const std::string& name,
                                  engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    if (name == "m_pYourRank") {
        // A node of another type becomes null here and is then caught by the check in AfterCreate.
        // The scroll bar below works the same way.
        m_pYourRank = dynamic_cast<engine::SystemFontLabel*>(node);
        return true;
    }
    if (name == "m_pScrollBar") {
        m_pScrollBar = dynamic_cast<engine::NinePatch*>(node);
        return true;
    }
    return KQBindNodeSlot(name, node,
                          {{"m_pFriendsInGameScroll", &m_pFriendsInGameScroll},
                           {"m_pSelectAll", &m_pSelectAll},
                           {"m_pSendButton", &m_pSendButton},
                           {"m_pSelectAllButton", &m_pSelectAllButton},
                           {"m_pYourRankUnderline", &m_pYourRankUnderline},
                           {"m_pLocateMyPosition", &m_pLocateMyPosition},
                           {"m_pScrollBarBase", &m_pScrollBarBase},
                           {"m_pInvite", &m_pInvite}});
}

void KQLevelRankLayer::AfterCreate() {
    QOR_REQUIRE(m_pFriendsInGameScroll && m_pSelectAll && m_pSendButton && m_pSelectAllButton &&
                    m_pYourRank && m_pYourRankUnderline && m_pLocateMyPosition &&
                    m_pScrollBarBase && m_pScrollBar && m_pInvite,
                "Miss control!");
    // The old node goes on holding the rows and the content size, while view size and offset are
    // asked of the scroll view.
    m_pScrollView = KQReplaceWithScrollView(m_pFriendsInGameScroll);
    m_kScrollBar = KQListScrollBar(m_pScrollBarBase, m_pScrollBar);
    setKeypadEnabled(true);
}

void KQLevelRankLayer::OnLoad() {
    // Filling comes before the updates start, so the scroll bar has normally been laid out when
    // update first makes it follow the list.
    UpdateUi();
    enableUpdate();
}

void KQLevelRankLayer::UpdateUi() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQInviteFriendLogic> invite =
        runtime ? runtime->GetInviteFriendLogic() : nullptr;
    m_pInvite->setVisible(invite && invite->HasFriendToInvite());
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    std::vector<std::string> ids;
    // The order matters: the ids are asked for only once the manager exists and reports them
    // initialized, and the last call also fills the vector.
    if (!social || !social->GetSocialUserIdsInitialized() ||
        !social->GetIdsOfSocialUsersInGame(ids)) {
        QorLog(kError, "%sthe social user ids have not been initialized.", kUi);
        InitializeUiIfNoFriendsInGame();
        return;
    }
    // All per-row state is emptied together. A leftover entry in one vector would shift it against
    // the others, and the button tags would then reach the wrong friend.
    m_pFriendsInGameScroll->removeAllChildren();
    m_aRows.clear();
    m_aRecords.clear();
    m_aTicked.clear();
    m_aSent.clear();
    m_kRowById.clear();
    // 0 means the player has no row; FillRow sets the rank when it meets his own.
    m_iMyRank = 0;
    // Counts the ids, including those dropped below for want of a record, so it can be larger than
    // the number of rows.
    m_iInGameCount = ids.size();
    const auto gameData =
        std::dynamic_pointer_cast<KQSocialGameDataImpl>(runtime->GetSocialGameData());
    for (const std::string& id : ids) {
        const KQFRIEND_GAME_DATA* record = gameData ? gameData->GetUserScore(id) : nullptr;
        if (!record) {
            QorLog(kError, "%sCannot get the game data of the friend whose facebook id is \"%s\"",
                   kUi, id.c_str());
            // A friend without a record gets no row, and the ranks of the others stay free of
            // gaps.
            continue;
        }
        // Only the pointer is kept, and onSend and GetRowIds read through it later. The records
        // must therefore stay in place as long as the rows do.
        m_aRecords.push_back(record);
    }
    // Has to happen before the rows are built, since position, tag and displayed rank all come
    // from the index in this order.
    std::ranges::sort(m_aRecords, [](const KQFRIEND_GAME_DATA* a, const KQFRIEND_GAME_DATA* b) {
        return RanksBefore(*a, *b);
    });

    const engine::Size view = m_pScrollView->getViewSize();
    m_fViewHeight = view.height;
    // Ten ids in a view five rows high give a content of ten rows and a start offset of minus five
    // rows, which shows the first rank at the top edge. A short list is stretched to the view's
    // height instead, and its offset is 0.
    m_fContentHeight = std::max(view.height, static_cast<float>(ids.size()) * kRowPitch);
    m_pFriendsInGameScroll->setContentSize({view.width, m_fContentHeight});
    m_pScrollView->setContentOffset({0, m_fViewHeight - m_fContentHeight});
    m_kScrollBar.Layout(m_fViewHeight, m_fContentHeight);

    std::vector<std::pair<std::string, KQCCBAnimNode*>> strangers;
    for (std::size_t i = 0; i < m_aRecords.size(); ++i) {
        KQCCBAnimNode* row = KQCCBAnimNode::CreateWithCache(kRowFile, false);
        const auto index = static_cast<int32_t>(i);
        m_kRowById[m_aRecords[i]->m_strSocialId] = i;
        // Both flags must exist before FillRow runs, because it writes m_aSent at this index.
        m_aTicked.push_back(false);
        m_aSent.push_back(false);
        FillRow(row, *m_aRecords[i], index, strangers);
        row->setPosition({view.width * 0.5f, m_fContentHeight - kRowPitch / 2 - kRowPitch * index});
        m_pFriendsInGameScroll->addChild(row);
        m_aRows.push_back(row);
    }
    TrySetStrangersFrame(strangers);
    m_pYourRank->setString(FillPlaceholders(STR("Your Rank: %d"), {std::to_string(m_iMyRank)}));
    FitLabel(m_pYourRank);
    // The dialog opens with all friends ticked who can still get a heart. No row is ticked yet at
    // this point, so the select-all step can only tick, not untick.
    if (UpdateBottomButtons()) {
        UpdateSelectAllCheck(false);
        SelectAllImplementation();
    }
}

// Works on a row that is not yet in m_aRows, so it may use m_aRecords, m_aTicked and m_aSent but
// none of the helpers that check the index with InRange.
void KQLevelRankLayer::FillRow(KQCCBAnimNode* row, const KQFRIEND_GAME_DATA& record, int32_t index,
                               std::vector<std::pair<std::string, KQCCBAnimNode*>>& strangers) {
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    const std::string& id = record.m_strSocialId;
    const std::shared_ptr<KQSocialUser> me = social->GetCurrentUser();
    const std::shared_ptr<KQSocialUser> user = social->FindFriendById(id);
    KQCCBNodeHelper& parts = row->GetNodeHelper();
    if (me && me->GetUserID() == id) {
        TrySetMyAvatarFrame(row);
    } else {
        TrySetFriendFrame(id, row, strangers);
    }
    row->SetLabelText("Rank", FormatStr("%d", index + 1));
    SetUserPhoto(user, dynamic_cast<engine::Sprite*>(parts.TryGetVar("Photo")));
    // A friend the network no longer lists still has his row.
    row->SetLabelText("Name", user ? user->GetUserName() : STR("Your Friend"));
    row->SetLabelText("Level", Runtime()->GetLevelShowNameByLevelId(record.m_iCurrentLevel));
    KQSetVisible(parts.TryGetVar("Tick"), false);
    if (auto* back = dynamic_cast<engine::Button*>(parts.TryGetVar("Background"))) {
        back->setVisible(true);
        back->setTag(index);
        // Without this, a button that already had a target would run onSelectOne twice, and the
        // second run would undo the tick of the first.
        back->removeTargets(engine::Button::Event::TouchUpInside);
        back->addTarget(
            engine::Button::Event::TouchUpInside, this,
            [this](engine::Node* pressed, engine::Button::Event) { onSelectOne(pressed); });
        back->setTouchEnabled(true);
        back->setTouchPriority(kRowTouchPriority);
    } else {
        // Only the tap on the row is lost; the heart is still set up below.
        QorLog(kError, "%sthe control button \"Background\" is null.", kUi);
    }
    auto* heart = dynamic_cast<engine::ImageMenuItem*>(parts.TryGetVar("Heart"));
    if (!heart) {
        QorLog(kError, "%sthe menu item \"Heart\" is null.", kUi);
        return;
    }
    auto* menu = dynamic_cast<engine::Menu*>(heart->parent());
    std::vector<std::string> inGame;
    social->GetIdsOfSocialUsersInGame(inGame);
    // The first id of the in-game list is taken to be the player's own.
    const bool mine = !inGame.empty() && inGame.front() == id;
    const auto i = static_cast<std::size_t>(index);
    if (mine) {
        m_iMyRank = index + 1;
        // The player's own row counts as sent. That keeps it out of select-all, makes onSelectOne
        // refuse it, and lets AllHeartsSent become true without it.
        m_aSent[i] = true;
        heart->setVisible(false);
        if (menu) {
            menu->setTouchEnabled(false);
        }
        return;
    }
    heart->setTag(index);
    heart->setCallback([this](engine::Node* sender) { onSendHeartToOneFriend(sender); });
    const std::shared_ptr<KQSocialUserData> daily = Runtime()->GetSocialUserData();
    // Hearts sent earlier today are read from the daily record, so a reopened dialog shows them
    // disabled. Without that record the friend counts as not yet served.
    m_aSent[i] = daily && daily->IsFriendDailySendHeart(id);
    heart->setEnabled(!m_aSent[i]);
    if (menu) {
        menu->setTouchPriority(kRowTouchPriority);
    }
}

// The higher current level comes first, then the better score on that level, then more stars.
// Level 12 without a score ranks before level 11 with 90000 points, and on the same level a record
// with a score ranks before one without. Two records without scores are ordered by id, so stars
// count only when both have one. Full equality returns false both ways, as sorting requires.
bool KQLevelRankLayer::RanksBefore(const KQFRIEND_GAME_DATA& a, const KQFRIEND_GAME_DATA& b) {
    if (a.m_iCurrentLevel != b.m_iCurrentLevel) {
        return a.m_iCurrentLevel > b.m_iCurrentLevel;
    }
    const int32_t* scoreA = ScoreOnOwnLevel(a);
    const int32_t* scoreB = ScoreOnOwnLevel(b);
    if (!scoreA || !scoreB) {
        if (scoreA || scoreB) {
            return scoreA != nullptr;
        }
        return a.m_strSocialId < b.m_strSocialId;
    }
    if (*scoreA != *scoreB) {
        return *scoreA > *scoreB;
    }
    return a.m_iTotalStars > b.m_iTotalStars;
}

// Takes away what needs a ranked list. The invite button is left alone, as UpdateUi has already
// set it before coming here.
void KQLevelRankLayer::InitializeUiIfNoFriendsInGame() {
    m_pSendButton->setVisible(false);
    m_pSelectAllButton->setVisible(false);
    if (auto* locate = dynamic_cast<engine::Button*>(m_pLocateMyPosition)) {
        locate->setEnabled(false);
    }
    m_pYourRank->setVisible(false);
    m_pYourRankUnderline->setVisible(false);
}

// Hides the background of the player's own row. A rank of 0 gives index -1, so a player without a
// row only causes a log line.
void KQLevelRankLayer::OnPushStack() {
    const int index = m_iMyRank - 1;
    if (index < 0 || index >= static_cast<int>(m_aRows.size())) {
        QorLog(kError, "KQLevelRankLayer::OnPushStack: Something Wrong: %d is out of range [0, %d]",
               index, static_cast<int>(m_aRows.size()) - 1);
        return;
    }
    engine::Node* back =
        m_aRows[static_cast<std::size_t>(index)]->GetNodeHelper().TryGetVar("Background");
    if (!dynamic_cast<engine::Button*>(back)) {
        QorLog(kError,
               "KQLevelRankLayer::OnPushStack: Something Wrong: the control button "
               "\"Background\" is null.");
        return;
    }
    back->setVisible(false);
}

void KQLevelRankLayer::update(float) {
    // The bar is moved from the current offset on each frame, so dragging and the jump to the
    // player's position need no extra call.
    m_kScrollBar.Follow(m_pScrollView->getContentOffset().y);
}

// Guards the tags that come back from buttons. A null sender arrives as -1 and fails here; with no
// rows every index fails and the log shows the range [0, -1].
bool KQLevelRankLayer::InRange(int index, const char* who) const {
    if (index >= 0 && index < static_cast<int>(m_aRows.size())) {
        return true;
    }
    QorLog(kError, "KQLevelRankLayer::%s: Something Wrong: %d is out of range [0, %d]", who, index,
           static_cast<int>(m_aRows.size()) - 1);
    return false;
}

void KQLevelRankLayer::UpdateItemCheck(std::size_t index, bool on) {
    if (!InRange(static_cast<int>(index), "UpdateItemCheck")) {
        return;
    }
    engine::Node* tick = m_aRows[index]->GetNodeHelper().TryGetVar("Tick");
    if (!tick) {
        QorLog(kError,
               "KQLevelRankLayer::UpdateItemCheck: Something Wrong: The %dth item does NOT "
               "include \"Tick\" component.",
               static_cast<int>(index));
        return;
    }
    tick->setVisible(on);
    // Set only after the tick node was found, so the flag does not claim a tick that the row
    // cannot show.
    m_aTicked[index] = on;
}

// A row whose heart is sent can no longer be ticked and must not hold the mark back. With the
// player's own row, one ticked friend and one unticked, the mark is off; ticking the last friend
// turns it on.
void KQLevelRankLayer::UpdateSelectAllCheck() {
    bool all = true;
    for (std::size_t i = 0; i < m_aRows.size(); ++i) {
        all = all && (m_aTicked[i] || m_aSent[i]);
    }
    UpdateSelectAllCheck(all);
}

void KQLevelRankLayer::UpdateSelectAllCheck(bool on) {
    m_pSelectAll->setVisible(on);
}

// Works as a toggle. If any unsent row is unticked, those rows are ticked and the mark goes on; if
// there was nothing to tick, all unsent rows are unticked and the mark goes off. With one of three
// unsent friends ticked, the first press ticks the other two and the second clears all three.
void KQLevelRankLayer::SelectAllImplementation() {
    bool ticked = false;
    for (std::size_t i = 0; i < m_aRows.size(); ++i) {
        if (!m_aSent[i] && !m_aTicked[i]) {
            UpdateItemCheck(i, true);
            ticked = true;
        }
    }
    if (!ticked) {
        for (std::size_t i = 0; i < m_aRows.size(); ++i) {
            if (!m_aSent[i]) {
                UpdateItemCheck(i, false);
            }
        }
    }
    UpdateSelectAllCheck(ticked);
}

// True for an empty list as well, so UpdateBottomButtons hides its buttons when there are no rows.
bool KQLevelRankLayer::AllHeartsSent() const {
    return std::ranges::all_of(m_aSent, [](bool sent) { return sent; });
}

// The return value tells UpdateUi whether there is anyone left to tick.
bool KQLevelRankLayer::UpdateBottomButtons() {
    const bool unsent = !AllHeartsSent();
    m_pSendButton->setVisible(unsent);
    m_pSelectAllButton->setVisible(unsent);
    return unsent;
}

void KQLevelRankLayer::onSelectOne(engine::Node* sender) {
    if (!CanOperate(true)) {
        return;
    }
    OnButtonClick(sender);
    const int index = sender ? sender->tag() : -1;
    if (!InRange(index, "onSelectOne")) {
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    // The background stays tappable after a heart was sent, so the refusal has to happen here.
    if (m_aSent[i]) {
        QorLog(kError,
               "KQLevelRankLayer::onSelectOne: the player has sent one heart to the friend "
               "indexed by [%d].",
               index);
        return;
    }
    engine::Node* tick = m_aRows[i]->GetNodeHelper().TryGetVar("Tick");
    if (!tick) {
        QorLog(kError,
               "KQLevelRankLayer::onSelectOne: Something Wrong: The %dth item does NOT include "
               "\"Tick\" component.",
               index);
        return;
    }
    m_aTicked[i] = !m_aTicked[i];
    tick->setVisible(m_aTicked[i]);
    // One changed tick can complete or break the full selection, so the mark is worked out again
    // from all rows.
    UpdateSelectAllCheck();
}

void KQLevelRankLayer::onSelectAll(engine::Node* sender) {
    if (!CanOperate(true)) {
        return;
    }
    OnButtonClick(sender);
    SelectAllImplementation();
}

void KQLevelRankLayer::onSend(engine::Node* sender) {
    if (!CanOperate(true)) {
        return;
    }
    OnButtonClick(sender);
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < m_aRows.size(); ++i) {
        if (m_aTicked[i]) {
            // Rows and records share their index, so a ticked row leads straight to the id of its
            // friend.
            ids.push_back(m_aRecords[i]->m_strSocialId);
        }
    }
    SendHeartImplementation(ids);
}

void KQLevelRankLayer::onSendHeartToOneFriend(engine::Node* sender) {
    if (!CanOperate(true)) {
        return;
    }
    OnButtonClick(sender);
    if (!sender) {
        QorLog(kError,
               "KQLevelRankLayer::onSendHeartToOneFriend: Something Wrong: the menu item is null.");
        return;
    }
    if (!InRange(sender->tag(), "onSendHeartToOneFriend")) {
        return;
    }
    // Sends to this friend alone, whatever is ticked; the ticks of other rows stay.
    SendHeartImplementation({m_aRecords[static_cast<std::size_t>(sender->tag())]->m_strSocialId});
}

void KQLevelRankLayer::SendHeartImplementation(const std::vector<std::string>& ids) {
    // The request goes out with the list filled here, not with the ids as they came in.
    std::vector<std::string> capped;
    ensureFriendsSentFacebookRequestValid(ids, capped);
    // The request may outlive the scene that caches the dialog: the completion holds it.
    const engine::Rc<KQLevelRankLayer> self(this);
    KQViewManagerImpl::GetInstance()->SendHeart(
        capped, [self](const std::vector<std::string>& sent) { self->OnHeartsSent(sent); });
}

void KQLevelRankLayer::OnHeartsSent(const std::vector<std::string>& sent) {
    // Only the ids in the answer are marked. A friend who was asked for but is not in it keeps his
    // tick and his heart, and can be tried again.
    for (const std::string& id : sent) {
        // Looked up by id when the answer arrives, not by a remembered index, so the marks land on
        // the right rows even if the list was filled anew in between.
        const auto found = m_kRowById.find(id);
        if (found == m_kRowById.end()) {
            QorLog(kError,
                   "KQLevelRankLayer::SendHeartImplementation: Something Wrong: the friend "
                   "\"%s\" does NOT exist.",
                   id.c_str());
            continue;
        }
        const std::size_t i = found->second;
        auto* heart =
            dynamic_cast<engine::ImageMenuItem*>(m_aRows[i]->GetNodeHelper().TryGetVar("Heart"));
        if (!heart) {
            QorLog(kError,
                   "KQLevelRankLayer::SendHeartImplementation: Something Wrong: the menu item "
                   "\"Heart\" is null. [facebookId, index]:[%s, %d]",
                   id.c_str(), static_cast<int>(i));
            continue;
        }
        heart->setEnabled(false);
        m_aSent[i] = true;
        // Clears the tick, so that the next onSend does not pick this friend a second time.
        UpdateItemCheck(i, false);
    }
    // The player's own row is marked as sent from the start, so the last friend served is enough
    // to close the dialog.
    if (AllHeartsSent()) {
        CloseImplementation();
    }
}

void KQLevelRankLayer::onLocateMyPosition(engine::Node* sender) {
    if (!CanOperate(true)) {
        return;
    }
    OnButtonClick(sender);
    // This offset shows the top of the list. Each row pitch added moves the list one row further:
    // at rank 8 five pitches are added, rows 1 to 5 leave at the top, and the player's row is the
    // third one visible. Ranks 1 to 3 are already in view there and need no shift.
    float y = m_fViewHeight - m_fContentHeight;
    if (m_iInGameCount > kShortList && m_iMyRank > kTopRows) {
        y += static_cast<float>(m_iMyRank - kTopRows) * kRowPitch;
    }
    m_pScrollView->setContentOffset({0, y});
}

void KQLevelRankLayer::onInviteFriends(engine::Node* sender) {
    if (!CanOperate(true)) {
        return;
    }
    OnButtonClick(sender);
    KQViewManagerImpl::GetInstance()->InviteFriends();
}

void KQLevelRankLayer::onClose(engine::Node* sender) {
    OnButtonClick(sender);
    // Stops the scroll bar from following the list while the dialog goes away.
    disableUpdate();
    CloseImplementation();
}

// Reached from onClose and, without any tap, from OnHeartsSent, so it asks CanOperate itself; when
// that says no, the dialog stays open.
void KQLevelRankLayer::CloseImplementation() {
    if (!CanOperate(true)) {
        return;
    }
    PlayAnimation(kDisappear);
    GameBaseScene* scene = CurrentScene();
    // popDialog takes no argument saying which dialog is meant, so this one has to be on top when
    // it is called.
    QOR_REQUIRE(scene && IsTopDialog(), "It must be on top dialog");
    scene->popDialog();
}

// The ids come in the order of rank, one for each row.
std::vector<std::string> KQLevelRankLayer::GetRowIds() const {
    std::vector<std::string> ids;
    for (const KQFRIEND_GAME_DATA* record : m_aRecords) {
        ids.push_back(record->m_strSocialId);
    }
    return ids;
}
