#pragma once
// The counter of the player's crystals ("m_pUserCrystalLabel"), following game events 4 and
// 5 (crystals increased, decreased); "onBuyCrystal" opens the crystal store (told it came
// from a counter, 1). Render thread only.

#include <string>

#include "Classes/View/Widgets/KQCCBUserCounter.h"

class KQCCBUserCrystal : public KQCCBUserCounter {
public:
    static KQCCBUserCrystal* create();
    std::string className() const override { return "KQCCBUserCrystal"; }

    void updateUserCrystalCount() { Refresh(); }

protected:
    KQCCBUserCrystal();
};
