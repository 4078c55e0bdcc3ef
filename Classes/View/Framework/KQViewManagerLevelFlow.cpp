// The view manager's level flow: from a tap on a level to its result dialog and back to the
// map.

#include <array>

#include "Classes/Audio/KQAudioManager.h"
#include "Classes/Base/KQVersionConfig.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTableEntry.h"
#include "Classes/MatchKernel/Runtime/Core/KQCustomMessage.h"
#include "Classes/MatchKernel/Runtime/Economy/KQSpecialOfferManager.h"
#include "Classes/MatchKernel/Runtime/Economy/KQWeekEventLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQWeekendSaleLogic.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Ports/KQWorldMapLayerBase.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/MatchKernel/Runtime/Session/KQDeepLinkManager.h"
#include "Classes/MatchKernel/Runtime/Session/KQLoginRewardLogic.h"
#include "Classes/Network/KQNetworkHelpers.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/View/Dialogs/KQMetaDialogClasses.h"
#include "Classes/View/Framework/KQLevelFlowRules.h"
#include "Classes/View/Framework/KQMessageBox.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Level/KQLevelViewClasses.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "Classes/View/WorldMap/KQConfirmLayer.h"
#include "Classes/View/WorldMap/KQLevelFlowClasses.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// FinishLevel asks for the ad with the slot and the id, while OnAdFinished compares the id alone.
// Both must name the same ad: with differing ids an ad would run and the result dialog would not
// follow it.
constexpr int32_t kLevelEndAdSlot = 2;
constexpr int32_t kLevelEndAdId = 10001;
constexpr float kMusicFade = 1.0f;
constexpr float kResultSoundInterval = 0.02f;
constexpr int32_t kUnlockByHelpers = 1;

// Null when there is no runtime, so callers test the result unless RequireCurrentLevel has already
// passed in the same method, which proves that the runtime exists.
std::shared_ptr<KQGameRuntimeImpl> Runtime() {
    return KQGameRuntimeImpl::GetExistingInstance();
}

// The running level; fatal without one.
std::shared_ptr<KQLevelRuntime> RequireCurrentLevel() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    std::shared_ptr<KQLevelRuntime> level = runtime ? runtime->GetCurrentLevel() : nullptr;
    QOR_REQUIRE(level != nullptr, "current level is null");
    return level;
}

// The dialog of the file when it loads as the class, pushed; null (nothing pushed) otherwise.
template <class Dialog>
Dialog* PushAs(const std::string& file, engine::Node* parent = nullptr) {
    // A missing scene and a file that loads as another class are logged apart, and both give null,
    // so callers configure the dialog inside an if and drop the step otherwise.
    GameBaseScene* scene = KQCCBDialog::CurrentScene();
    if (!scene) {
        QorLog(2, "KQViewManager: no scene to open %s", file.c_str());
        return nullptr;
    }
    auto* dialog = dynamic_cast<Dialog*>(scene->loadFromFile(file, parent));
    if (!dialog) {
        QorLog(2, "KQViewManager: %s is not a %s", file.c_str(), typeid(Dialog).name());
        return nullptr;
    }
    scene->pushDialog(dialog);
    return dialog;
}

// The pre-level dialog of the file, filled for the level and pushed; a level it refuses (a
// downloaded level file whose goals it cannot show) leaves it unpushed and out of the cache.
void OpenPreLevel(const std::string& file, int32_t levelId) {
    GameBaseScene* scene = KQCCBDialog::CurrentScene();
    if (!scene) {
        QorLog(2, "KQViewManager: no scene to open %s", file.c_str());
        return;
    }
    auto* dialog = dynamic_cast<KQStartLevelLayer*>(scene->loadFromFile(file));
    if (!dialog) {
        QorLog(2, "KQViewManager: %s is not a pre-level dialog", file.c_str());
        return;
    }
    // The level is filled in before the push, because a refusal has to be known while the dialog
    // is not yet on the scene's dialog stack.
    if (!dialog->InitByLevel(levelId)) {
        QorLog(2, "KQViewManager::TryStartLevel: level %d refused by %s", levelId, file.c_str());
        dialog->RemoveFromParentAndCache();
        return;
    }
    scene->pushDialog(dialog);
}

}  // namespace

