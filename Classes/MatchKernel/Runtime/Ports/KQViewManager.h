#pragma once
// The view manager as the game runtime reaches it: the level presentation it holds, the
// message box of the running scene, the start of a level and of the world map on the view
// side, the archive choice, the delayed map callbacks, the dialogs' sync notice, the reward
// dialog, the screen capture and the return to the foreground. Only what the runtime and the
// session services call is declared here; the manager comes with the interface framework.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class KQAnimation;
class KQLevelRuntime;
class IMessageBox;

class KQViewManager {
public:
    virtual ~KQViewManager() = default;

    // The view's manager; null while the process has no view.
    static std::shared_ptr<KQViewManager> GetInstance() { return Instance(); }
    // Puts the manager in place; null removes it.
    static void SetInstance(std::shared_ptr<KQViewManager> manager) {
        Instance() = std::move(manager);
    }

    // The level presentation; null while none exists.
    virtual std::shared_ptr<KQAnimation> GetAnimation() const = 0;
    // The message box of the running scene; null while none can be shown.
    virtual std::shared_ptr<IMessageBox> GetMessageBox() const = 0;
    // Shows the started level: hides the map, plays the level music, starts the presentation;
    // false when no map shows (nothing is shown then).
    virtual bool StartLevel(const std::shared_ptr<KQLevelRuntime>& level) = 0;
    // Enters the world map at the level; won and rewards tell the map what to show.
    virtual void EnterWorldMap(int32_t levelId, bool won, bool rewards) = 0;
    // Opens the choice between the server's and the device's progress record.
    virtual void ShowArchiveSelectLayer() = 0;
    // Queues the callback to run on the current map layer once the map takes input.
    virtual void AddDelayCallback(std::function<void()> callback) = 0;
    // Shows the due social pop-ups (send hearts, invite friends) the build enables.
    virtual void ShowDialogsRelatedToSocialNetwork() = 0;
    // Tells every cached dialog of the current scene that the progress record was
    // synchronised (KQCCBDialog::DispatchOnUserDataSynchronized).
    virtual void DispatchOnUserDataSynchronized() = 0;
    // Executes the reward and shows the reward dialog (KQRewardLayer::ExecuteAndShow).
    virtual void ExecuteAndShowReward(int32_t rewardId) = 0;
    // Nested waits such as store transactions: the first raise shows the current scene's
    // waiting layer, the last lower hides it.
    virtual void TransactionRaiseOn() = 0;
    virtual void TransactionRaiseOff() = 0;
    // Drops every open transaction (the count back to 0) without touching the waiting layer:
    // the game scene hid a layer left up too long.
    virtual void ResetTransactionCount() = 0;
    // Opens "FreeCrystal.ccbi" in its after-video state.
    virtual void ShowFreeCrystalLayerWhenRewardedVideoFinished() = 0;
    // Opens the version-update dialog (KQVersionUpdateLayer::Show).
    virtual void ShowVersionUpdateLayer(bool forced, const std::string& text) = 0;
    // Renders the screen into an off-screen texture for sharing.
    virtual void CaptureScreen() = 0;
    // Back in the foreground: tells the social manager and refreshes the mail on the map; then
    // grants and shows the like-us reward when it is due.
    virtual void OnGameActived() = 0;
    virtual void ShowLikeUsOnFacebookReward() = 0;

    // Hearts (after the player confirms) to the friends not given one today, the ids sent
    // handed to done; false, asking nothing and never calling done, when every friend has
    // one. An unlock to each friend.
    virtual bool SendHeart(const std::vector<std::string>& friendIds,
                           std::function<void(const std::vector<std::string>& sent)> done) = 0;
    virtual void SendUnlock(const std::vector<std::string>& friendIds,
                            std::function<void()> completion) = 0;
    // Offers to share a rank reward (kind 0 balloon event, 2 weekend event) with the text
    // shown and the text shared.
    virtual void ShowRewardShareAndContinue(int32_t shareKind, const std::string& text,
                                            const std::string& shareText) = 0;
    // An interstitial closed or failed (QOR_AD_SHOW_RESULTS) for the placement.
    virtual void OnAdFinished(int32_t result, int32_t placement) = 0;
    // What is shown: 2 while the weekend-event map is; the automatic play step of that map.
    virtual int32_t GetViewState() const = 0;
    virtual void AutoTestEventMap() = 0;
    // From the level presentation: the level ended (or its shuffle failed), a climber got out,
    // the outro ended.
    virtual void OnGameEnd() = 0;
    virtual void ClimberOut() = 0;
    virtual void FinishLevel() = 0;

private:
    // Never destroyed, as the static object of a process.
    static std::shared_ptr<KQViewManager>& Instance() {
        static auto* const instance = new std::shared_ptr<KQViewManager>();
        return *instance;
    }
};
