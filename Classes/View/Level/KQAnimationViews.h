#pragma once
// The level presentation on the views of the level screen: the state machine of KQAnimation
// with its view operations played on the board view, its cell and object views, the goal
// display and the item bar. The view manager creates this one.

#include "Classes/MatchKernel/Level/KQAnimation.h"

class KQAnimationViews : public KQAnimation {
public:
    void HideGameUI() override;
    void ShowGameUI() override;
};
