#pragma once
// The board controller of one level in play: it changes the cell map for the level runtime
// and answers with the step the presentation plays; each step asks it for the next one.
// It also offers the small board services the stabilizer and the boosters share.
//
// Steps hold the controller weakly; it is always held by a shared pointer (Create).

#include <memory>
#include <set>

#include "Classes/MatchKernel/KQBaseDef.h"
#include "Classes/MatchKernel/KQCellMap.h"
#include "Classes/MatchKernel/KQCellMapPosRecorder.h"
#include "Classes/MatchKernel/KQObject.h"
#include "Classes/MatchKernel/KQRuntimeTypes.h"

class KQLevelRuntime;

class KQCellMapController : public std::enable_shared_from_this<KQCellMapController> {
public:
    static std::shared_ptr<KQCellMapController> Create();

    KQCellMapController(const KQCellMapController&) = delete;
    KQCellMapController& operator=(const KQCellMapController&) = delete;
    ~KQCellMapController();

    // Keeps the level (weakly) and the board and records every square's object; true.
    bool Init(const std::shared_ptr<KQLevelRuntime>& level,
              const std::shared_ptr<KQCellMap>& cellMap);

    // The step that follows: a cascade step while anything on the board is erasable or
    // fillable; none on a board at rest (the stash, end and shuffle steps are not made
    // here yet). Fatal without a cell map ("CellMap must be valid during
    // stablizing!"). isMove: the cascade belongs to a player's swap; clearScore: the pass
    // resets the plus counts of the pieces it does not erase.
    std::shared_ptr<KQCellMapStablizeStep> Stablize(bool isMove, bool clearScore);
    // A cascade step (kind 0) from the record, which must not carry move frames yet (fatal
    // "Frames should have not been initialized yet!"); throws "Failed to initialize new
    // step!" when the step refuses the record. The fill does not run here yet: the step's
    // move frames stay empty.
    std::shared_ptr<KQCellMapStablizeStep> CreateStep(KQCELLMAP_STABLIZE_STEP_INIT& init,
                                                      bool isMove);

    // The movable normal pieces, not climbers, in FindAllMovableObjects order, on squares
    // outside excluded and not grove (type 5); unless movable, not on generating squares.
    // These are the objects on which state changes may place new objects.
    KQObjectList FindReplacableObjects(const std::set<KQCELLINDEX>& excluded, bool movable) const;
    // Sets to 0 the plus count of every movable normal piece not in kept; a movable object
    // with a normal part that is not normal is fatal ("Should be Normal object").
    void ClearObjectScore(const KQObjectSet& kept) const;
    // The square for the object a merging set becomes: the set's object with most
    // neighbours (up, right, down, left) in the set, an object that moved since the last
    // recording always winning. An object without a neighbour in the set is fatal ("Object
    // to be erased should connect to at least 1 neighbour object").
    KQCELLINDEX CalculateNewGenPos(const KQObjectSet& objects) const;
    // Grass calms, mud (type 3) angers: toggles the anger of every movable object that can
    // be angry and is angry on grass or calm on mud, appending one change (type 1) each; true.
    bool UpdateObjectsAngryState(KQOBJECTS_STATE_MODIFIED& modified) const;
    // Clears the soil (type 4 to 1) under every entry of the group whose object can erase
    // soil, marks the entry and feeds one soil target (type 20) per square. Nothing without
    // a level.
    void EraseSoil(KQOBJECTS_ERASED& erased) const;

    std::shared_ptr<KQLevelRuntime> GetLevel() const { return m_pLevel.lock(); }
    const std::shared_ptr<KQCellMap>& GetCellMap() const { return m_pCellMap; }
    // The objects whose square changed between the last two recordings.
    const KQObjectSet& GetDiffObjs() const { return m_diffObjs; }

private:
    KQCellMapController() = default;

    // The board; fatal without one ("CellMap must be valid!").
    const KQCellMap& RequireCellMap() const;

    std::weak_ptr<KQLevelRuntime> m_pLevel;
    std::shared_ptr<KQCellMap> m_pCellMap;
    KQObjectSet m_diffObjs;
    KQCellMapPosRecorder m_kPosRecorder;
};
