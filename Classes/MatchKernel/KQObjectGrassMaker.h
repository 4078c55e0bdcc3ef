#pragma once
// Grass maker (type 19): swapped with a water piece, it spreads grass; the water piece is
// its trigger object.

#include "Classes/MatchKernel/KQObjectSpecial.h"

class KQObjectGrassMaker : public KQObjectSpecial {
public:
    KQObjectGrassMaker();

    bool CanShuffle() const override;  // false
    std::shared_ptr<KQObjectGrassMaker> GetAsGrassMaker() override;

    const std::shared_ptr<KQObject>& GetTriggerObj() const { return m_pTriggerObj; }
    void SetTriggerObj(const std::shared_ptr<KQObject>& trigger) { m_pTriggerObj = trigger; }

private:
    std::shared_ptr<KQObject> m_pTriggerObj;
};
