#pragma once
// The view controller: the view configuration and the level presentation it owns, the view
// state (0 login scene, 1 world map, 2 week-event map over it, 3 loading), the switches of
// the director's scene between login, loading and game scenes, the waiting layer shown while
// transactions are open, the work queued on the map until it takes input, and the runtime's
// events turned into what the player sees (a purchase notice, mail from social requests).
// One per process, made on first use and put in place as KQViewManager::GetInstance, which
// the runtime reaches. Render thread only, but OnUpdateMail, which only queues a message.
//
//   auto view = KQViewManagerImpl::GetInstance();
//   view->Initialize();                       // once, at launch
//   view->GuestLogin();                        // clouds close toward the loading scene

#include <boost/signals2/connection.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Ports/KQViewManager.h"
#include "Classes/View/Scenes/LoadingSceneType.h"
#include "libQorSDK/core/internal/QorEventListener.h"

namespace engine {
class Node;
class Texture;
}  // namespace engine

class GameBaseScene;
class KQBackgroundLayer;
class KQEventMapLayer;
class KQGameConfig;
class KQNotifyIapEvent;
class KQSocialGameData;
class KQWorldMapLayerBase;

class KQViewManagerImpl : public KQViewManager, public QorEventListener {
public:
    // View states (m_vState).
    enum ViewState : int32_t {
        VIEW_LOGIN = 0,
        VIEW_WORLD_MAP = 1,
        VIEW_EVENT_MAP = 2,
        VIEW_LOADING = 3,
    };

    // The one manager, made and put in place on the first call.
    static std::shared_ptr<KQViewManagerImpl> GetInstance();
    // Drops the manager (tests): the next GetInstance makes a fresh one.
    static void ResetForTests();

    KQViewManagerImpl();
    ~KQViewManagerImpl() override;

    // Once at launch, in order: the view configuration from "config/config.json" (handed to
    // the base scene's fades too), the random seed, the node cache, audio and the map music,
    // the scene-file node classes, the tutorials' view, the sprite frames of "cellmap.plist",
    // the purchase notice.
    // A failure logs one line and answers false, leaving the later steps undone.
    bool Initialize();

    // The logout path: the session is cleared and a new login scene runs (state 0).
    void SwitchLoginScene();
    // State 3; the current scene's clouds close toward a loading scene of the type.
    void SwitchLoadingScene(LoadingSceneType type, int32_t sceneId);
    // Back to the view state from before the last SwitchLoadingScene, when its loading scene
    // could not be built.
    void RestoreViewStateBeforeLoading();
    // State 1; a new game scene replaces the loading scene.
    void SwitchGameScene(LoadingSceneType type, int32_t sceneId);
    // Binds a guest session and switches to loading (type 2, scene not known yet).
    void GuestLogin();
    // Logs in with the network of the type through a loading scene (type 1); false when the
    // platform has no social login. Type 1 (the proxy itself) is fatal; a manager that is not
    // logged out refuses (logged).
    bool LoginSocialByType(int32_t type);
    // After the social manager reported its login: the type is remembered in the settings, the
    // runtime binds the user, the social manager's new requests, now and whenever it reports
    // more, become mail, and the player's data is loaded from the server (not in screenshot
    // mode).
    void OnLoginSuccess();
    // After each refresh of the friends' scores of a logged-in player: the cached dialogs hear
    // of the friends, the mail count refreshes, the player is logged into a ready balloon or
    // week event, and the event's welcome is shown now or once the event becomes visible.
    void OnFriendsDataReady(KQSocialGameData& gameData);

    // The purchase notice of game event 14.
    void NotifyIapSuccess(const KQNotifyIapEvent& event);
    // Queues the mail update on the runtime's message queue; any thread.
    void OnUpdateMail();
    // The goal picture of a board object type (the element table's "target_texture"); a type
    // outside the table is fatal.
    engine::Texture* GetObjectTargetTexture(int32_t type) const;

    int32_t GetViewState() const override { return m_vState; }
    int32_t GetTransactionCount() const { return m_iTransactionCount; }
    const std::shared_ptr<KQGameConfig>& GetConfig() const { return m_pConfig; }
    static int32_t GetCurSelLevelID();
    static void SetCurSelLevelID(int32_t levelId);
    KQBackgroundLayer* GetBackgroundLayer() const { return m_pBackgroundLayer; }
    void SetIsInRewardedVideo() { m_bIsInRewardedVideo = true; }
    bool IsInRewardedVideo() const { return m_bIsInRewardedVideo; }
    bool IsBalloonWelcomePending() const { return m_bShowBalloonWelcome; }
    void SetBalloonWelcomePending() { m_bShowBalloonWelcome = true; }
    // The week-event map while it shows (not owned, view 2); null otherwise.
    KQEventMapLayer* GetEventMapLayer() const { return m_pEventMapLayer; }

