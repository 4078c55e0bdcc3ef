#pragma once
// Electrode (type 36): charged by a hit, paired with charged electrodes of its row or
// column, discharged by the board.

#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSpecial.h"

class KQObjectElectrode : public KQObjectSpecial {
public:
    KQObjectElectrode();

    bool IsElectrodeObject() const override;  // true
    std::shared_ptr<KQObjectElectrode> GetAsElectrode() override;
    // 0 or 4: charged (1), paired with the charged electrodes of its row and column (see
    // below), record carrying the partners; 3: 4.
    std::shared_ptr<KQObjectStateChange> ChangeStateToNext() override;
    bool HasNextState() const override;      // in states 0, 3 and 4
    int32_t GetStateCount() const override;  // 0 to 4

    // The other electrodes of the board in state 1 or 2 in this electrode's row or column:
    // when there is one, this electrode and each of them go to state 2 and they are added
    // to the partners.
    void FindElectrodeInSameRowColumn(KQObjectSet& partners);
};
