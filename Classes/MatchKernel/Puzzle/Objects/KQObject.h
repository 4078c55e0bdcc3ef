#pragma once
// Everything that stands on a board square: the abstract object base with its per-type
// property table (s_METADATA), runtime ids, JSON form, factory and cloning. The kinds live
// in their own files (KQObjectNormal.h, KQObjectSpecial.h and one file per special kind).
//
// Objects are always held by shared references; a square holds its object, the object
// refers back to its square weakly. Sets of objects are ordered by runtime id.
//
// JSON of the common part: "m_iType", "m_bIsAngry", "m_iState", "m_bIsNormal",
// "m_bIsClimber"; the kinds add their keys after these.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Base/KQBaseDef.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"

class KQCell;
class KQObjectNormal;
class KQObjectSpecial;
class KQObjectSuperBoom;
class KQObjectWolf;
class KQObjectGrassMaker;
class KQObjectPolarBear;
class KQObjectElectrode;
class KQObjectStashEffect;
class KQObjectWrapper;
class KQObjectStateChange;
class IOffboardObject;
struct KQObjectData2;

// One row of the property table.
struct KQOBJECT_METADATA {
    KQOBJECT_TYPE type;
    bool canLinkToErase;  // forms lines and is erased by matching
    bool canEraseSoil;    // erasing it on a soil square clears the soil
    int32_t stateCount;
    const char* name;
    bool merges;  // matching it turns it into mergeType
    bool canMove;
    uint32_t itemErasableStateMask;  // bit s: erase-cell/row boosters erase it in state s
    bool canAngry;
    bool canClimb;
    bool canBeWrapped;
    KQOBJECT_TYPE mergeType;
};

class KQObject : public IJsonSerializable, public std::enable_shared_from_this<KQObject> {
public:
    using Filter = std::function<bool(const std::shared_ptr<KQObject>&)>;

    static const KQOBJECT_METADATA s_METADATA[38];

    virtual ~KQObject() = 0;

    // Per-type queries. Types without a row (20, 37) answer false / 0 / "".
    static const KQOBJECT_METADATA* GetMetaDataByType(KQOBJECT_TYPE type);
    static int32_t GetStateNumByType(KQOBJECT_TYPE type);
    static std::string GetTypeName(KQOBJECT_TYPE type);
    static bool GetCanAngryByType(KQOBJECT_TYPE type);
    static bool CanMove(KQOBJECT_TYPE type);
    // (merges, mergeType); a type without a row is fatal ("Invalid type").
    static std::pair<bool, KQOBJECT_TYPE> GetMergeType(KQOBJECT_TYPE type);
    // to equals from or is reached along the merge chain of from.
    static bool CanMergeToType(KQOBJECT_TYPE from, KQOBJECT_TYPE to);
    // type & (type - 1) is 0: 0 and the powers of two.
    static bool CheckIsValidType(KQOBJECT_TYPE type);
    // Runtime ids count per thread, so that a board's ids, and the orders that follow them,
    // do not depend on boards played on other threads.
    static int32_t GenerateNewID();
    // The next id of this thread (level tools: each play starts from the same ids).
    static void SetNextID(int32_t id);

    // Factory. 0, -1 and other valid types without a class give an empty reference; any
    // other type writes "FATAL at ..." and throws "Invalid KQObject Type Used!".
    static std::shared_ptr<KQObject> CreateObject(KQOBJECT_TYPE type);
    // Whether CreateObject takes the type without the fatal error: the types with a class,
    // -1 and the powers of two (0 included).
    static bool IsCreatableType(KQOBJECT_TYPE type);
    // Whether CreateObject gives an object for the type (1 to 36 and 44).
    static bool HasObjectClass(KQOBJECT_TYPE type);
    // An object with an integral "m_iType": created and parsed; other values are logged and
    // give an empty reference.
    static std::shared_ptr<KQObject> CreateObjectByJson(const Json::Value& json);
    // The restore path of a saved board: like CreateObjectByJson (the kind's Restore reads
    // the value), but an entry that does not give an object (not an object, no integral
    // "m_iType", a type without a class, a kind whose Restore fails) is logged at error level
    // and gives an empty reference instead of aborting.
    static std::shared_ptr<KQObject> RestoreObjectByJson(const Json::Value& json);

    // Virtual operations in slot order.
    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;
    // A new object of the same type (new id) on the given square with this angry flag,
    // state and climber flag.
    virtual std::shared_ptr<KQObject> Clone(const std::weak_ptr<KQCell>& cell) const;
    // Type, angry and climber flag from the level's object record; true.
    virtual bool Initialize(const KQObjectData2& data);
    virtual bool CanMove() const;
    virtual bool CanShuffle() const;
    virtual bool IsCollectibleObject() const;
    virtual bool IsSquirtGunObject() const;
    virtual bool IsIcebergObject() const;
    virtual bool IsElectrodeObject() const;
    virtual bool IsClimberObject() const;
    virtual bool IsStashEffectObject() const;
    virtual bool IsWrapperObject() const;
    virtual std::shared_ptr<KQObjectNormal> GetAsNormal();
    virtual std::shared_ptr<KQObjectSpecial> GetAsSpecial();
    virtual std::shared_ptr<KQObjectSuperBoom> GetAsBoom();
    virtual std::shared_ptr<KQObjectWolf> GetAsWolf();
    virtual std::shared_ptr<KQObjectGrassMaker> GetAsGrassMaker();
    virtual std::shared_ptr<IOffboardObject> GetAsOffboardObject();
    virtual std::shared_ptr<KQObjectPolarBear> GetAsPolarBear();
    virtual std::shared_ptr<KQObjectElectrode> GetAsElectrode();
    virtual std::shared_ptr<KQObjectStashEffect> GetAsStashEffectObject();
    virtual std::shared_ptr<KQObjectWrapper> GetAsWrapperObject();
    // Changes the state at once and returns the record the caller performs (none here).
    virtual std::shared_ptr<KQObjectStateChange> ChangeStateToNext();
    virtual bool HasNextState() const;
    virtual bool IsEraseImmediately() const;
    virtual int32_t ImplGetCountOnTarget() const;
    // Reads a saved object on the restore path; false (logged at error level) when the value
    // cannot be restored. The base refuses what its kind never writes (IsOwnRecord), then
    // parses.
    virtual bool Restore(const Json::Value& value);
    // The states an object of the kind takes in play are 0 to GetStateCount() - 1; 1 here.
    virtual int32_t GetStateCount() const;

