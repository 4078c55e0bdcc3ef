/*
 * Keeps the map's arrow hidden until a play call shows it and starts a timeline; stopAnimation
 * stops its actions and hides it.
 */
#include "Classes/View/WorldMap/KQSwitchSceneHintLayer.h"

void KQSwitchSceneHintLayer::OnLoad() {
    setVisible(false);
    setZOrder(kZOrder);
}

void KQSwitchSceneHintLayer::playUpAnimation() {
    setVisible(true);
    PlayAnimation(ANIMATION_UP);
}

void KQSwitchSceneHintLayer::playDownAnimation() {
    setVisible(true);
    PlayAnimation(ANIMATION_DOWN);
}

void KQSwitchSceneHintLayer::stopAnimation() {
    stopAllActions();
    setVisible(false);
}
