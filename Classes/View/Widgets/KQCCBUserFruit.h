#pragma once
// The counter of the player's fruit ("m_pUserFruitLabel"), following game event 3 (fruit
// changed); "onBuyFruit" opens the fruit store. Render thread only.

#include <string>

#include "Classes/View/Widgets/KQCCBUserCounter.h"

class KQCCBUserFruit : public KQCCBUserCounter {
public:
    static KQCCBUserFruit* create();
    std::string className() const override { return "KQCCBUserFruit"; }

    void updateUserFruitCount() { Refresh(); }

protected:
    KQCCBUserFruit();
};
