/*
 * Runs the dialog of a roadblock level, where the player clears missions in turn, waits between
 * them, or pays to pass. The loader hands the nodes to bindMember, AfterCreate checks the required
 * ones, and InitByLevel ties the dialog to a level and fills it. From then on the scheduled Update
 * rereads the player's record and refreshes the wait, the done marks and the buttons. Handlers
 * that cancel the wait therefore change the record alone and leave the display to the next Update.
 * Starting a mission or buying the passage closes the dialog.
 */
#include "Classes/View/WorldMap/KQObstacleLevelLayer.h"

#include <memory>
#include <vector>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/Localization/KQTimeFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialUser.h"
#include "Classes/Social/KQSocialUserData.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQSocialPictures.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "engine/Rc.h"
#include "engine/nodes/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ImageMenuItem.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr const char* kFruitStoreFile = "FruitStoreLayer.ccbi";
constexpr const char* kAskFriendsFile = "Askfriends.ccbi";

// Null when there is no runtime or it has no user data. InitByLevel treats that as fatal, while
// the periodic and helper updates skip their work.
std::shared_ptr<KQUserData> Player() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    return runtime ? runtime->GetUserData() : nullptr;
}

// A result of zero or more is an index into the arrays of kMissions elements. A negative one makes
// bindMember try the next stem.
int Slot(const std::string& name, const char* stem) {
    return KQNumberedMemberSlot(name, stem, KQObstacleLevelLayer::kMissions);
}

}  // namespace

KQObstacleLevelLayer::KQObstacleLevelLayer() {
    m_bRemoveOnDisappear = true;
    SetMenuSelector("onClose", &KQObstacleLevelLayer::onClose);
    SetMenuSelector("onUnlockMissionTapped", &KQObstacleLevelLayer::onUnlockMissionTapped);
    SetControlSelector("onPurchaseTapped", &KQObstacleLevelLayer::onPurchaseTapped);
    SetControlSelector("onUseFruit", &KQObstacleLevelLayer::onUseFruit);
    SetControlSelector("onInvite", &KQObstacleLevelLayer::onInvite);
}

KQObstacleLevelLayer* KQObstacleLevelLayer::create() {
    return initialised(new KQObstacleLevelLayer);
}

// The base class sees each name first and its result is not used. The return value tells whether
// this class took the name, and a node meant for another target is left alone.
bool KQObstacleLevelLayer::bindMember(engine::Object* target, const std::string& name,
                                      engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    if (name == "m_pTimeCount") {
        m_pTimeCount = KQLabel::CreateMember(this, node, name);
        return true;
    }
    if (name == "m_pLabelUnlockPrice") {
        m_pLabelUnlockPrice = KQLabel::CreateMember(this, node, name);
        return true;
    }
    // A node of the wrong type is stored as null and still counts as taken. For mission items and
    // done marks AfterCreate then fails; the optional slots are tested for null where they are
    // used.
    if (int slot = Slot(name, "m_pUnlockMenuItem"); slot >= 0) {
        m_apMissionItems[slot] = dynamic_cast<engine::ImageMenuItem*>(node);
    } else if (slot = Slot(name, "m_pUnlockSprite"); slot >= 0) {
        m_apDoneMarks[slot] = dynamic_cast<engine::Sprite*>(node);
    } else if (slot = Slot(name, "m_pNodeLevel"); slot >= 0) {
        m_apLevelNodes[slot] = node;
    } else if (slot = Slot(name, "m_pInviteNode"); slot >= 0) {
        m_apInviteNodes[slot] = node;
    } else if (slot = Slot(name, "m_pPhoto"); slot >= 0) {
        m_apPhotos[slot] = dynamic_cast<engine::Sprite*>(node);
    } else if (slot = Slot(name, "m_pInviteButton"); slot >= 0) {
        m_apInviteButtons[slot] = dynamic_cast<engine::Button*>(node);
    } else if (slot = Slot(name, "m_pNameLabel"); slot >= 0) {
        m_apNameLabels[slot] = KQLabel::CreateMember(this, node, name);
    } else if (name == "m_pUseFruitButton") {
        m_pUseFruitButton = dynamic_cast<engine::Button*>(node);
    } else {
        return KQBindNodeSlot(name, node,
                              {{"m_pBeforeFruitStuffs", &m_pBeforeFruitStuffs},
                               {"m_pAfterFruitUnlockText", &m_pAfterFruitUnlockText},
                               {"m_pSelectNode", &m_pSelectNode}});
    }
    return true;
}

