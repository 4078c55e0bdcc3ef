#pragma once
// Super boom (type 12): triggered when it takes part in a swap; triggered booms are erased
// together with their surroundings.

#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSpecial.h"

class KQObjectSuperBoom : public KQObjectSpecial {
public:
    KQObjectSuperBoom();

    // The common keys and "m_bTriggered".
    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;

    // Also copies the triggered flag.
    std::shared_ptr<KQObject> Clone(const std::weak_ptr<KQCell>& cell) const override;
    std::shared_ptr<KQObjectSuperBoom> GetAsBoom() override;

    bool IsTriggered() const { return m_bTriggered; }
    void SetTriggered(bool triggered) {
        m_bTriggered = triggered;
        RefreshCellScanEntry();
    }

private:
    bool m_bTriggered = false;
};
