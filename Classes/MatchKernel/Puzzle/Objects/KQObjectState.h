#pragma once
// The record an object's ChangeStateToNext returns: the object's state before and after the
// hit and, in the subclasses, the special action of its kind. The rule that hit the object
// performs it (PerformAction) with itself as the action receiver: the change is reported to
// the step's result lists, a finished object is erased from its square, and the kind's
// action runs. New and moved objects are handed to the receiver, never placed here.
//
// Actions: 0 plain change, 2 generate new objects (barrel), 3 born in place (tortoise),
// 4 collect a new object (diamond hole), 6 dig a diamond (mole), 7 jump to an iceberg (polar
// bear), 8 trigger electrodes, 9 replace (wrapper).

#include <cstdint>
#include <memory>

#include "Classes/Base/KQBaseDef.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/MatchKernel/Puzzle/Steps/IActionReceiver.h"

using KQOBJECT_STATE_ACTIONS = int32_t;
using KQOBJECT_STATE = int32_t;

class KQObjectStateChange {
public:
    // Action 0, not finished / finished as given / any action.
    KQObjectStateChange(std::shared_ptr<KQObject> object, KQOBJECT_STATE from, KQOBJECT_STATE to);
    KQObjectStateChange(std::shared_ptr<KQObject> object, KQOBJECT_STATE from, KQOBJECT_STATE to,
                        bool finished);
    KQObjectStateChange(std::shared_ptr<KQObject> object, KQOBJECT_STATE_ACTIONS action,
                        KQOBJECT_STATE from, KQOBJECT_STATE to, bool finished);
    KQObjectStateChange(const KQObjectStateChange&) = delete;
    KQObjectStateChange& operator=(const KQObjectStateChange&) = delete;
    virtual ~KQObjectStateChange();

    // False here, true in every subclass: whether DoCustomPerformAction runs.
    virtual bool IsNeedPerform() const;
    // The kind's action; true here.
    virtual bool DoCustomPerformAction(IActionReceiver* receiver, const KQOBJECT_MODIFIED& modified,
                                       KQOBJECTS_STATE_MODIFIED& stateModified,
                                       KQOBJECTS_NEW_GENERATED& newObjects,
                                       KQOBJECTS_ERASED_LIST& erased, KQOBJECTS_MOVED& moved);

    // Appends the modified record when the state changed; a finished object is handed to the
    // level when it is a stash effect, recorded as erased (fed to the targets) and taken off
    // its square; then the kind's action runs. The action's result, false without one. A
    // missing receiver is fatal ("Action receiver should be valid!").
    bool PerformAction(IActionReceiver* receiver, const KQOBJECT_MODIFIED& modified,
                       KQOBJECTS_STATE_MODIFIED& stateModified, KQOBJECTS_NEW_GENERATED& newObjects,
                       KQOBJECTS_ERASED_LIST& erased, KQOBJECTS_MOVED& moved);

    // A new object of the type for the square of the "at" object: one new-objects record of
    // the generation kind with "at" as its source, and the receiver told to place it.
    static void GenerateNewObj(IActionReceiver* receiver, KQOBJECTS_NEW_GENERATED& newObjects,
                               const std::shared_ptr<KQObject>& at, KQOBJECT_TYPE type,
                               int32_t generateType);

    const std::shared_ptr<KQObject>& GetObject() const { return m_pObject; }
    KQOBJECT_STATE_ACTIONS GetAction() const { return m_iAction; }
    KQOBJECT_STATE GetFromState() const { return m_iFromState; }
    KQOBJECT_STATE GetToState() const { return m_iToState; }
    bool IsFinished() const { return m_bIsFinished; }

protected:
    static void RequireReceiver(const IActionReceiver* receiver);

    std::shared_ptr<KQObject> m_pObject;
    KQOBJECT_STATE_ACTIONS m_iAction;
    KQOBJECT_STATE m_iFromState;
    KQOBJECT_STATE m_iToState;
    bool m_bIsFinished;
};

// Action 2: count objects of the new type land on replaceable objects drawn at random (fewer,
// with a warning, when there are not enough).
class KQObjectStateGenerateNew : public KQObjectStateChange {
public:
    KQObjectStateGenerateNew(std::shared_ptr<KQObject> object, KQOBJECT_STATE from,
                             KQOBJECT_STATE to, bool finished, KQOBJECT_TYPE newType,
                             int32_t count);

    bool IsNeedPerform() const override;
    bool DoCustomPerformAction(IActionReceiver* receiver, const KQOBJECT_MODIFIED& modified,
                               KQOBJECTS_STATE_MODIFIED& stateModified,
                               KQOBJECTS_NEW_GENERATED& newObjects, KQOBJECTS_ERASED_LIST& erased,
                               KQOBJECTS_MOVED& moved) override;

    KQOBJECT_TYPE GetNewType() const { return m_iNewType; }
    int32_t GetCount() const { return m_iCount; }

private:
    KQOBJECT_TYPE m_iNewType;
    int32_t m_iCount;
};

// Action 3: an object of the new type is born on the object's square and the object moves
// onto a replaceable object drawn at random; false when it cannot.
class KQObjectStateBornInPlace : public KQObjectStateChange {
public:
    KQObjectStateBornInPlace(std::shared_ptr<KQObject> object, KQOBJECT_STATE from,
                             KQOBJECT_STATE to, bool finished, KQOBJECT_TYPE newType);