// Update and moveSelectMarker dereference these members without a test, so they have to be present
// before either runs.
void KQObstacleLevelLayer::AfterCreate() {
    QOR_REQUIRE(m_pLabelUnlockPrice != nullptr, "Missing Control!");
    QOR_REQUIRE(m_pTimeCount != nullptr, "Missing Control!");
    for (int index = 0; index < kMissions; ++index) {
        QOR_REQUIRE(m_apMissionItems[index] != nullptr, "Missing control!");
        QOR_REQUIRE(m_apDoneMarks[index] != nullptr, "Missing Control!");
    }
    setKeypadEnabled(true);
}

void KQObstacleLevelLayer::OnLoad() {
    // Until InitByLevel has set the level, m_iLevelId is 0 and the level test in Update turns the
    // call away, unless the player's own level is 0.
    schedule(kUpdate, [this](float seconds) { Update(seconds); });
}

void KQObstacleLevelLayer::InitByLevel(int32_t levelId) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQUserData> user = Player();
    QOR_REQUIRE(runtime != nullptr && user != nullptr, "Obstacle Layer needs a player");
    // The numbers are logged here because the fatal check below carries a fixed message without
    // them.
    if (user->GetCurrentLevel() != levelId) {
        QorLog(2, "pUserData->GetCurrentLevel() = %d, levelID = %d", user->GetCurrentLevel(),
               levelId);
    }
    QOR_REQUIRE(user->GetCurrentLevel() == levelId,
                "Obstacle Layer init with level must be the same as user max level id");
    // Must be set before Update(0), which returns early when the player's level differs from
    // m_iLevelId.
    m_iLevelId = levelId;
    m_pLabelUnlockPrice->setString(
        std::to_string(runtime->GetLevelLogic()->GetUnlockPrice(levelId)));
    Update(0);
    const int next = nextMission();
    // Before the first mission is cleared there is no earlier mission to wait after, so the
    // countdown is hidden at 0 and shown from 1 on. When all missions are cleared, next equals
    // kMissions and the loop below hides every level node.
    m_pTimeCount->setVisible(next > 0);
    for (int index = 0; index < kMissions; ++index) {
        KQSetVisible(m_apLevelNodes[index], index == next);
    }
    UpdateHelpers();
    moveSelectMarker(next);
}

// Counts the cleared missions from the front and stops at the first gap: {true, false, true} gives
// 1. Without a player it gives 0. Callers must test for kMissions before using the result as an
// index.
int KQObstacleLevelLayer::nextMission() const {
    const std::shared_ptr<KQUserData> user = Player();
    const std::array<bool, 3> cleared =
        user ? user->GetObstacleLevelClearState() : std::array<bool, 3>{};
    int next = 0;
    while (next < kMissions && cleared[next]) {
        ++next;
    }
    return next;
}

void KQObstacleLevelLayer::moveSelectMarker(int next) {
    // The node that moves is the parent of m_pSelectNode; m_pSelectNode itself stays inside it and
    // plays the timeline.
    engine::Node* marker = m_pSelectNode ? m_pSelectNode->parent() : nullptr;
    if (!marker) {
        return;
    }
    if (next >= kMissions) {
        marker->setVisible(false);
        return;
    }
    if (engine::Node* place = m_apDoneMarks[next]->parent(); place && place != marker->parent()) {
        // Removal drops the old parent's reference, so this one keeps the marker alive until the
        // new parent has taken it.
        const engine::Rc<engine::Node> keep(marker);
        marker->removeFromParent(false);
        place->addChild(marker);
    }
    marker->setVisible(true);
    PlayCCBAnimation(m_pSelectNode, "Jump", 0);
}

