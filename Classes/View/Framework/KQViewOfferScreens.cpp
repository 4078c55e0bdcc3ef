/*
 * Carries out the offer logic's screen requests: a dialog goes to the scene running at that
 * moment, the two fail-layer continuations go straight to KQLevelFailLayer, and the icon and
 * schedule requests end as a log line. The class keeps no state between calls.
 */
#include "KQViewOfferScreens.h"

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "Classes/View/WorldMap/KQLevelFailLayer.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

void LogNoDisplay(const char* what) {
    QorLog("KQViewOfferScreens, not on the map display yet: %s", what);
}

}  // namespace

void KQViewOfferScreens::PushDialog(const char* sceneFile) {
    // Looked up on every push and not kept, so a scene change between two pushes leaves no stale
    // pointer here.
    GameBaseScene* scene = KQCCBDialog::CurrentScene();
    if (!scene) {
        QorLog(2, "%s:%d, %s %s", "PushDialog", __LINE__, "no scene to push", sceneFile);
        return;
    }
    scene->pushDialog(sceneFile);
}

void KQViewOfferScreens::ShowSpecialOfferIcon() {
    LogNoDisplay("ShowSpecialOfferIcon");
}

void KQViewOfferScreens::HideSpecialOfferIcon() {
    LogNoDisplay("HideSpecialOfferIcon");
}

void KQViewOfferScreens::ShowStarterPackIcon() {
    LogNoDisplay("ShowStarterPackIcon");
}

void KQViewOfferScreens::HideStarterPackIcon() {
    LogNoDisplay("HideStarterPackIcon");
}

void KQViewOfferScreens::ScheduleRequestSpecialOffer(bool scheduled) {
    QorLog("KQViewOfferScreens, not on the map display yet: ScheduleRequestSpecialOffer %d",
           scheduled);
}

void KQViewOfferScreens::ContinueFailLayerClose() {
    KQLevelFailLayer::DoWhenClose();
}

void KQViewOfferScreens::ContinueFailLayerRetry() {
    KQLevelFailLayer::DoWhenReplay();
}
