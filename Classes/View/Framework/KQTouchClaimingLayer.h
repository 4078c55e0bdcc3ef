#pragma once
// A scene-file layer that, while shown, claims and swallows every touch that begins, ahead of
// every handler of a lower priority, so nothing below reacts. It starts hidden with touches
// off, at the touch priority and z order its class gives, and is never pushed on the dialog
// stack. The base of the overlays that hold the player off while the game waits. Render
// thread only.

#include "Classes/View/Framework/KQCCBDialog.h"

class KQTouchClaimingLayer : public KQCCBDialog {
public:
    // Hidden, touches off, at the class's touch priority and z order.
    bool init() override;
    // Every touch that begins is claimed.
    bool onTouchBegan(engine::Touch* touch) override;

protected:
    KQTouchClaimingLayer(int touchPriority, int zOrder)
        : m_iClaimPriority(touchPriority), m_iClaimZOrder(zOrder) {}

    // Visible with touches on, or hidden with touches off.
    void SetClaiming(bool claiming);
    // Targeted at the touch priority, swallowing what it claims.
    void registerTouch() override;

private:
    int m_iClaimPriority;
    int m_iClaimZOrder;
};