// The elapsed time is ignored because the wait is read afresh from the player's record. That is
// why InitByLevel can call it with 0. Once the player's level has moved on, the controls keep
// their last state.
void KQObstacleLevelLayer::Update(float /*seconds*/) {
    const std::shared_ptr<KQUserData> user = Player();
    if (!user || user->GetCurrentLevel() != m_iLevelId) {
        return;
    }
    const int32_t wait = user->GetSecondsToNextPlayObstacleTime();
    // The text is rebuilt only when the number of seconds changes, not on each frame. m_iShownWait
    // starts at -1, so a first wait of 0 is still written.
    if (wait != m_iShownWait) {
        m_pTimeCount->setString(std::string(STR("Play next in ")) + " " +
                                SecondsToLocalString(wait));
        m_iShownWait = wait;
    }
    const std::array<bool, 3> cleared = user->GetObstacleLevelClearState();
    const int next = nextMission();
    for (int index = 0; index < kMissions; ++index) {
        m_apDoneMarks[index]->setVisible(cleared[index]);
        // Being next in order is not enough, as the player's record must also allow the mission.
        // With {true, false, false} only index 1 can be enabled.
        m_apMissionItems[index]->setEnabled(index == next && user->GetCanPlayObstacleLevel(index));
    }
    // At 1 second the wait still holds; at 0 the panels swap and the fruit button goes dead, so a
    // tap cannot spend fruit on a wait that is over.
    const bool waiting = wait >= 1;
    if (m_pUseFruitButton) {
        m_pUseFruitButton->setEnabled(waiting);
    }
    KQSetVisible(m_pBeforeFruitStuffs, waiting);
    KQSetVisible(m_pAfterFruitUnlockText, !waiting);
}

// Helpers fill the slots in list order. With one helper, slot 0 shows the name and slots 1 and 2
// keep their invite controls.
void KQObstacleLevelLayer::UpdateHelpers() {
    const std::shared_ptr<KQUserData> user = Player();
    if (!user) {
        return;
    }
    const std::vector<std::string>& helpers = user->GetObstacleLevelHelpUser();
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    for (int slot = 0; slot < kMissions; ++slot) {
        const bool helped = slot < static_cast<int>(helpers.size());
        if (engine::Button* invite = m_apInviteButtons[slot]) {
            invite->setVisible(!helped);
            invite->setEnabled(!helped);
        }
        KQSetVisible(m_apInviteNodes[slot], !helped);
        KQLabel* name = m_apNameLabels[slot];
        if (name) {
            name->setVisible(helped);
        }
        if (!helped) {
            continue;
        }
        const std::shared_ptr<KQSocialUser> friendUser =
            social ? social->FindFriendById(helpers[slot]) : nullptr;
        if (friendUser) {
            if (name) {
                name->setString(FillPlaceholders(STR("%s helped me"), {friendUser->GetUserName()}));
            }
            if (m_apPhotos[slot]) {
                SetUserPhoto(friendUser, m_apPhotos[slot]);
            }
        } else if (name) {
            name->setString("");
        }
    }
    // Counts the listed helpers, including those not found as friends. InitByLevel has already run
    // Update by now, so the cancelled wait appears with the next scheduled one.
    if (static_cast<int>(helpers.size()) >= kHelpersToSkipWait) {
        user->ClearNextPlayObstacleTime();
    }
}

