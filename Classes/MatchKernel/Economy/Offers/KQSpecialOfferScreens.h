#pragma once
// What the special-offer machine does to the screens: the offer dialogs it pushes on the
// current scene, the world-map heads-up display's offer icons and periodic request, and the
// level-failed dialog's own continuation after close or retry. The game implements it over
// the view (a missing heads-up display is skipped); tests record the calls.

class KQSpecialOfferScreens {
public:
    virtual ~KQSpecialOfferScreens() = default;

    // Pushes the dialog of the scene file ("SpecialOffer.ccbi", "StarterPack.ccbi").
    virtual void PushDialog(const char* sceneFile) = 0;
    virtual void ShowSpecialOfferIcon() = 0;
    virtual void HideSpecialOfferIcon() = 0;
    virtual void ShowStarterPackIcon() = 0;
    virtual void HideStarterPackIcon() = 0;
    // The world map's RequestSpecialOffer every second, or no longer.
    virtual void ScheduleRequestSpecialOffer(bool scheduled) = 0;
    // What the level-failed dialog does after its close (back to the map) or its retry.
    virtual void ContinueFailLayerClose() = 0;
    virtual void ContinueFailLayerRetry() = 0;
};
