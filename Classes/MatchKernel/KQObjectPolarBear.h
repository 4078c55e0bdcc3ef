#pragma once
// Polar bear (type 28): jumps onto an iceberg of the board when hit.

#include "Classes/MatchKernel/KQObjectSpecial.h"

class KQObjectPolarBear : public KQObjectSpecial {
public:
    KQObjectPolarBear();

    // The common keys; a bear read in state 2 (on an iceberg) is in state 0.
    void Parse(const Json::Value& value) override;

    std::shared_ptr<KQObjectPolarBear> GetAsPolarBear() override;
};