// Turns a tap into one dialog at most. The runtime's permission and the level's table entry are
// checked first, then the rules pick the action from the level type, the week-event flag, the
// lives and the helper state. Nothing is started here: the level itself begins in StartLevel.
void KQViewManagerImpl::TryStartLevel(int32_t levelId) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    if (!runtime || !runtime->CanPlayLevel(levelId)) {
        return;
    }
    const LEVEL_TABLE_ENTRY* entry =
        runtime->GetLevelLogic() ? runtime->GetLevelLogic()->GetLevelEntry(levelId) : nullptr;
    if (!entry) {
        QorLog(2, "KQViewManager::TryStartLevel: no table entry for level %d", levelId);
        return;
    }
    // The selection is stored before the action is chosen, so it holds the tapped level even when
    // the buy-lives or the unsupported-level box opens instead of the pre-level dialog.
    SetCurSelLevelID(levelId);
    const std::shared_ptr<KQUserData> user = runtime->GetUserData();
    // Without user data the player counts as having 0 lives and no helper, so a level that costs a
    // life leads to the buy-lives dialog.
    const int32_t lives = user ? user->GetCurrentLifeCount() : 0;
    const bool helped = user && user->IsObstacleLevelClearedByAskingHelper();
    using KQLevelFlowRules::StartAction;
    switch (
        KQLevelFlowRules::ChooseStart(entry->m_iLevelType, entry->m_bIsWeekEvent, lives, helped)) {
        case StartAction::kBuyLives:
            ShowBuyLifeLayer();
            break;
        case StartAction::kPreLevel:
            OpenPreLevel(KQLevelFlowRules::PreLevelFile(entry->m_bIsWeekEvent), levelId);
            break;
        case StartAction::kUnlockByHelpers:
            // The dialog is pushed first and then told its method and level; when the file does
            // not load as this class, both settings are skipped.
            if (auto* dialog = PushAs<KQUnlockLevelLayer>("UnlockLevel.ccbi")) {
                dialog->setUnlockMethod(kUnlockByHelpers);
                dialog->setLevelId(levelId);
            }
            break;
        case StartAction::kObstacle:
            if (auto* dialog = PushAs<KQObstacleLevelLayer>("ObstacleLevelLayer.ccbi")) {
                dialog->InitByLevel(levelId);
            }
            break;
        case StartAction::kNothing:
            break;
        case StartAction::kNotSupported:
            KQMessageBox::Show(STR("Level not supported"), "OK", nullptr, nullptr);
            break;
    }
}

// Puts the presentation, the music and the background in place for a level the caller has already
// made. The level must not be null. A false answer means the view has no level music, and then the
// map, the presentation and the background are left untouched.
bool KQViewManagerImpl::StartLevel(const std::shared_ptr<KQLevelRuntime>& level) {
    SetCurSelLevelID(level->GetLevelId());
    const std::optional<KQBGMState> music = KQLevelFlowRules::LevelMusic(m_vState);
    if (!music) {
        QorLog(2, "Invalid game state");
        return false;
    }
    if (KQWorldMapLayerBase* map = CurrentMapLayer()) {
        map->Hide();
    }
    KQAudioManager::PlayMusic(*music, kMusicFade);
    // The presentation receives the level before it enters the start state, so the state's entry
    // work finds the new level and not the previous one.
    m_pAnimation->StartLevel(level);
    m_pAnimation->EnterState(KQ_ANIM_STATE_LEVEL_START);
    // A replay can come here without passing the map, so the old background may still be attached.
    // It is removed before the pointer is overwritten; otherwise it would stay in the scene with
    // nothing left to remove it by.
    RemoveBackgroundLayer();
    GameBaseScene* scene = CurrentScene();
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const bool eventLevel = runtime && runtime->GetLevelLogic() &&
                            runtime->GetLevelLogic()->IsEventLevel(level->GetLevelId());
    if (scene) {
        // A background that fails to load as this class leaves the pointer null, and the level
        // still starts and answers true.
        m_pBackgroundLayer = dynamic_cast<KQBackgroundLayer*>(
            scene->loadFromFile(KQLevelFlowRules::BackgroundFile(eventLevel)));
        if (m_pBackgroundLayer) {
            m_pBackgroundLayer->OnStartLevel(level);
        }
    }
    return true;
}