    bool IsNeedPerform() const override;
    bool DoCustomPerformAction(IActionReceiver* receiver, const KQOBJECT_MODIFIED& modified,
                               KQOBJECTS_STATE_MODIFIED& stateModified,
                               KQOBJECTS_NEW_GENERATED& newObjects, KQOBJECTS_ERASED_LIST& erased,
                               KQOBJECTS_MOVED& moved) override;

    KQOBJECT_TYPE GetNewType() const { return m_iNewType; }

private:
    KQOBJECT_TYPE m_iNewType;
};

// Action 4: one object of the new type is collected at the (erased) object's square and fed
// to the targets when it is erased at once. A count other than 1 is fatal.
class KQObjectStateCollectNew : public KQObjectStateChange {
public:
    KQObjectStateCollectNew(std::shared_ptr<KQObject> object, KQOBJECT_STATE from,
                            KQOBJECT_STATE to, bool finished, KQOBJECT_TYPE newType, int32_t count);

    bool IsNeedPerform() const override;
    bool DoCustomPerformAction(IActionReceiver* receiver, const KQOBJECT_MODIFIED& modified,
                               KQOBJECTS_STATE_MODIFIED& stateModified,
                               KQOBJECTS_NEW_GENERATED& newObjects, KQOBJECTS_ERASED_LIST& erased,
                               KQOBJECTS_MOVED& moved) override;

    KQOBJECT_TYPE GetNewType() const { return m_iNewType; }
    int32_t GetCount() const { return m_iCount; }

private:
    KQOBJECT_TYPE m_iNewType;
    int32_t m_iCount;
};

// Action 6: a hole is left on the (erased) object's square and a new object of the mole type
// is generated on the first replaceable object; false when there is none.
class KQObjectStateDigADiamond : public KQObjectStateChange {
public:
    KQObjectStateDigADiamond(std::shared_ptr<KQObject> object, KQOBJECT_STATE from,
                             KQOBJECT_STATE to, bool finished, KQOBJECT_TYPE holeType,
                             KQOBJECT_TYPE moleType);

    bool IsNeedPerform() const override;
    bool DoCustomPerformAction(IActionReceiver* receiver, const KQOBJECT_MODIFIED& modified,
                               KQOBJECTS_STATE_MODIFIED& stateModified,
                               KQOBJECTS_NEW_GENERATED& newObjects, KQOBJECTS_ERASED_LIST& erased,
                               KQOBJECTS_MOVED& moved) override;

    KQOBJECT_TYPE GetHoleType() const { return m_iHoleType; }
    KQOBJECT_TYPE GetMoleType() const { return m_iMoleType; }

private:
    KQOBJECT_TYPE m_iHoleType;
    KQOBJECT_TYPE m_iMoleType;
};

// Action 7, never finished: the object takes the iceberg's square at once and ices the
// squares around it that the pass leaves alone.
class KQObjectStateChangeJumpToIceberg : public KQObjectStateChange {
public:
    KQObjectStateChangeJumpToIceberg(std::shared_ptr<KQObject> object, KQOBJECT_STATE from,
                                     KQOBJECT_STATE to, std::shared_ptr<KQObject> iceberg);

    bool IsNeedPerform() const override;
    bool DoCustomPerformAction(IActionReceiver* receiver, const KQOBJECT_MODIFIED& modified,
                               KQOBJECTS_STATE_MODIFIED& stateModified,
                               KQOBJECTS_NEW_GENERATED& newObjects, KQOBJECTS_ERASED_LIST& erased,
                               KQOBJECTS_MOVED& moved) override;

    const std::shared_ptr<KQObject>& GetIceberg() const { return m_pIceberg; }

private:
    std::shared_ptr<KQObject> m_pIceberg;
};

// Action 8, never finished: each partner electrode is reported as changed.
class KQObjectStateChangeTriggerElectrode : public KQObjectStateChange {
public:
    KQObjectStateChangeTriggerElectrode(std::shared_ptr<KQObject> object, KQOBJECT_STATE from,
                                        KQOBJECT_STATE to, KQObjectSet partners);

    bool IsNeedPerform() const override;
    bool DoCustomPerformAction(IActionReceiver* receiver, const KQOBJECT_MODIFIED& modified,
                               KQOBJECTS_STATE_MODIFIED& stateModified,
                               KQOBJECTS_NEW_GENERATED& newObjects, KQOBJECTS_ERASED_LIST& erased,
                               KQOBJECTS_MOVED& moved) override;

    const KQObjectSet& GetPartners() const { return m_kPartners; }

private:
    KQObjectSet m_kPartners;
};

// Action 9, never finished: the replacement takes the object's square (new-objects record of
// kind 9 whose booster field tells the erase-cell (0) or erase-row (1) booster).
class KQObjectStateReplace : public KQObjectStateChange {
public:
    KQObjectStateReplace(std::shared_ptr<KQObject> object, KQOBJECT_STATE from, KQOBJECT_STATE to,
                         std::shared_ptr<KQObject> replacement);

    bool IsNeedPerform() const override;
    bool DoCustomPerformAction(IActionReceiver* receiver, const KQOBJECT_MODIFIED& modified,
                               KQOBJECTS_STATE_MODIFIED& stateModified,
                               KQOBJECTS_NEW_GENERATED& newObjects, KQOBJECTS_ERASED_LIST& erased,
                               KQOBJECTS_MOVED& moved) override;

    const std::shared_ptr<KQObject>& GetReplacement() const { return m_pReplacement; }

private:
    std::shared_ptr<KQObject> m_pReplacement;
};