void KQObstacleLevelLayer::onUnlockMissionTapped(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    // The button's tag is the mission index, 0 to 2. A call without a sender starts mission 0.
    const int mission = sender ? sender->tag() : 0;
    QorLog("Start obstacle mission: %d : %d", m_iLevelId, mission);
    // Starting the level may drop other references to this dialog, and it is still needed for the
    // closing call below.
    const engine::Rc<KQObstacleLevelLayer> keep(this);
    if (const std::shared_ptr<KQGameRuntimeImpl> runtime =
            KQGameRuntimeImpl::GetExistingInstance()) {
        runtime->StartObstacleLevelByID(m_iLevelId, mission);
    }
    KQDisappearAndPop(*this);
}

void KQObstacleLevelLayer::onPurchaseTapped(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQLevelLogic> levels = runtime ? runtime->GetLevelLogic() : nullptr;
    // A missing runtime and a refused purchase take the same path: the crystal shop opens and this
    // dialog stays up for another try.
    if (!levels || !levels->UnlockObstacleLevelByConsumingCrystals(m_iLevelId)) {
        KQViewManagerImpl::GetInstance()->ShowBuyCrystalLayer(1);
        return;
    }
    // Copied before closing, because the dialog may be released by the time the world map needs
    // the level.
    const int32_t levelId = m_iLevelId;
    KQDisappearAndPop(*this);
    KQViewManagerImpl::GetInstance()->EnterWorldMap(levelId, true, false);
}

void KQObstacleLevelLayer::onUseFruit(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    const std::shared_ptr<KQUserData> user = Player();
    // Exactly 500 fruit is enough, and 620 leaves 120. The dialog stays open, and the next Update
    // can then enable the mission.
    if (user && user->GetFruitCount() >= kFruitToSkipWait) {
        user->SetFruitCount(user->GetFruitCount() - kFruitToSkipWait);
        user->ClearNextPlayObstacleTime();
        return;
    }
    CurrentScene()->pushDialog(kFruitStoreFile, parent());
}

void KQObstacleLevelLayer::onInvite(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    // A request to friends needs a logged-in account; otherwise a separate dialog is pushed in its
    // place.
    if (!social || social->GetLoginState() != KQSocialManager::kLoginStateLoggedIn) {
        CurrentScene()->pushDialog(kAskFriendsFile, parent());
        return;
    }
    askFriends();
}

// Expects a social manager to exist, which onInvite has checked. The raise is switched on before
// the request and off as the first step of the reply, ahead of the early return, so the two stay
// paired when there is no social data. The reply captures nothing from the dialog and can arrive
// after it has closed.
void KQObstacleLevelLayer::askFriends() {
    KQViewManagerImpl::GetInstance()->TransactionRaiseOn();
    KQRuntimeSocialManager()->AskFriendUnlock(
        m_iLevelId, {}, [](const std::vector<std::string>& ids) {
            KQViewManagerImpl::GetInstance()->TransactionRaiseOff();
            const std::shared_ptr<KQGameRuntimeImpl> runtime =
                KQGameRuntimeImpl::GetExistingInstance();
            const std::shared_ptr<KQSocialUserData> data =
                runtime ? runtime->GetSocialUserData() : nullptr;
            if (!data) {
                return;
            }
            // Ids already recorded for the day are skipped, and one Save after the loop covers the
            // whole reply.
            for (const std::string& id : ids) {
                if (!data->IsFriendDailyAskUnlock(id)) {
                    data->AddFriendDailyAskUnlock(id);
                }
            }
            data->Save();
        });
}

void KQObstacleLevelLayer::onClose(engine::Node* sender) {
    if (KQPress(*this, sender)) {
        KQDisappearAndPop(*this);
    }
}

void KQObstacleLevelLayer::onBackKey() {
    onClose(nullptr);
}

// Update enables at most one mission, so the first enabled item is the one to play. With none
// enabled, the test tries to cancel the wait with fruit.
void KQObstacleLevelLayer::AutoTest() {
    for (engine::ImageMenuItem* item : m_apMissionItems) {
        if (item->isEnabled()) {
            onUnlockMissionTapped(item);
            return;
        }
    }
    onUseFruit(nullptr);
}
