#pragma once
// The special offers' screens on the view: the offer dialogs pushed on the current scene, and
// the level-failed dialog's own continuation after close or retry once no offer holds it. The
// world map display's offer icons and periodic request come with the display: until then each
// of those calls is logged. Render thread only.
//
//   KQGameRuntimeImpl::SetParts(
//       std::make_shared<KQGameRuntimeParts>(std::make_shared<KQViewOfferScreens>()));

#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferScreens.h"

class KQViewOfferScreens : public KQSpecialOfferScreens {
public:
    // Logged, and nothing pushed, while no scene runs.
    void PushDialog(const char* sceneFile) override;
    void ShowSpecialOfferIcon() override;
    void HideSpecialOfferIcon() override;
    void ShowStarterPackIcon() override;
    void HideStarterPackIcon() override;
    void ScheduleRequestSpecialOffer(bool scheduled) override;
    void ContinueFailLayerClose() override;
    void ContinueFailLayerRetry() override;
};
