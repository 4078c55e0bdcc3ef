/*
 * Shows a level before it is played and leads on to the game, to the boss dialog or back to the
 * map. AfterCreate looks up and caches the scene nodes, InitByLevel then fills them from the level
 * table, the level file and the player's records, and the scheduled Update keeps the boosters
 * current. The order matters, because the later steps use the cached nodes without testing them.
 * The rank list supplies the order of friends from which the leader and the next rival are taken,
 * so it is filled or refreshed before they are.
 */
#include "Classes/View/WorldMap/KQStartLevelLayer.h"

#include <memory>
#include <string>
#include <vector>

#include "Classes/Base/Localization/KQNumberFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Data/KQGameConfig.h"
#include "Classes/MatchKernel/Data/KQLevelIdTrackingEvent.h"
#include "Classes/MatchKernel/Economy/Stores/IPurchaseItem.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelWorldTableEntry.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQFriendGameData.h"
#include "Classes/MatchKernel/Runtime/Records/KQSocialGameDataImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialUser.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Dialogs/KQPurchaseLayer.h"
#include "Classes/View/Dialogs/KQRankListLayer.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQMessageBox.h"
#include "Classes/View/Framework/KQSocialPictures.h"
#include "Classes/View/Framework/KQViewDefs.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "Classes/View/WorldMap/KQBossStartLayer.h"
#include "engine/nodes/Sprite.h"
#include "engine/widgets/ImageMenuItem.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorEventManager.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr const char* kUpdateSchedule = "KQStartLevelLayer::Update";
constexpr const char* kFlash = "Flash";
constexpr const char* kForestCaption = "%s's Forest";
constexpr int kStarCount = 3;

// Per booster type, two flags; the second offers the booster on every level while the player
// owns one (only the two-moves booster has it).
struct KQBOOST_DEF {
    bool bFirst;
    bool bOfferedWhileOwned;
};
// Indexed by the booster type that MapBoostItem returns, not by the slot in the dialog, so that
// type has to stay within the table's five entries.
constexpr KQBOOST_DEF kBoostDefs[] = {
    {false, false}, {false, false}, {false, false}, {false, false}, {true, true}};

// Only the moves-or-time slot looks at timeLevel; a slot without a case of its own gets the
// two-moves picture.
const char* BoostPicture(int slot, bool timeLevel) {
    switch (slot) {
        case KQLEVEL_BOOSTITEM_EXTRA_MOVES_OR_TIME:
            return timeLevel ? "ui/boost_item_15s.png" : "ui/boost_item_5move.png";
        case KQLEVEL_BOOSTITEM_ERASE_CELL:
            return "ui/item1.png";
        case KQLEVEL_BOOSTITEM_BOOMS:
            return "ui/boost_item_boom.png";
        default:
            return "ui/boost_item_2move.png";
    }
}

// Node names in the scene file count from 1 while the arrays count from 0: index 0 of "m_pStar"
// gives "m_pStar1".
std::string Numbered(const char* name, int index) {
    return name + std::to_string(index + 1);
}

// The caption with the name in place of its "%s": the localised text is no format.
std::string ForestOf(const std::string& name) {
    std::string caption = STR(kForestCaption);
    // Only the first "%s" is replaced; a translation without one comes back unchanged, without the
    // name.
    const std::size_t at = caption.find("%s");
    if (at != std::string::npos) {
        caption.replace(at, 2, name);
    }
    return caption;
}

// The middle of slot i of n equal slots between the left and the right marker.
engine::Point SlotBetween(const std::array<engine::Point, 2>& markers, int i, int n) {
    const auto& [left, right] = markers;
    // With markers at x 100 and 500 and n = 4 the shares are 0.125, 0.375, 0.625 and 0.875, giving
    // x 150, 250, 350 and 450; a single slot lands in the middle, at 300. n divides here, so it
    // has to be at least 1.
    const float share = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
    return {left.x + (right.x - left.x) * share, left.y + (right.y - left.y) * share};
}