void KQViewManagerImpl::RestartLevel() {
    // The id is copied out before the runtime is asked for a new start, since that start can
    // replace the current level. The runtime needs no null test on the next line because
    // RequireCurrentLevel has passed.
    const int32_t levelId = RequireCurrentLevel()->GetLevelId();
    if (!Runtime()->StartLevelByID(levelId)) {
        // The player returns to the map at the same level, with neither an advance nor a win
        // reported.
        EnterWorldMap(levelId, false, false);
    }
}

void KQViewManagerImpl::TryExitLevel() {
    KQConfirmLayer::Show(KQConfirmLayer::kFileName, [this](bool yes) {
        if (yes) {
            ExitLevel();
        }
    });
}

void KQViewManagerImpl::TryQuitGame() {
    KQConfirmLayer::ShowQuitGame();
}

// Closes the level in the runtime first and then lets the outro play. The result is not shown
// here: FinishLevel does that when the outro is over, and it still reads the level through
// GetCurrentLevel, so the level must stay reachable until then.
void KQViewManagerImpl::ExitLevel() {
    if (const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime()) {
        runtime->EndCurrentLevel(true);
    }
    m_pAnimation->EnterState(KQ_ANIM_STATE_LEVEL_END);
}

engine::Node* KQViewManagerImpl::ResultParent() const {
    // Result and offer dialogs hang under the parent of the target layer. Without a target layer
    // the answer is null, which callers hand on to pushDialog as it is.
    return m_pAnimation->m_pTargetLayer ? m_pAnimation->m_pTargetLayer->parent() : nullptr;
}

void KQViewManagerImpl::OnGameEnd() {
    const std::shared_ptr<KQLevelRuntime> level = RequireCurrentLevel();
    engine::Node* parent = ResultParent();
    // The targets are tested before the offer, so a player who reaches the goal with the last move
    // leaves through the outro and is not offered more moves.
    if (level->IsTargetFinished()) {
        ExitLevel();
        return;
    }
    const char* offer = KQLevelFlowRules::OutOfMovesFile(m_vState);
    QOR_REQUIRE(offer != nullptr, "Invalid game state");
    if (GameBaseScene* scene = CurrentScene()) {
        scene->pushDialog(offer, parent);
    }
    // The music is paused and not stopped, since the level may go on after the offer.
    KQAudioManager::PauseMusic();
}

void KQViewManagerImpl::ClimberOut() {
    const std::shared_ptr<KQLevelRuntime> level = RequireCurrentLevel();
    // A climber that gets out can also be the one that completes the targets, so the win is tested
    // before the offer opens.
    if (level->IsTargetFinished()) {
        ExitLevel();
        return;
    }
    if (GameBaseScene* scene = CurrentScene()) {
        scene->pushDialog(KQLevelFlowRules::ClimberOutFile(Runtime()->IsCurrentBalloonLevel()));
    }
}

