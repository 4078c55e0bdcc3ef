/*
 * SetClaiming switches visibility and touches together, so a hidden layer takes no touches;
 * registerTouch passes on the priority that init set from the constructor's value.
 */
#include "Classes/View/Framework/KQTouchClaimingLayer.h"

bool KQTouchClaimingLayer::init() {
    if (!KQCCBDialog::init()) {
        return false;
    }
    SetClaiming(false);
    setTouchPriority(m_iClaimPriority);
    setZOrder(m_iClaimZOrder);
    return true;
}

bool KQTouchClaimingLayer::onTouchBegan(engine::Touch*) {
    return true;
}

void KQTouchClaimingLayer::SetClaiming(bool claiming) {
    setVisible(claiming);
    setTouchEnabled(claiming);
}

void KQTouchClaimingLayer::registerTouch() {
    addTouchHandler(touchPriority(), true);
}