void Track(int trackingId, int32_t levelId) {
    QorEventManager::GetInstance()->DispatchEvent(KQLevelIdTrackingEvent(trackingId, levelId));
}

}  // namespace

bool START_LEVEL_LAYER_CONFIG::Init() {
    bShowTargetInfo = true;
    // How many entries of m_aBoostNodes, from the front, UpdateBoostItemStatus shows and spreads
    // between the markers.
    iBoostCount = 4;
    return true;
}

KQStartLevelLayer::KQStartLevelLayer() {
    m_bRemoveOnDisappear = true;
    SetMenuSelector("onClose", &KQStartLevelLayer::onClose);
    SetMenuSelector("onBoostItemSelected", &KQStartLevelLayer::onBoostItemSelected);
    SetControlSelector("onPlay", &KQStartLevelLayer::onPlay);
    SetControlSelector("onInfo", &KQStartLevelLayer::onInfo);
    SetControlSelector("onRankHelp", &KQStartLevelLayer::onRankHelp);
}

// The cast is there because the node helper is reached through a non-const call; the lookup itself
// changes nothing here. A name that is not bound gives null, which callers test for optional nodes
// and AfterCreate rules out for required ones.
engine::Node* KQStartLevelLayer::Member(const std::string& name) const {
    return const_cast<KQStartLevelLayer*>(this)->GetNodeHelper().TryGetVar(name);
}

KQLabel* KQStartLevelLayer::LabelMember(const std::string& name) {
    engine::Node* node = Member(name);
    if (!node) {
        return nullptr;
    }
    if (auto* label = dynamic_cast<KQLabel*>(node)) {
        return label;
    }
    // The bound node is not a label itself, so a child label of this name is looked for before
    // CreateMember is asked for one. UpdateBoostItemStatus comes through here for the same names
    // again and again, and without this search each of those calls would go on to CreateMember.
    for (engine::Node* child : children()) {
        if (auto* label = dynamic_cast<KQLabel*>(child); label && label->GetName() == name) {
            return label;
        }
    }
    return KQLabel::CreateMember(this, node, name);
}

// Without level data the level counts as one played by moves.
bool KQStartLevelLayer::IsTimeLevel() const {
    return m_pLevelData && m_pLevelData->m_iMode == KQLEVEL_MODE_TIME;
}