    // The level flow. A tap on a level: nothing when it may not be played; the buy-lives
    // dialog when a level that takes a life finds none; then by its type the pre-level or
    // roadblock dialog, nothing (type 4) or the "Level not supported" box.
    void TryStartLevel(int32_t levelId);
    // Replays the running level; back to the map when it cannot start. Fatal without one.
    void RestartLevel();
    // Each asks in "KQConfirmLayer.ccbi" first: the level ends recorded, or the app quits.
    void TryExitLevel();
    void TryQuitGame();
    // The running level ends with its result recorded; the presentation plays its outro (13).
    void ExitLevel();
    // From the presentation: the level ended or a climber got out. Finished targets exit the
    // level; otherwise the out-of-moves or climber-out offer opens. Fatal without a level,
    // and the out-of-moves offer outside views 1 and 2.
    void OnGameEnd() override;
    void ClimberOut() override;
    // At the end of the outro: the result dialog, after the end-of-level interstitial unless a
    // rewarded video ran or a prompt follows the result.
    void FinishLevel() override;
    // The result dialog and sound of the running level's outcome and kind.
    void ShowFinishLevelResult();

    // Store, event and social dialogs. The crystal store by the holiday sale and whether the
    // player paid, told where it was opened from.
    void ShowBuyCrystalLayer(int32_t fromWhere);
    void ShowBuyLifeLayer();
    void ShowBuyFruitLayer();
    void ShowFirstRecharge();
    void ShowContactUsLayer();
    // The level bonus ("LevelBonus.ccbi") with its reward, claimed or still to be won.
    void ShowLevelBonusLayer(bool claimed);
    void ShowNoticeLayer();
    // "Askforhelp.ccbi" when the build, the level and the friends allow and the level's
    // failures grant another request; each refusal is logged and answers false.
    bool AskForHelpOnLevel(const std::shared_ptr<KQLevelRuntime>& level);
    // "WeekendSale.ccbi" when the sale may be offered now; whether it opened.
    bool TryShowWeekendSaleLayer();
    // From the world map (view 1), when the player may enter the week event: view 2, its map
    // (z order 30) and display (31) over the world map, entered at the event's current level.
    void EnterWeekEvent();
    // From view 2 back to view 1: both event layers close, the world map shows with its
    // music.
    void ExitWeekEvent();
    // In view 2: "Week event end!" is told, and its OK leaves the event's map, the music
    // kept.
    void EndWeekEvent();
    // Nothing on the world map (view 1).
    void ShowEventWelcome();
    void ShowBalloonWelcome();
    // Once a process, for a player without a social id and no enter-map tutorial due: queues
    // the "PlayWithFriends.ccbi" pop-up on the map; whether it did.
    bool ShowPlayWithFriendsDialogWhenEnterWorldMap();
    // "FreeCrystal.ccbi" before a video, while today's shows stay below the limit of the
    // player's level and the player never paid; whether it opened.
    bool ShowFreeCrystalLayerWhenRewardedVideoWillShow();
    // The SDK's rewarded-video provider exists and has a video ready.
    static bool IsRewardedVideoReady();
    // "PlayWithFriends.ccbi" for a guest whose profile is the only one stored on the device;
    // whether it opened.
    bool ShowPlayWithFriendsDialogWhenCanNotAffordCrystal();
    // Short of crystals: the play-with-friends prompt, else, where the build offers videos and
    // one is ready, the free-crystal offer; whether either opened.
    bool ShowPlayWithFriendsOrFreeCrystal();
    // The map redraws its avatars (the event map too while it shows); the caller stored the
    // frame.
    void ChangeAvatarFrame(int32_t frameId);
    // The heads-up display of the map shown (view 1 or 2) refreshes its mail count.
    void UpdateMailUI();

    // Social account. A logged-out manager logs in with Facebook on the Amazon store, else
    // the player picks the network ("LoginSocialSelectLayer.ccbi").
    void LoginSocial();
    // Confirmed first ("ConfirmLogout.ccbi", "ConfirmUnregister.ccbi").
    void TryLogout();
    void TryUnregister();
    // A logged-in manager is asked under an open transaction; on success the session ends
    // in the login scene, a failure is told in the platform's alert. Without a login, only a
    // guest goes back to the login scene.
    void LogoutSocial();
    void UnregisterSocial();
    // The social manager's own invitation, or the game's dialog where the manager allows.
    void InviteFriends();
    static std::string GetInviteFriendCcbiFileName();
    // Records the invitations not yet made nor rewarded, and stores them.
    void OnInviteFriends(const std::vector<std::string>& ids);
    // No confirmation is asked: the answer is yes at once.
    bool ConfirmSendMessage(const std::string& name, const std::vector<std::string>& ids, bool flag,
                            const std::function<void(bool)>& answer);
    // The social pop-ups of the map; each waits for the friend lists at most 300 map runs.
    void PopUpSendHeartsDialog();
    void PopUpInviteFriendDialog();
    void PopUpDialogRelatedToSocialNetwork(bool sendHearts);
    int32_t GetTryTimesToPopUpSendHeartsDialog() const {
        return m_iTryTimesToPopUpSendHeartsDialog;
    }
    // The last capture as a PNG; false when none was made or it cannot be written.
    static bool SaveCapturedScreen(const std::string& path);
    static void ReleaseCapture();

