/*
 * Stands in for the offer screens when nothing can be drawn: each override writes one log line and
 * returns, keeping no state, so the calls may come in any order. Six of them go through
 * LogNotShown; the two that take an argument log its value themselves.
 */
#include "Classes/MatchKernel/Game/KQNoViewOfferScreens.h"

#include "libQorSDK/core/internal/QorLog.h"

namespace {

void LogNotShown(const char* what) {
    QorLog("KQNoViewOfferScreens, no view: %s", what);
}

}  // namespace

void KQNoViewOfferScreens::PushDialog(const char* sceneFile) {
    QorLog("KQNoViewOfferScreens, no view: PushDialog %s", sceneFile);
}

void KQNoViewOfferScreens::ShowSpecialOfferIcon() {
    LogNotShown("ShowSpecialOfferIcon");
}

void KQNoViewOfferScreens::HideSpecialOfferIcon() {
    LogNotShown("HideSpecialOfferIcon");
}

void KQNoViewOfferScreens::ShowStarterPackIcon() {
    LogNotShown("ShowStarterPackIcon");
}

void KQNoViewOfferScreens::HideStarterPackIcon() {
    LogNotShown("HideStarterPackIcon");
}

// Logs true as 1 and false as 0; no request is scheduled from here.
void KQNoViewOfferScreens::ScheduleRequestSpecialOffer(bool scheduled) {
    QorLog("KQNoViewOfferScreens, no view: ScheduleRequestSpecialOffer %d", scheduled);
}

void KQNoViewOfferScreens::ContinueFailLayerClose() {
    LogNotShown("ContinueFailLayerClose");
}

void KQNoViewOfferScreens::ContinueFailLayerRetry() {
    LogNotShown("ContinueFailLayerRetry");
}