// Works in two passes: the first requires the nodes the dialog cannot do without, the second
// caches them. A node that later code dereferences untested has to be in the first pass; the two
// casts to concrete types are checked there too, so the second pass gets no null from them.
void KQStartLevelLayer::AfterCreate() {
    QOR_REQUIRE(Member("m_pTargetNodeParent") && Member("m_pLevelNumLabel"), "Miss control!");
    m_kConfig.Init();
    const bool targets = GetShowTargetInfo();
    if (targets) {
        for (int i = 0; i < kTargetSlots; ++i) {
            QOR_REQUIRE(Member(Numbered("m_pLabelTarget", i)) &&
                            dynamic_cast<engine::Sprite*>(Member(Numbered("m_pSpriteTarget", i))) &&
                            Member(Numbered("m_pTargetNode", i)),
                        "Miss control!");
        }
        QOR_REQUIRE(Member("m_pTargetNodeLeft") && Member("m_pTargetNodeRight"), "Miss control!");
    }
    for (int i = 0; i < kBoostSlots; ++i) {
        QOR_REQUIRE(Member(Numbered("m_pBoostNode", i)) &&
                        dynamic_cast<engine::ImageMenuItem*>(Member(Numbered("m_pBoostItem", i))),
                    "Miss control!");
    }
    for (int i = 0; i < kStarCount; ++i) {
        QOR_REQUIRE(Member(Numbered("m_pStar", i)), "Miss control!");
    }
    m_pRankList = dynamic_cast<KQRankListLayer*>(Member("m_pRankList"));
    QOR_REQUIRE(Member("m_pBoostNodeLeft") && Member("m_pBoostNodeRight") &&
                    Member("m_pBossNodeParent") && m_pRankList,
                "Miss control!");
    if (targets) {
        for (int i = 0; i < kTargetSlots; ++i) {
            m_aTargetSprites[i] =
                dynamic_cast<engine::Sprite*>(Member(Numbered("m_pSpriteTarget", i)));
            m_aTargetLabels[i] = LabelMember(Numbered("m_pLabelTarget", i));
            m_aTargetNodes[i] = Member(Numbered("m_pTargetNode", i));
        }
        // Positions are copied, not the nodes, so the targets are spread over the same span for
        // every level.
        m_aTargetMarkers = {Member("m_pTargetNodeLeft")->position(),
                            Member("m_pTargetNodeRight")->position()};
    }
    for (int i = 0; i < kBoostSlots; ++i) {
        m_aBoostNodes[i] = Member(Numbered("m_pBoostNode", i));
        m_aBoostItems[i] =
            dynamic_cast<engine::ImageMenuItem*>(Member(Numbered("m_pBoostItem", i)));
        // Badges are not among the required nodes: an entry may be null, and every use has to
        // allow for that.
        m_aBoostBadges[i] =
            dynamic_cast<engine::ImageMenuItem*>(Member(Numbered("m_pBoostCount", i)));
        // Called for its effect: the label is made ready now, and later calls look it up again by
        // name.
        LabelMember(Numbered("m_pBoostCountLabel", i));
    }
    // The two marker nodes sit behind the booster nodes in the same array, so a boost count above
    // kBoostSlots can show and move them as well. That is why their original positions are copied
    // just below, before any layout runs: spreading over moved markers would shrink the span at
    // each refresh.
    m_aBoostNodes[kBoostSlots] = Member("m_pBoostNodeLeft");
    m_aBoostNodes[kBoostSlots + 1] = Member("m_pBoostNodeRight");
    m_aBoostMarkers = {m_aBoostNodes[kBoostSlots]->position(),
                       m_aBoostNodes[kBoostSlots + 1]->position()};
    LabelMember("m_pLevelNumLabel");
    LabelMember("m_pTopName");
    LabelMember("m_pNextScore");
    m_pRankList->AfterCreate();
    setKeypadEnabled(true);
}

void KQStartLevelLayer::OnLoad() {
    setVisible(true);
    // Update uses m_pRankList untested, so AfterCreate has to come before the first tick.
    schedule(kUpdateSchedule, [this](float seconds) { Update(seconds); });
}

// Divides by m_iTargetCount, which ShowTargets sets before it asks for a position.
engine::Point KQStartLevelLayer::GetTargetPos(int i) const {
    return SlotBetween(m_aTargetMarkers, i, m_iTargetCount);
}

engine::Point KQStartLevelLayer::GetBoostPos(int i) const {
    return SlotBetween(m_aBoostMarkers, i, m_iBoostCount);
}

