#include "Classes/View/Dialogs/KQWaitingLayer.h"

KQWaitingLayer* KQWaitingLayer::create() {
    return initialised(new KQWaitingLayer);
}

bool KQWaitingLayer::init() {
    if (!KQCCBDialog::init()) {
        return false;
    }
    setVisible(false);
    setTouchEnabled(false);
    setTouchPriority(kTouchPriority);
    setZOrder(kZOrder);
    return true;
}

void KQWaitingLayer::Show() {
    setVisible(true);
    setTouchEnabled(true);
}

void KQWaitingLayer::Hide() {
    setVisible(false);
    setTouchEnabled(false);
}

bool KQWaitingLayer::onTouchBegan(engine::Touch*) {
    return true;
}

void KQWaitingLayer::registerTouch() {
    addTouchHandler(touchPriority(), true);
}