// Decides whether an ad stands between the outro and the result dialog. Each path leads to the
// result by one route: directly here, or through OnAdFinished once an ad has been accepted.
void KQViewManagerImpl::FinishLevel() {
    if (m_bIsInRewardedVideo) {
        ShowFinishLevelResult();
        // The flag covers one level end. Clearing it lets the next level end ask for its ad again.
        m_bIsInRewardedVideo = false;
        return;
    }
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQLevelRuntime> level = runtime ? runtime->GetCurrentLevel() : nullptr;
    const std::shared_ptr<KQUserData> user = runtime ? runtime->GetUserData() : nullptr;
    if (level && user) {
        const KQLEVEL_RESULT result = level->GetLevelResult();
        // The rules see the outcome together with the prompts that may follow it, so that the
        // player does not get an ad and a prompt around the same result.
        if (KQLevelFlowRules::ShowResultWithoutAd(
                result.bIsSucceed, user->WillLikeUsOnFacebookDialogBePoppedUp(),
                result.aFruitGotByStar, user->CanRateInAppStore())) {
            ShowFinishLevelResult();
            return;
        }
    }
    // True from ShowAdAtSlot means the result waits for OnAdFinished. A false answer or a missing
    // runtime shows it at once; otherwise the player would be left on the finished level with no
    // dialog.
    if (!runtime || !runtime->ShowAdAtSlot(kLevelEndAdSlot, kLevelEndAdId)) {
        ShowFinishLevelResult();
    }
}

void KQViewManagerImpl::OnAdFinished(int32_t, int32_t adId) {
    if (adId != kLevelEndAdId) {
        return;
    }
    if (const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance()) {
        // The result code is ignored, so a failed or skipped ad still leads to the result. The
        // work goes through the message queue because the ad's callback need not arrive on the
        // render thread, where dialogs have to be opened.
        runtime->GetGameMessages().AddMessage(
            std::make_shared<KQCustomMessage>([this] { ShowFinishLevelResult(); }));
    }
}

void KQViewManagerImpl::ShowFinishLevelResult() {
    // Fatal without a level, so the level has to outlive the outro and any ad before this runs.
    const std::shared_ptr<KQLevelRuntime> level = RequireCurrentLevel();
    const KQLEVEL_RESULT result = level->GetLevelResult();
    engine::Node* parent = ResultParent();
    // The level music fades out before the result sound plays, so the two are not both started for
    // the same moment.
    KQAudioManager::PlayMusic(KQBGM_NONE, kMusicFade);
    const KQLevelFlowRules::ResultView view = KQLevelFlowRules::ChooseResult(
        result.bIsSucceed, level->IsWeekEventLevel(), level->IsBalloonEventLevel());
    KQAudioManager::PlaySoundFile(view.sound, kResultSoundInterval);
    if (GameBaseScene* scene = CurrentScene()) {
        scene->pushDialog(view.file, parent);
    }
}

// Runs the map's entry steps in a fixed order of priority. A weekend sale that opens, or a
// play-with-friends prompt that is queued, ends the sequence, so the player does not meet several
// offers on one entry.
void KQViewManagerImpl::EnterWorldMap(int32_t levelId, bool advance, bool won) {
    if (KQWorldMapLayerBase* map = CurrentMapLayer()) {
        map->EnterWorldMap(levelId, advance, won);
    }
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    if (!runtime) {
        return;
    }
    LoginWeekEventIfDue();
    RemoveBackgroundLayer();
    runtime->DoDelayActionOfSelectArchiveResult();
    if (ShowWeekendSaleAtMapEntry()) {
        // Returning here leaves the balloon flag set, so a pending welcome waits for a later
        // entry.
        return;
    }
    if (m_bShowBalloonWelcome) {
        // The flag is dropped before the call, so one request leads to one attempt.
        m_bShowBalloonWelcome = false;
        ShowBalloonWelcome();
    }
    if (ShowPlayWithFriendsDialogWhenEnterWorldMap()) {
        return;
    }
    const std::shared_ptr<KQLoginRewardLogic> reward = runtime->GetLoginRewardLogic();
    if (reward && reward->IsVisible() && !reward->IsTodayRewardUsed()) {
        AddDelayCallback([reward] {
            // The reward is tested again because the callback runs when the map takes input, and
            // the reward may have been claimed in between. The captured pointer keeps the logic
            // alive until then.
            if (!reward->IsTodayRewardUsed()) {
                if (GameBaseScene* scene = CurrentScene()) {
                    scene->tryPopup("DailyBonus.ccbi");
                }
            }
        });
    }
    ShowLikeUsOnFacebookReward();
    KQDeepLinkManager* links = KQDeepLinkManager::getInstance();
    // A stored deep link takes precedence: the special offer is not requested on the same entry,
    // which keeps it from covering the screen the link leads to.
    if (links->hasTaskToExecute()) {
        links->execute();
    } else if (KQVersionConfig::Config().m_bSpecialOfferEnabled) {
        if (const std::shared_ptr<KQSpecialOfferManager> offers =
                runtime->GetSpecialOfferManager()) {
            // The origin is set before the request so that the request carries it.
            offers->setFromWhere(KQSpecialOfferManager::FROM_WORLD_MAP_ENTER);
            offers->request();
        }
    }
}