// Fills the dialog for one level; false means the level cannot be shown. By then the level id, the
// stars and the number may already have changed, so on false the caller has to drop the dialog, as
// onPlay does with the boss dialog.
bool KQStartLevelLayer::InitByLevel(int32_t levelId) {
    m_iLevelId = levelId;
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQLevelLogic> logic = runtime ? runtime->GetLevelLogic() : nullptr;
    // A missing runtime or level logic ends up as a missing entry and is refused the same way.
    // Past this test logic is known not to be null, which the code below relies on.
    m_pLevelEntry = logic ? logic->GetLevelEntry(levelId) : nullptr;
    if (!m_pLevelEntry) {
        QorLog(2, "%s:%d, %s %d", "InitByLevel", __LINE__, "no level table entry for level",
               levelId);
        return false;
    }
    m_pLevelData = m_pLevelEntry->LoadLevelData();
    if (!m_pLevelData) {
        QorLog(2, "%s:%d, %s %d", "InitByLevel", __LINE__, "no level file for level", levelId);
        return false;
    }
    m_iGameType = m_pLevelData->GetLevelType();

    const KQUserDataBase::LEVEL_DATA* record = logic->GetUserLevelDataById(levelId);
    // A level without a record counts as no stars. With 2 stars the first two are shown and flash,
    // and the third is hidden, which also clears what an earlier level left.
    const int32_t stars = record ? record->m_iStar : 0;
    for (int i = 0; i < kStarCount; ++i) {
        engine::Node* star = Member(Numbered("m_pStar", i));
        star->setVisible(i < stars);
        if (i < stars) {
            PlayCCBAnimation(star, kFlash, 0);
        }
    }
    // The levels library's text is already localised and numbered: shown as it stands.
    LabelMember("m_pLevelNumLabel")->setString(logic->GetLevelShowIdDescription(levelId));

    // Two types are in play: the table entry's, checked here and fatal when unexpected, and the
    // level file's in m_iGameType, which picks the boss or the target layout and decides in onPlay
    // where the button leads.
    const int32_t type = m_pLevelEntry->m_iLevelType;
    if (type != KQLEVEL_TYPE_NORMAL && type != 1 && type != KQLEVEL_TYPE_BOSS &&
        type != KQLEVEL_TYPE_BONUS) {
        QOR_CONTEXT().print_current_val(type, "levelEntry->m_LevelType");
        AbortWithError("Only normal cow boss level goes here!");
    }
    const bool boss = m_iGameType == KQLEVEL_TYPE_BOSS;
    Member("m_pBossNodeParent")->setVisible(boss);
    Member("m_pTargetNodeParent")->setVisible(!boss);
    // On a boss level ShowTargets is skipped, so its goals are not held to the rules for collect
    // goals.
    if (!boss && !ShowTargets()) {
        return false;
    }
    UpdateBoostItemStatus();

    // The default owner goes in first because UpdateFriendStatus, called further down, replaces it
    // only when it finds a leader. In the other order this would wipe out the friend's photo and
    // name.
    if (auto* topPhoto = dynamic_cast<engine::Sprite*>(Member("m_pTopPhoto"))) {
        topPhoto->setVisible(true);
        SetSpriteTexture(topPhoto,
                         GetObjectTargetTexture(kq_GetViewConfig().GetDefaultLevelOwner()));
        KQSetVisible(Member("m_pNextRankNode"), false);
        if (KQLabel* name = LabelMember("m_pTopName")) {
            name->setString(ForestOf(STR("NPC_NAME")));
        }
    }
    // The strip remembers the friends' order here; the result dialog of this level compares
    // its rows with it.
    m_pRankList->InitByLevel(levelId, true);
    // Reads the ids and the player's rank from the list, so it has to follow the list's
    // InitByLevel.
    UpdateFriendStatus();
    return true;
}

// Checks every goal before it touches a node, so a refused level leaves the target nodes as they
// were.
bool KQStartLevelLayer::ShowTargets() {
    // Level files also come from the server: goals the dialog cannot show refuse the level.
    const auto& goals = m_pLevelData->m_LevelTargets.m_aTargets;
    const int count = static_cast<int>(goals.size());
    if (count < 1 || count > kTargetSlots) {
        QorLog(2, "%s:%d, level %d: %s (%d)", "InitByLevel", __LINE__, m_iLevelId,
               "Target count must be [0, 4]", count);
        return false;
    }
    for (const auto& goal : goals) {
        // The tests run in this order because each relies on the one before; together they let the
        // loop below use GetAsCollectTarget's result without a null test.
        if (!goal || goal->m_iTargetType != KQTARGET_TYPE_COLLECT || !goal->GetAsCollectTarget()) {
            QorLog(2, "%s:%d, level %d: %s", "InitByLevel", __LINE__, m_iLevelId,
                   "Should be Collect target");
            return false;
        }
    }
    // Set before the loop, since GetTargetPos spreads by it: two goals stand at a quarter and
    // three quarters of the way between the markers.
    m_iTargetCount = count;
    for (int i = 0; i < kTargetSlots; ++i) {
        m_aTargetNodes[i]->setVisible(i < count);
        if (i >= count) {
            continue;
        }
        const std::shared_ptr<KQCollectTargetData> goal = goals[i]->GetAsCollectTarget();
        SetSpriteTexture(m_aTargetSprites[i], GetObjectTargetTexture(goal->m_iObjType));
        m_aTargetLabels[i]->setString(std::to_string(goal->m_iCount));
        m_aTargetNodes[i]->setPosition(GetTargetPos(i));
    }
    return true;
}