    // KQViewManager.
    std::shared_ptr<KQAnimation> GetAnimation() const override { return m_pAnimation; }
    // The running scene's generic message box (KQMessageBox); null while no scene runs.
    std::shared_ptr<IMessageBox> GetMessageBox() const override;
    // Open and close a transaction: the first open shows the current scene's waiting layer,
    // the last close hides it. A close without an open is refused (logged) and leaves 0.
    void TransactionRaiseOn() override;
    void TransactionRaiseOff() override;
    // Every open transaction dropped, the waiting layer left as it is.
    void ResetTransactionCount() override { m_iTransactionCount = 0; }
    // The week-event map's automatic play step; the map comes with the live events' screens.
    void AutoTestEventMap() override;
    // State 1: onto the world map's queue; any other state drops it (logged).
    void AddDelayCallback(std::function<void()> callback) override;
    void DispatchOnUserDataSynchronized() override;
    // Views 1 and 2: the map hidden, the level music, the presentation entering state 3 and
    // the in-level background; "Invalid game state" (logged, false) in another view.
    bool StartLevel(const std::shared_ptr<KQLevelRuntime>& level) override;
    // The map (of view 1 or 2) entered, then in order: the week-event login when due, the
    // background dropped, the archive choice's delayed actions, the weekend sale, the balloon
    // welcome, the play-with-friends pop-up, the daily bonus, the like-us reward, and the
    // stored deep link or else the special offer.
    void EnterWorldMap(int32_t levelId, bool advance, bool won) override;
    // Only the end-of-level interstitial (10001): the result dialog is queued for the render
    // thread whatever the ad's result.
    void OnAdFinished(int32_t result, int32_t adId) override;
    // The choice between the server's and the device's progress ("ArchiveSelect.ccbi"); a
    // running tutorial is cancelled first and the presentation's state cleared (0, no entry
    // work).
    void ShowArchiveSelectLayer() override;
    // The store, event and social screens come with their dialogs: until then each of these
    // logs that it is not available.
    // The first social login of a day queues the invitation, the second the hearts.
    void ShowDialogsRelatedToSocialNetwork() override;
    void ExecuteAndShowReward(int32_t rewardId) override;
    // "FreeCrystal.ccbi" after the video.
    void ShowFreeCrystalLayerWhenRewardedVideoFinished() override;
    void ShowVersionUpdateLayer(bool forced, const std::string& text) override;
    // The running scene drawn into a square texture of 1.5 times the visible width.
    void CaptureScreen() override;
    void OnGameActived() override;
    // When the player liked the page: reward 301 granted and shown from the map's queue.
    void ShowLikeUsOnFacebookReward() override;
    // Hearts to the friends not given one today, under a transaction; the first 3 of a day
    // leave a heart mail each.
    bool SendHeart(const std::vector<std::string>& friendIds,
                   std::function<void(const std::vector<std::string>& sent)> done) override;
    void SendUnlock(const std::vector<std::string>& friendIds,
                    std::function<void()> completion) override;
    void ShowRewardShareAndContinue(int32_t shareKind, const std::string& text,
                                    const std::string& shareText) override;

private:
    static GameBaseScene* CurrentScene();
    KQWorldMapLayerBase* CurrentMapLayer() const;
    engine::Node* ResultParent() const;
    void RemoveBackgroundLayer();
    void LoginWeekEventIfDue();
    bool ShowWeekendSaleAtMapEntry();
    void EndSocialSession(bool unregister);
    void LeaveWeekEvent(bool mapMusic);

    int32_t m_vState = VIEW_LOGIN;
    int32_t m_vStateBeforeLoading = VIEW_LOGIN;
    KQBackgroundLayer* m_pBackgroundLayer = nullptr;
    int32_t m_iTransactionCount = 0;
    std::shared_ptr<KQGameConfig> m_pConfig;
    std::shared_ptr<KQAnimation> m_pAnimation;
    bool m_bIsInRewardedVideo = false;
    bool m_bShowBalloonWelcome = false;
    bool m_bPlayWithFriendsShown = false;
    int32_t m_iTryTimesToPopUpSendHeartsDialog = 0;
    int32_t m_iTryTimesToPopUpInviteFriendDialog = 0;
    KQEventMapLayer* m_pEventMapLayer = nullptr;
    // The welcome listeners on the live events' state changes, replaced at each friends'
    // refresh; the events' other listeners stay.
    boost::signals2::scoped_connection m_kBalloonWelcomeConnection;
    boost::signals2::scoped_connection m_kWeekWelcomeConnection;
};
