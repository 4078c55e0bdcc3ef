#pragma once
// The special offers' screens while the game has no view (a headless run): each call is logged
// and nothing is shown.

#include "Classes/MatchKernel/Economy/Offers/KQSpecialOfferScreens.h"

class KQNoViewOfferScreens : public KQSpecialOfferScreens {
public:
    void PushDialog(const char* sceneFile) override;
    void ShowSpecialOfferIcon() override;
    void HideSpecialOfferIcon() override;
    void ShowStarterPackIcon() override;
    void HideStarterPackIcon() override;
    void ScheduleRequestSpecialOffer(bool scheduled) override;
    void ContinueFailLayerClose() override;
    void ContinueFailLayerRetry() override;
};
