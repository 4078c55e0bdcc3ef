/*
 * Links the tutorials to the running game. Requests to show something become an overlay or a
 * dialog on the current scene, while questions about levels are answered from the view manager and
 * the game runtime. It keeps no state of its own.
 */
#include "Classes/View/Framework/KQIntroViewImpl.h"

#include "Classes/Intro/KQIntroInstance.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Level/KQIntroLayer.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "Classes/View/WorldMap/KQItemUnlockLayer.h"
#include "libQorSDK/core/internal/QorLog.h"

void KQIntroViewImpl::ShowIntroView(const std::shared_ptr<KQIntroInstance>& intro) {
    if (!intro) {
        QorLog(2, "%s:%d, %s", "ShowIntroView", __LINE__, "No tutorial to show");
        return;
    }
    KQIntroLayer* overlay = KQIntroLayer::Create(intro->GetCCBFileName());
    if (!overlay) {
        QorLog(2, "%s:%d, %s is no tutorial overlay", "ShowIntroView", __LINE__,
               intro->GetCCBFileName().c_str());
        return;
    }
    // Reached only with a created overlay, so the intro is never handed a null layer here.
    intro->SetIntroLayer(overlay);
    overlay->FillMasks();
    overlay->Show();
}

void KQIntroViewImpl::ShowItemUnlock(int32_t itemType) {
    if (KQItemUnlockLayer* dialog = KQItemUnlockLayer::Create(itemType)) {
        KQCCBDialog::CurrentScene()->pushDialog(dialog);
    }
}

int32_t KQIntroViewImpl::GetCurSelLevelID() const {
    return KQViewManagerImpl::GetCurSelLevelID();
}

std::optional<int32_t> KQIntroViewImpl::GetPlayingLevelId() const {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    // Without a runtime the level is null too, and the test below then returns before it asks the
    // view manager for its animation.
    const std::shared_ptr<KQLevelRuntime> level = runtime ? runtime->GetCurrentLevel() : nullptr;
    // A current level is not enough: level 12 with animation state 0 gives nullopt, with state 1
    // it gives 12.
    if (!level || KQViewManagerImpl::GetInstance()->GetAnimation()->getState() == 0) {
        return std::nullopt;
    }
    return level->GetLevelId();
}
