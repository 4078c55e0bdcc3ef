#pragma once
// Polar bear (type 28): jumps onto an iceberg of the board when hit.

#include "Classes/MatchKernel/KQObjectSpecial.h"

class KQObjectPolarBear : public KQObjectSpecial {
public:
    KQObjectPolarBear();

    std::shared_ptr<KQObjectPolarBear> GetAsPolarBear() override;
};
