#include "Classes/View/Framework/KQIntroViewImpl.h"

#include "Classes/Intro/KQIntroInstance.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "Classes/View/WorldMap/KQItemUnlockLayer.h"
#include "libQorSDK/core/internal/QorLog.h"

void KQIntroViewImpl::ShowIntroView(const std::shared_ptr<KQIntroInstance>& intro) {
    QorLog(2, "KQIntroView::ShowIntroView: the tutorial overlay of %s is not available yet",
           intro ? intro->GetCCBFileName().c_str() : "(none)");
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
    const std::shared_ptr<KQLevelRuntime> level = runtime ? runtime->GetCurrentLevel() : nullptr;
    if (!level || KQViewManagerImpl::GetInstance()->GetAnimation()->getState() == 0) {
        return std::nullopt;
    }
    return level->GetLevelId();
}
