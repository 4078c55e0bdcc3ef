#pragma once
// The members of the JSON level form held to their types and ranges before the form is read,
// so that a wrong member is refused by its name instead of leaving a default in its place:
// whole numbers in 32 bits, flags true or false, a game type and a mode the level knows, rows
// and columns of 1 to 8, records of the right shape. A member the form leaves out keeps its
// default, and the form's documented leniencies stay: fewer than three star thresholds (the
// others 0), an odd last step (dropped), drop columns that are no array and drop records that
// are no object (skipped). The climber data is not read from the form and not checked.
//
//   KQLevelJsonCheck::Require(form);  // throws KQLevelFileRefusal("initMoveCount must be ...")

#include <json/value.h>

class KQLevelJsonCheck {
public:
    // Throws KQLevelFileRefusal naming the first wrong member by its path
    // ("targets.collectTargets[1].count") and what it must be.
    static void Require(const Json::Value& form);
};
