#pragma once
// Wolf (type 18): an off-board object that counts moves, comes onto a carrot and leaves
// again.

#include "Classes/MatchKernel/IOffboardObject.h"
#include "Classes/MatchKernel/KQObjectSpecial.h"

class KQObjectWolf : public KQObjectSpecial, public IOffboardObject {
public:
    KQObjectWolf();

    // The common keys, "m_iMoveCount" and "m_bIsOffBoard".
    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;

    std::shared_ptr<KQObjectWolf> GetAsWolf() override;
    std::shared_ptr<IOffboardObject> GetAsOffboardObject() override;
    // 0: 1 (hit once, it stays longer on the board).
    std::shared_ptr<KQObjectStateChange> ChangeStateToNext() override;
    bool HasNextState() const override;  // in state 0

    int32_t GetMoveCount() const { return m_iMoveCount; }

private:
    int32_t m_iMoveCount = 0;
};
