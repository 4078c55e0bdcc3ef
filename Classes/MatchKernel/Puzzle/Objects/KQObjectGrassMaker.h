#pragma once
// Grass maker (type 19): swapped with a water piece, it spreads grass; the water piece is
// its trigger object.

#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSpecial.h"

class KQObjectGrassMaker : public KQObjectSpecial {
public:
    KQObjectGrassMaker();

    // The common keys and "m_pTriggerObj", the index {"x", "y"} of the trigger object's square
    // (written while the trigger object stands on one). Reading it takes the object at that
    // index of the grass maker's map; without a square the trigger object stays unset.
    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;

    bool CanShuffle() const override;  // false
    std::shared_ptr<KQObjectGrassMaker> GetAsGrassMaker() override;

    const std::shared_ptr<KQObject>& GetTriggerObj() const { return m_pTriggerObj; }
    void SetTriggerObj(const std::shared_ptr<KQObject>& trigger) {
        m_pTriggerObj = trigger;
        RefreshCellScanEntry();
    }

private:
    std::shared_ptr<KQObject> m_pTriggerObj;
};
