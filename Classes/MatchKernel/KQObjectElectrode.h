#pragma once
// Electrode (type 36): charged by a hit, paired with charged electrodes of its row or
// column, discharged by the board.

#include "Classes/MatchKernel/KQObjectSpecial.h"

class KQObjectElectrode : public KQObjectSpecial {
public:
    KQObjectElectrode();

    bool IsElectrodeObject() const override;  // true
    std::shared_ptr<KQObjectElectrode> GetAsElectrode() override;
};
