#pragma once
// The erasing half of one cascade step. Made by the controller for every step, it takes the
// erasable sets the board holds when it is made and, in one pass, erases them: anger
// spreads within each set, plus counts go to the target pieces around and in line with it,
// its neighbours change state, the set is erased by its combination kind (line, merging
// line, boom, grass maker), a line of five erases its type and unfreezes, and soil is
// cleared. Objects that the pass creates or moves are placed afterwards
// (ApplyNewGenObjects). Every change is recorded in the lists the step init record names,
// the plus records only when the controller keeps the presentation's records.
//
// Combination kinds: 5 boom (one or two objects, the first a boom), 6 grass maker (one or
// two objects, one a grass maker), 2 merging line (the first object merges), 1 plain line.

#include <map>
#include <memory>
#include <set>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "Classes/Base/KQBaseDef.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQErasableObjectSet.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/MatchKernel/Puzzle/Steps/IActionReceiver.h"

class KQCellMapController;
class KQLevelRuntimeBase;

class KQCellMapStablizer : public IActionReceiver {
public:
    // Finds the board's erasable sets at once.
    KQCellMapStablizer(std::shared_ptr<KQCellMapController> controller,
                       std::shared_ptr<KQLevelRuntimeBase> level,
                       std::shared_ptr<KQCellMap> cellMap);
    // The init record points into this object.
    KQCellMapStablizer(const KQCellMapStablizer&) = delete;
    KQCellMapStablizer& operator=(const KQCellMapStablizer&) = delete;
    ~KQCellMapStablizer() override;

    // Whether the board held an erasable set when the stabilizer was made.
    bool HasErasableObjects() const { return !m_aErasableSets.empty(); }
    // Runs the pass unless there is neither an erasable set nor a directly fillable cell;
    // whether it ran. clearScore: first reset the plus counts of the pieces not erased.
    bool Stablize(bool clearScore);
    // Some empty valid cell can generate, or has a movable object above, above-left or
    // above-right.
    bool HasDirectlyFillableCells() const;
    // Places the new objects, then the moved objects, on their squares.
    void ApplyNewGenObjects();
    // The pass's records for the step (no move frames).
    const KQCELLMAP_STABLIZE_STEP_INIT& GetStepInit() const { return m_kStepInit; }

    // The per-set operations of the pass.
    // Gives the plus counts of the set and chooses its impact.
    void UpdateScoreModifiedObjects(const KQObjectSet& objects, KQOBJECTS_ERASED& erased);
    // Erases the set by its combination kind; fatal without a level ("Level runtime must be
    // valid during stablizing!").
    void EraseOneCombinedObjects(const KQObjectSet& objects, KQOBJECTS_ERASED& erased);
    // Erases what the impact of a line of five (pattern 4 or 6) lists; whether the shape
    // allowed it.
    bool EraseObjectsByImpact(const KQObjectSet& objects, KQOBJECTS_ERASED& erased);

    // IActionReceiver: the squares of the erase set, of the new and of the moved objects.
    void GetAllToChangeCellsInStablizing(std::set<KQCELLINDEX>& cells) const override;
    std::vector<std::shared_ptr<KQObject>> FindReplacableObjects(bool movable) const override;
    std::shared_ptr<KQLevelRuntimeBase> GetLevel() const override { return m_pLevel; }
    // True unless the object already moves in this pass.
    bool CanMoveObject(const std::shared_ptr<KQObject>& object) const override;
    void AddNewGenObject(const std::shared_ptr<KQObject>& object,
                         const KQCELLINDEX& index) override;
    void AddMovedObject(const std::shared_ptr<KQObject>& object, const KQCELLINDEX& index) override;
    bool IsItemEraseCell() const override { return false; }
    bool IsItemEraseRow() const override { return false; }

    const KQOBJECTS_ERASED_LIST& GetErasedObjects() const { return m_aErasedObjects; }
    const KQCELLS_MODIFIED& GetCellsModified() const { return m_aCellsModified; }
    const KQOBJECTS_STATE_MODIFIED& GetObjectsStateModifiedPreErase() const {
        return m_aStateModifiedPreErase;
    }
    const KQOBJECTS_SCORE_MODIFIED& GetObjectsScored() const { return m_aObjectsScored; }
    const KQOBJECTS_NEW_GENERATED& GetObjectsNewGenerated() const { return m_aNewGenerated; }
    const KQOBJECTS_MOVED& GetObjectsMoved() const { return m_aObjectsMoved; }

private:
    using ObjectPositions = std::map<std::shared_ptr<KQObject>, KQCELLINDEX, KQObjectIdLess>;

