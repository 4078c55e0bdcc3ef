/*
 * Offers a rewarded video and pays for it afterwards, with one dialog serving both stages.
 * setState chooses the stage and its panel; onOK then closes the dialog and either starts the
 * video or pays, while onClose pays only in the later stage. giveReward raises the user's count of
 * videos shown, and setTimesLeft subtracts that same count from the level's limit.
 */
#include "KQFreeCrystalLayer.h"

#include <memory>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Core/KQDynamicConfig.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/MatchKernel/Runtime/Session/KQLoginLogic.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "libQorSDK/core/ads/QorRewardedVideoAbstraction.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorEventManager.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"

KQFreeCrystalLayer* KQFreeCrystalLayer::create() {
    return initialised(new KQFreeCrystalLayer);
}

KQFreeCrystalLayer::KQFreeCrystalLayer() {
    m_bRemoveOnDisappear = true;
    SetMenuSelector("onClose", &KQFreeCrystalLayer::onClose);
    SetControlSelector("onOK", &KQFreeCrystalLayer::onOK);
}

bool KQFreeCrystalLayer::bindMember(engine::Object* target, const std::string& name,
                                    engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    if (name == "m_pBeforeWatch") {
        m_pBeforeWatch = node;
    } else if (name == "m_pAfterWatch") {
        m_pAfterWatch = node;
    } else if (name == "m_pTimesLeft") {
        m_pTimesLeft = KQLabel::CreateMember(this, node, name);
    } else {
        return false;
    }
    return true;
}

// Besides checking the nodes, reports the dialog's creation with a 0; giveReward sends the same
// tracking id with the user's count instead.
void KQFreeCrystalLayer::AfterCreate() {
    QOR_REQUIRE(m_pBeforeWatch != nullptr, "Miss control!");
    QOR_REQUIRE(m_pAfterWatch != nullptr, "Miss control!");
    QOR_REQUIRE(m_pTimesLeft != nullptr, "Miss control!");
    KQCommonTrackingEvent made(kTrackingId, {0});
    QorEventManager::GetInstance()->DispatchEvent(made);
}

void KQFreeCrystalLayer::setState(int32_t state) {
    if (state != kBeforeVideo && state != kAfterVideo) {
        QorLog(2, "KQFreeCrystalLayer::setState: wrong state");
        // The unknown state is stored all the same, with the panels left untouched. onOK then
        // closes and logs, and onClose closes without paying.
        m_iState = state;
        return;
    }
    m_iState = state;
    if (state == kBeforeVideo) {
        // The count is shown on the panel before the video, so it is worked out for that state
        // alone.
        setTimesLeft();
    }
    m_pBeforeWatch->setVisible(state == kBeforeVideo);
    m_pAfterWatch->setVisible(state == kAfterVideo);
}

void KQFreeCrystalLayer::setTimesLeft() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQUserData> user = runtime ? runtime->GetUserData() : nullptr;
    const std::shared_ptr<KQLoginLogic> login = runtime ? runtime->GetLoginLogic() : nullptr;
    if (!user || !login) {
        QorLog(2, "KQFreeCrystalLayer::setTimesLeft: wrong times");
        return;
    }
    // The limit depends on the user's current level. With a limit of 5 and 4 videos shown, 1 is
    // left and the singular text is used; with 5 shown, 0 is left, which is logged while the label
    // keeps its old text.
    const int32_t left =
        login->GetDynamicConfig().GetRewardedVideoMaxShowTimeByLevelId(user->GetCurrentLevel()) -
        user->GetShowRewardedVideoTimes();
    if (left < 1) {
        QorLog(2, "KQFreeCrystalLayer::setTimesLeft: wrong times");
    } else if (left == 1) {
        m_pTimesLeft->setString(STR("1 time left"));
    } else {
        m_pTimesLeft->setString(FillPlaceholders(STR("%d times left"), {std::to_string(left)}));
    }
}

bool KQFreeCrystalLayer::closeImplementation() {
    return KQPopTopDialog(*this);
}

void KQFreeCrystalLayer::onOK(engine::Node* sender) {
    OnButtonClick(sender);
    // Nothing follows a refused close, so such a press neither starts a video nor pays.
    if (!closeImplementation()) {
        return;
    }
    if (m_iState == kBeforeVideo) {
        // Set ahead of the call below, so the view manager already knows of the video when it
        // starts.
        KQViewManagerImpl::GetInstance()->SetIsInRewardedVideo();
        if (QorRewardedVideoAbstraction* video =
                QorSDKUtil::getInstance()->GetRewardedVideoAbstraction()) {
            video->showRewardedVideo();
        }
    } else if (m_iState == kAfterVideo) {
        giveReward();
    } else {
        QorLog(2, "KQFreeCrystalLayer::onOK: wrong state");
    }
}

void KQFreeCrystalLayer::onClose(engine::Node* sender) {
    OnButtonClick(sender);
    // Closing after the video pays just as OK does, so the player does not lose the reward by
    // leaving this way. Before the video it simply closes.
    if (closeImplementation() && m_iState == kAfterVideo) {
        giveReward();
    }
}

void KQFreeCrystalLayer::giveReward() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQUserData> user = runtime ? runtime->GetUserData() : nullptr;
    // Without a user nothing is counted, paid or reported. A user also implies a runtime, which is
    // why runtime is used below without another check.
    if (!user) {
        return;
    }
    // Counted before the event is built, so the event carries the new number: a user who had 2
    // reports 3.
    user->IncreaseShowRewardedVideoTimes();
    if (const std::shared_ptr<KQRewardLogic> rewards = runtime->GetRewardLogic()) {
        rewards->ExecuteRewardAndPopUp(kRewardId);
    }
    KQCommonTrackingEvent granted(kTrackingId, {user->GetShowRewardedVideoTimes()});
    QorEventManager::GetInstance()->DispatchEvent(granted);
}