// Rebuilds the booster row from nothing: all is hidden and disabled first, then what applies is
// turned on. It runs from Update as well as on loading, so it must give the same picture when
// called repeatedly with the same data.
void KQStartLevelLayer::UpdateBoostItemStatus() {
    m_iBoostCount = m_kConfig.iBoostCount;
    for (engine::Node* node : m_aBoostNodes) {
        node->setVisible(false);
    }
    for (int i = 0; i < kBoostSlots; ++i) {
        m_aBoostItems[i]->setEnabled(false);
        KQSetVisible(m_aBoostBadges[i], false);
    }
    for (int i = 0; i < kBoostSlots + 2; ++i) {
        if (i < m_iBoostCount) {
            m_aBoostNodes[i]->setVisible(true);
            m_aBoostNodes[i]->setPosition(GetBoostPos(i));
        }
    }
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQUserData> user = runtime ? runtime->GetUserData() : nullptr;
    // For an entry of another kind the cast gives null, and then only a booster the player owns
    // can be offered, through kBoostDefs.
    const auto* worldEntry = dynamic_cast<const LEVEL_WORLD_TABLE_ENTRY*>(m_pLevelEntry);
    const bool timeLevel = IsTimeLevel();
    for (int i = 0; i < kBoostSlots; ++i) {
        const auto slot = static_cast<KQLEVEL_BOOSTITEMS>(i);
        const int32_t owned = user ? user->GetBoostItemCountByLevelBoostItem(slot, timeLevel) : 0;
        const KQBOOST_ITEM_TYPES type = KQUserDataBase::MapBoostItem(slot, timeLevel);
        // The level's own list goes by slot, kBoostDefs by type. If the level does not list the
        // two-moves booster, owning 1 makes it available and owning 0 does not.
        const bool available = (worldEntry && worldEntry->m_aBoostItems[i]) ||
                               (kBoostDefs[type].bOfferedWhileOwned && owned > 0);
        engine::ImageMenuItem* button = m_aBoostItems[i];
        engine::ImageMenuItem* badge = m_aBoostBadges[i];
        button->setEnabled(available);
        KQSetVisible(badge, available);
        KQSetVisible(Member(Numbered("m_pBoostBuy", i)), available);
        button->setNormalImage(BoostPicture(i, timeLevel));
        button->setSelectedImage(BoostPicture(i, timeLevel));
        // The tag carries the slot number to onBoostItemSelected, which reads it from the sender;
        // button and badge get the same one.
        button->setTag(i);
        if (badge) {
            badge->setTag(i);
        }
        KQLabel* countLabel = LabelMember(Numbered("m_pBoostCountLabel", i));
        KQSetVisible(countLabel, false);
        if (!available) {
            continue;
        }
        // With a count label, owning 3 shows "3" and hides the badge, while owning none leaves the
        // label hidden and the badge enabled. Without a label the badge stays visible and is
        // enabled only when none is owned.
        if (countLabel) {
            if (owned > 0) {
                KQSetVisible(badge, false);
                countLabel->setVisible(true);
                countLabel->setString(std::to_string(owned));
            } else if (badge) {
                badge->setEnabled(true);
            }
        } else if (badge) {
            badge->setEnabled(owned == 0);
        }
    }
}