void KQViewManagerImpl::LoginWeekEventIfDue() {
    // Expects an existing runtime; EnterWorldMap tests for one before calling.
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQSocialManager> social = runtime->GetSocialManager();
    const std::shared_ptr<KQWeekEventLogic> week = runtime->GetWeekEventLogic();
    // A player who is already in the event, barred from it or without a social login is left
    // alone, so repeated map entries do not repeat the login.
    if (!social || social->GetLoginState() != KQSocialManager::kLoginStateLoggedIn || !week ||
        !week->IsEventOpen() || week->IsBlackListed() || week->IsLogin()) {
        return;
    }
    if (KQLevelFlowRules::WeekEventLoginDue(week->GetState())) {
        week->Login(runtime->GetEventUserData());
    }
}

// Offers the sale by two routes once its dates match: at most one automatic show where the daily
// check allows it, and one after the player leaves the no-heart mode. True tells EnterWorldMap to
// stop.
bool KQViewManagerImpl::ShowWeekendSaleAtMapEntry() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQWeekendSaleLogic> sale = runtime->GetWeekendSaleLogic();
    const std::shared_ptr<KQUserData> user = runtime->GetUserData();
    if (!sale || !user || !sale->CheckDateCondition()) {
        return false;
    }
    if (IsGooglePlayerUserOnIos(user->GetSocialUserId()) && user->CanAutoShowWeekendSaleToday() &&
        TryShowWeekendSaleLayer()) {
        // The show is recorded after the layer has been triggered, so a refused attempt does not
        // use up the day.
        user->SetWeekendSaleAutoShowTime();
        return true;
    }
    if (user->IsInNoHeartMode()) {
        // While the mode lasts the entry just arms the flag. A later entry outside the mode tries
        // the sale and clears the flag on success; a refused try keeps it armed for the next
        // entry.
        sale->SetCanAutoShowAfterNoHeart(true);
    } else if (sale->CanAutoShowAfterNoHeart() && TryShowWeekendSaleLayer()) {
        sale->SetCanAutoShowAfterNoHeart(false);
        return true;
    }
    return false;
}

// Ties the map to the view state, so m_vState must be changed before asking for the new map. In
// the login and loading views the answer is null, and callers skip their map step.
KQWorldMapLayerBase* KQViewManagerImpl::CurrentMapLayer() const {
    if (m_vState == VIEW_WORLD_MAP) {
        const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
        return runtime ? runtime->GetWorldMapLayer() : nullptr;
    }
    return m_vState == VIEW_EVENT_MAP ? m_pEventMapLayer : nullptr;
}

void KQViewManagerImpl::RemoveBackgroundLayer() {
    if (m_pBackgroundLayer) {
        m_pBackgroundLayer->removeFromParent();
        // The pointer does not own the layer, so it is cleared with the removal. A second call
        // then does nothing, which matters because both StartLevel and EnterWorldMap call this.
        m_pBackgroundLayer = nullptr;
    }
}
