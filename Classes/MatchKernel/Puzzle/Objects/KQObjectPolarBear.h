#pragma once
// Polar bear (type 28): jumps onto an iceberg of the board when hit.

#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSpecial.h"

class KQObjectPolarBear : public KQObjectSpecial {
public:
    KQObjectPolarBear();

    // The common keys; a bear read in state 2 (on an iceberg) is in state 0.
    void Parse(const Json::Value& value) override;

    std::shared_ptr<KQObjectPolarBear> GetAsPolarBear() override;
    // 0 or 2: 1; 1: onto an iceberg of the board (2), or removed when there is none.
    std::shared_ptr<KQObjectStateChange> ChangeStateToNext() override;
    bool HasNextState() const override;      // in states below 3
    int32_t GetStateCount() const override;  // 0 to 2

    // An iceberg of the bear's board drawn at random (runtime-id order); none without one.
    std::shared_ptr<KQObject> PickIceBerg() const;
};