void KQStartLevelLayer::Update(float seconds) {
    m_pRankList->SetCanOperate(CanOperate(true));
    m_pRankList->Update(seconds);
    // Boosters are refreshed only while this dialog is on top and can be operated. A booster
    // bought in the purchase dialog therefore shows up once that dialog is gone, with no message
    // between the two.
    if (IsTopDialog() && CanOperate(true)) {
        UpdateBoostItemStatus();
    }
}

// Fills two places from the rank list: the rival just ahead of the player and the leader of the
// level. Either may be unknown, and each is handled without the other.
void KQStartLevelLayer::UpdateFriendStatus() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    const std::vector<std::string>& ids = m_pRankList->GetShownIds();
    const int32_t myRank = m_pRankList->GetMyRank();
    if (engine::Node* box = Member("m_pNextRankNode")) {
        // Hidden first and shown again only when both the friend and the score record are found,
        // so an old rival does not linger.
        box->setVisible(false);
        const auto gameData =
            runtime ? std::dynamic_pointer_cast<KQSocialGameDataImpl>(runtime->GetSocialGameData())
                    : nullptr;
        if (social && gameData && myRank > 1) {
            // Ranks count from 1 and the ids from 0, so the one ahead of rank 3 is ids[1]. The
            // test for a rank above 1 keeps the index from going below zero.
            const std::string& id = ids[static_cast<std::size_t>(myRank - 2)];
            const std::shared_ptr<KQSocialUser> next = social->FindFriendById(id);
            const KQFRIEND_GAME_DATA* record = gameData->GetUserScore(id);
            if (next && record) {
                box->setVisible(true);
                if (KQLabel* score = LabelMember("m_pNextScore")) {
                    score->setString(NumberWithThousandSep(record->GetScoreOfLevel(m_iLevelId)));
                }
                SetUserPhoto(next, dynamic_cast<engine::Sprite*>(Member("m_pNextPhoto")));
                SetFriendFrame(id, Member("m_pNextFrame"));
            }
        }
    }
    // Until a friend leads the level, its owner stays the character InitByLevel showed.
    KQLabel* topName = LabelMember("m_pTopName");
    if (!topName || !social || ids.empty()) {
        return;
    }
    std::shared_ptr<KQSocialUser> top;
    // When the player leads, photo and name come from the current user and the frame from the user
    // data; otherwise the first id is looked up among the friends. If neither gives a user, the
    // photo and name already shown stay.
    if (myRank == 1) {
        top = social->GetCurrentUser();
        if (const std::shared_ptr<KQUserData> user = runtime ? runtime->GetUserData() : nullptr) {
            SetAvatarFrame(user->GetCurAvatarFrame(), Member("m_pTopFrame"));
        }
    } else if ((top = social->FindFriendById(ids.front()))) {
        SetFriendFrame(ids.front(), Member("m_pTopFrame"));
    }
    if (top) {
        SetUserPhoto(top, dynamic_cast<engine::Sprite*>(Member("m_pTopPhoto")));
        topName->setString(ForestOf(top->GetUserName()));
    }
}

void KQStartLevelLayer::OnFriendChanged() {
    if (IsInActiveStack()) {
        // The list goes first: UpdateFriendStatus reads the order and the rank it has just worked
        // out.
        m_pRankList->OnFriendChangedImplementation();
        UpdateFriendStatus();
    }
}

void KQStartLevelLayer::OnLoginSuccess() {
    if (IsInActiveStack()) {
        // Only the list is told; the leader and the rival are redrawn when OnFriendChanged or
        // OnUserDataSynchronized runs.
        m_pRankList->OnLoginSuccessImplementation();
    }
}

// The leader and the rival are redrawn from the list's present order; the list itself is not
// refreshed here.
void KQStartLevelLayer::OnUserDataSynchronized() {
    UpdateBoostItemStatus();
    UpdateFriendStatus();
}

void KQStartLevelLayer::onBackKey() {
    if (CanOperate(true)) {
        // Takes the same path as the close button, with no sender, so onClose and what it calls
        // have to accept null.
        onClose(nullptr);
    }
}

void KQStartLevelLayer::AutoTest() {
    if (CanOperate(true)) {
        onPlay(nullptr);
    }
}

