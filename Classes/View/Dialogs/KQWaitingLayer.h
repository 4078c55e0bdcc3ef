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

#include "Classes/View/Framework/KQCCBDialog.h"

class KQWaitingLayer : public KQCCBDialog {
public:
    static constexpr int kTouchPriority = -1000000;
    static constexpr int kZOrder = 1000000;

    static KQWaitingLayer* create();
    std::string className() const override { return "KQWaitingLayer"; }

    bool init() override;
    void Show();
    void Hide();

    // Every touch that begins is claimed.
    bool onTouchBegan(engine::Touch* touch) override;

protected:
    // Targeted at the touch priority, swallowing what it claims.
    void registerTouch() override;

private:
    KQWaitingLayer() = default;
};
