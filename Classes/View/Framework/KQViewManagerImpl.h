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

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Ports/KQViewManager.h"
#include "Classes/View/Scenes/LoadingSceneType.h"
#include "libQorSDK/core/internal/QorEventListener.h"

namespace engine {
class Texture;
}

class GameBaseScene;
class KQBackgroundLayer;
class KQGameConfig;
class KQNotifyIapEvent;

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
    // the scene-file node classes, the sprite frames of "cellmap.plist", the purchase notice.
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
    // runtime binds the user, and the social manager's new requests, now and whenever it
    // reports more, become mail.
    void OnLoginSuccess();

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
    KQBackgroundLayer* GetBackgroundLayer() const { return m_pBackgroundLayer; }
    void SetIsInRewardedVideo() { m_bIsInRewardedVideo = true; }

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
    // The level flow and the store, event and social screens come with their dialogs: until
    // then each of these logs that it is not available.
    void StartLevel(const std::shared_ptr<KQLevelRuntime>& level) override;
    void EnterWorldMap(int32_t levelId, bool won, bool rewards) override;
    void ShowArchiveSelectLayer() override;
    void ShowDialogsRelatedToSocialNetwork() override;
    void ExecuteAndShowReward(int32_t rewardId) override;
    void ShowFreeCrystalLayerWhenRewardedVideoFinished() override;
    void ShowVersionUpdateLayer(bool forced, const std::string& text) override;
    void CaptureScreen() override;
    void OnGameActived() override;
    void ShowLikeUsOnFacebookReward() override;
    void SendHeart(const std::vector<std::string>& friendIds,
                   std::function<void()> completion) override;
    void SendUnlock(const std::vector<std::string>& friendIds,
                    std::function<void()> completion) override;
    void ShowRewardShareAndContinue(int32_t shareKind, const std::string& text,
                                    const std::string& shareText) override;
    void OnAdFinished(int32_t result, int32_t placement) override;

private:
    static GameBaseScene* CurrentScene();
    static void NotAvailable(const char* operation);

    int32_t m_vState = VIEW_LOGIN;
    int32_t m_vStateBeforeLoading = VIEW_LOGIN;
    KQBackgroundLayer* m_pBackgroundLayer = nullptr;
    int32_t m_iTransactionCount = 0;
    std::shared_ptr<KQGameConfig> m_pConfig;
    std::shared_ptr<KQAnimation> m_pAnimation;
    bool m_bIsInRewardedVideo = false;
};
