#pragma once
// Wrapper (type 44): holds another object (the origin object) until it is unwrapped.

#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSpecial.h"

class KQObjectWrapper : public KQObjectSpecial {
public:
    KQObjectWrapper();

    // The common keys and "m_pOriginObj", the wrapped object's JSON (null while nothing is
    // wrapped). Parse creates the wrapped object with KQObject::CreateObjectByJson; a missing
    // or null "m_pOriginObj" is fatal ("Wapper object has no origin object"). Restore, the
    // saved-board path, answers false for it instead and restores the wrapped object with
    // KQObject::RestoreObjectByJson.
    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;
    bool Restore(const Json::Value& value) override;
    // Also clones the wrapped object (on no square) and copies the unwrapped flag: a cloned
    // wrapper moves as the original does.
    std::shared_ptr<KQObject> Clone(const std::weak_ptr<KQCell>& cell) const override;

    // The wrapped object's CanMove; false while nothing is wrapped.
    bool CanMove() const override;
    bool CanShuffle() const override;       // false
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
