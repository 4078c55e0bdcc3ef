#pragma once
// The base of objects that leave an effect for the level's stash step when they finish.

#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSpecial.h"

class KQObjectStashEffect : public KQObjectSpecial {
public:
    bool IsStashEffectObject() const override;  // true
    std::shared_ptr<KQObjectStashEffect> GetAsStashEffectObject() override;
    // The kind of effect the level collects: 1.
    virtual int32_t GetStashEffect() const;

protected:
    explicit KQObjectStashEffect(KQOBJECT_TYPE type);
};