    void DoStablize(bool clearScore);
    // The controller's ClearObjectScore, keeping the erase set (the union of the sets).
    void ClearScoreOutsideEraseSet() const;
    bool IsInEraseSet(const std::shared_ptr<KQObject>& object) const;
    void SpreadAngryState(const KQObjectSet& objects);
    void UpdateStateModifiedObjects(const KQObjectSet& objects, const KQOBJECTS_ERASED& erased);
    void UnfreezeByErasing5InLine(const KQOBJECTS_ERASED& erased);

    // center: the set's centre object with its square, the same for every plus of the set.
    void GivePlus(const std::shared_ptr<KQObject>& object, int32_t amount,
                  const KQOBJECT_WITH_POS& center);
    // A calm normal piece, movable on its square, that the level counts for a target; the
    // erase set is the caller's to rule out.
    bool TakesPlus(const std::shared_ptr<KQObject>& object) const;
    // The plus and, when kept, its record, for a piece that takes plus.
    void AddPlus(const std::shared_ptr<KQObject>& object, int32_t amount,
                 const KQOBJECT_WITH_POS& center);
    void RecordPlus(const std::shared_ptr<KQObject>& object, const KQOBJECT_WITH_POS& center);
    // The plus to every piece on the four squares beside the set.
    void GivePlusAround(const KQObjectSet& objects, int32_t amount,
                        const KQOBJECT_WITH_POS& center);
    // Lines of five: what the set's impact erases.
    std::vector<KQOBJECT_WITH_POS> PiecesErasedWithType(KQOBJECT_TYPE type) const;
    // Lines of four: the pieces of the centre's column (or row) get 1 and are listed.
    void PlusAlongLineOfFour(const KQObjectSet& objects, const KQOBJECT_WITH_POS& center,
                             KQOBJECTS_ERASED& erased);
    void EraseLine(const KQObjectSet& objects, KQOBJECTS_ERASED& erased);
    void EraseBoomCombination(const KQObjectSet& objects, KQOBJECTS_ERASED& erased);
    void EraseGrassMakerCombination(const KQObjectSet& objects, KQOBJECTS_ERASED& erased);
    void SpreadGrassAround(const std::shared_ptr<KQCell>& center);
    void FeedBossPlus(const KQObjectSet& objects, KQOBJECTS_ERASED& erased);
    // Records the object as erased at its square and empties the square. feedFirst: the
    // target flag is taken after feeding.
    void EraseObject(const std::shared_ptr<KQObject>& object, KQOBJECTS_ERASED& erased,
                     bool feedFirst);
    void Unfreeze(const std::shared_ptr<KQCell>& cell);

    std::shared_ptr<KQLevelRuntimeBase> m_pLevel;
    std::shared_ptr<KQCellMap> m_pCellMap;
    std::shared_ptr<KQCellMapController> m_pController;
    // The plus records are for the presentation only (the controller's GetViewRecordsKept).
    bool m_bKeepScoreRecords;
    KQCELLMAP_STABLIZE_STEP_INIT m_kStepInit;
    KQOBJECTS_ERASED_LIST m_aErasedObjects;
    KQCELLS_MODIFIED m_aCellsModified;
    KQOBJECTS_STATE_MODIFIED m_aStateModifiedPreErase;
    KQOBJECTS_SCORE_MODIFIED m_aObjectsScored;
    KQOBJECTS_NEW_GENERATED m_aNewGenerated;
    KQOBJECTS_MOVED m_aObjectsMoved;
    // The erase set by runtime id, ascending: looked up for every plus given.
    boost::container::small_vector<int32_t, 32> m_aEraseSetIds;
    ObjectPositions m_kNewGenObjects;
    ObjectPositions m_kMovedObjects;
    ERASABLE_OBJECT_SET m_aErasableSets;
};