    // Instance queries from the property table.
    bool CanLinkToErase() const;
    bool CanEraseSoil() const;
    bool CanAngry() const;
    bool CanClimb() const;
    bool CanBeWrapped() const;  // and not a climber
    bool CanBeUnBlock() const;  // cannot move and is not an electrode
    // KQITEM_ERASE_CELL and KQITEM_ERASE_ROW: bit m_iState (at most 31) of the mask.
    bool CanBeErasedByItem(int32_t itemType) const;
    bool CanMerge() const;

    // Flags: stored when the type allows them or the flag is false; answer whether it does.
    bool SetIsAngry(bool angry);
    bool SetIsClimber(bool climber);
    bool IsAngry() const { return m_bIsAngry; }
    bool IsClimber() const { return m_bIsClimber; }
    bool IsNormal() const { return m_bIsNormal; }
    // Only a normal piece holds plus (KQObjectNormal's plus count); asked of any object, so
    // that a walk over the board passes most squares over without asking the kind.
    bool HoldsPlus() const { return m_iPlusCount != 0; }
    // 0 while angry, otherwise ImplGetCountOnTarget.
    int32_t GetCountOnTarget() const;

    KQOBJECT_TYPE GetType() const { return m_iType; }
    int32_t GetState() const { return m_iState; }
    void SetState(int32_t state) { m_iState = state; }
    int32_t GetRuntimeID() const { return m_iRuntimeID; }
    std::string GetTypeName() const;

    // The square: weak; GetParentCell is empty when the object stands on none.
    void SetParentCell(KQCell& cell);
    void ClearParentCell() {
        m_pCell.reset();
        m_pCellSeen = nullptr;
    }
    std::shared_ptr<KQCell> GetParentCell() const { return m_pCell.lock(); }
    // The square without taking a reference to it (no atomic count changes), for a caller
    // that uses it at once while the board holds it; null when the object stands on none.
    KQCell* GetParentCellPtr() const { return m_pCell.expired() ? nullptr : m_pCellSeen; }

    // The object on the neighbouring square in dir, empty without square or neighbour.
    std::shared_ptr<KQObject> GetNeighbourObject(KQDIRECTION dir) const;
    // Non-empty neighbours, direction by direction, that the filter (when set) accepts; an
    // object without a square logs "Only work for objects on cellmap" and gives none.
    std::vector<std::shared_ptr<KQObject>> GetNeighbourObjects(const std::vector<KQDIRECTION>& dirs,
                                                               const Filter& filter = {}) const;

    // The type as two upper-case hexadecimal digits.
    std::string Dump() const;

protected:
    explicit KQObject(KQOBJECT_TYPE type);
    // Copies type, state, flags (angry, normal, climber) and plus count; no square, a new id.
    KQObject(const KQObject& other);
    KQObject& operator=(const KQObject&) = delete;

    const KQOBJECT_METADATA* MetaData() const { return GetMetaDataByType(m_iType); }
    // Whether a saved object holds only what the kind writes: its own normal flag and one of
    // its states (when given); otherwise logged at error level.
    bool IsOwnRecord(const Json::Value& value) const;
    // After a change of type: the square the object stands on rereads it.
    void RefreshCellScanEntry();

    // Laid out to pack: numbers, then flags, then the square.
    KQOBJECT_TYPE m_iType;
    int32_t m_iState = 0;
    int32_t m_iRuntimeID;
    // KQObjectNormal's plus count; 0 in every other kind.
    int32_t m_iPlusCount = 0;
    bool m_bIsAngry = false;
    bool m_bIsNormal = true;
    bool m_bIsClimber = false;
    // CanMove(m_iType), kept with the type: the board's scans and the fill ask it of
    // nearly every square.
    bool m_bMovesByType;
    std::weak_ptr<KQCell> m_pCell;
    // The cell m_pCell points at, read only while m_pCell has not expired.
    KQCell* m_pCellSeen = nullptr;

private:
    static thread_local int32_t s_iCurMaxID;
};

// Orders objects by runtime id (the object identity order of the board's sets).
struct KQObjectIdLess {
    bool operator()(const std::shared_ptr<KQObject>& a, const std::shared_ptr<KQObject>& b) const {
        return a->GetRuntimeID() < b->GetRuntimeID();
    }
};

using KQObjectSet = std::set<std::shared_ptr<KQObject>, KQObjectIdLess>;
