#pragma once
// The six normal pieces (types 1 to 6). A plus count makes the piece count as one plus its
// plus count when it is collected for a target.

#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"

class KQObjectNormal final : public KQObject {
public:
    explicit KQObjectNormal(KQOBJECT_TYPE type);

    // The common keys and "m_iPlusCount".
    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;

    // Also copies the plus count.
    std::shared_ptr<KQObject> Clone(const std::weak_ptr<KQCell>& cell) const override;
    std::shared_ptr<KQObjectNormal> GetAsNormal() override;
    // m_iPlusCount + 1.
    int32_t ImplGetCountOnTarget() const override;

    int32_t GetPlusCount() const { return m_iPlusCount; }
    void SetPlusCount(int32_t plusCount) { m_iPlusCount = plusCount; }
};
