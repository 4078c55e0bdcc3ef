#pragma once
// Wrapper (type 44): holds another object (the origin object) until it is unwrapped.

#include "Classes/MatchKernel/KQObjectSpecial.h"

class KQObjectWrapper : public KQObjectSpecial {
public:
    KQObjectWrapper();

    // The wrapped object's CanMove; false while nothing is wrapped.
    bool CanMove() const override;
    bool CanShuffle() const override;      // false
    bool IsWrapperObject() const override;  // true
    std::shared_ptr<KQObjectWrapper> GetAsWrapperObject() override;
    // 0: unwrapped, the wrapped object replaces the wrapper.
    std::shared_ptr<KQObjectStateChange> ChangeStateToNext() override;
    bool HasNextState() const override;  // while not unwrapped

    using KQObject::CanMove;

    const std::shared_ptr<KQObject>& GetOriginObj() const { return m_pOriginObj; }
    void SetOriginObj(const std::shared_ptr<KQObject>& origin) { m_pOriginObj = origin; }
    bool IsUnwrapped() const { return m_bIsUnwrapped; }

private:
    std::shared_ptr<KQObject> m_pOriginObj;
    bool m_bIsUnwrapped = false;
};