void KQStartLevelLayer::onClose(engine::Node* sender) {
    // When the close is refused nothing else happens: no move to the map and no tracking event.
    // After a close m_iLevelId is still read, so closing must not destroy this object at once.
    if (!KQCloseTopDialog(*this, sender)) {
        return;
    }
    if (const std::shared_ptr<KQViewManagerImpl> view = KQViewManagerImpl::GetInstance()) {
        view->EnterWorldMap(m_iLevelId, false, false);
    }
    Track(kTrackClose, m_iLevelId);
}

// Opens the purchase dialog for a booster the player has none of. A tap on one already owned ends
// without effect: with 2 in stock nothing opens, with 0 the purchase dialog does.
void KQStartLevelLayer::onBoostItemSelected(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    const int tag = sender ? sender->tag() : 0;
    QorLog(0, "boost item tapped: %d\n", tag);
    // The tag comes from a node, so its range is checked before it is cast to a slot. A null
    // sender counts as slot 0.
    if (!m_pLevelData || tag < 0 || tag >= kBoostSlots) {
        return;
    }
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQUserData> user = runtime ? runtime->GetUserData() : nullptr;
    const auto slot = static_cast<KQLEVEL_BOOSTITEMS>(tag);
    if (!user || user->GetBoostItemCountByLevelBoostItem(slot, IsTimeLevel()) > 0) {
        return;
    }
    KQPurchaseLayer* purchase =
        KQPurchaseLayer::Create(IPurchaseItem::MakePurchaseBostItem(
                                    user, KQUserDataBase::MapBoostItem(slot, IsTimeLevel())),
                                parent());
    // Without a dialog nothing was offered, so no purchase event is tracked either.
    if (!purchase) {
        return;
    }
    CurrentScene()->pushDialog(purchase);
    Track(kTrackBoosterPurchase, m_iLevelId);
}

void KQStartLevelLayer::onPlay(engine::Node* sender) {
    // handleOnPlay is asked only once the press is accepted. When it returns true it has dealt
    // with the tap, and this dialog is neither closed nor tracked here.
    if (!KQPress(*this, sender) || handleOnPlay()) {
        return;
    }
    // Read before the dialog is popped, since leaving the scene can take its parent away, and the
    // boss dialog needs that host.
    engine::Node* host = parent();
    KQDisappearAndPop(*this);
    // A boss level does not start from here: its own dialog comes next, and StartLevelByID is
    // called only for the other types.
    if (m_iGameType == KQLEVEL_TYPE_BOSS) {
        if (GameBaseScene* scene = CurrentScene()) {
            auto* boss = dynamic_cast<KQBossStartLayer*>(scene->loadFromFile(kBossStartFile, host));
            QOR_REQUIRE(boss != nullptr, "BossStartLayer.ccbi is no boss start dialog");
            if (boss->InitByLevel(m_iLevelId)) {
                scene->pushDialog(boss);
            } else {
                // This dialog was loaded but never pushed, so no pop will remove it; it has to be
                // taken out by hand.
                boss->RemoveFromParentAndCache();
            }
        }
    } else if (const std::shared_ptr<KQGameRuntimeImpl> runtime =
                   KQGameRuntimeImpl::GetExistingInstance()) {
        runtime->StartLevelByID(m_iLevelId);
    }
    Track(kTrackPlay, m_iLevelId);
}

// Pushed on top of this dialog, which stays open; Update leaves the boosters alone until it is the
// top one again.
void KQStartLevelLayer::onInfo(engine::Node*) {
    if (GameBaseScene* scene = CurrentScene()) {
        scene->pushDialog("item_booster.ccbi", parent());
    }
}

void KQStartLevelLayer::onRankHelp(engine::Node*) {
    // Both callbacks are empty because the help only informs: whichever way it is closed, nothing
    // follows.
    KQMessageBox::ShowCustom(
        "1ranker_help.ccbi", [] {}, [] {});
}
