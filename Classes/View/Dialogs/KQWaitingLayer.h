#pragma once
// The game scene's transaction overlay ("WaitingLayer.ccbi"): a transparent layer that, while
// shown, claims every touch before anything else can (touch priority -1000000, swallowing),
// so nothing below reacts while a purchase, a post or a request the player waits for is open.
// It starts hidden with touches off and is never pushed on the dialog stack; while it shows,
// no dialog can operate (KQCCBDialog::CanOperate). Render thread only.
//
//   waiting->Show();   // visible, touches on
//   waiting->Hide();   // hidden, touches off

#include <string>

#include "Classes/View/Framework/KQTouchClaimingLayer.h"

class KQWaitingLayer : public KQTouchClaimingLayer {
public:
    static constexpr int kTouchPriority = -1000000;
    static constexpr int kZOrder = 1000000;

    static KQWaitingLayer* create();
    std::string className() const override { return "KQWaitingLayer"; }

    void Show() { SetClaiming(true); }
    void Hide() { SetClaiming(false); }

private:
    KQWaitingLayer() : KQTouchClaimingLayer(kTouchPriority, kZOrder) {}
};
