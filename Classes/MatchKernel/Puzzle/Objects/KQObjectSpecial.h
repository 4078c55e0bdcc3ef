#pragma once
// The base of every object that is not a normal piece.

#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"

class KQObjectSpecial : public KQObject {
public:
    std::shared_ptr<KQObjectSpecial> GetAsSpecial() override;

protected:
    // Marks the object as not normal.
    explicit KQObjectSpecial(KQOBJECT_TYPE type);

    // Sets the state to `to` and returns the plain change from the former state to it.
    std::shared_ptr<KQObjectStateChange> ChangeStateTo(int32_t to, bool finished = false);
    // A state outside the kind's sequence: fatal with the kind's message, naming the state.
    [[noreturn]] void AbortOnInvalidState(const char* message) const;
};
