#include "KQCellMapController.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQLevelRuntimeBase.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectGrassMaker.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectNormal.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSuperBoom.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapFillStrategy.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapStablizer.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// Resets the plus count of the normal piece on the cell unless it is kept or cannot move.
void ClearPlusCount(const KQCell& cell, const KQObjectSet& kept) {
    const std::shared_ptr<KQObject>& object = cell.GetCellObject();
    // Most squares hold a normal piece without plus, passed over on the object's own fields:
    // before its kind, the movability check and the look-up in kept.
    if (!object || (!object->HoldsPlus() && object->IsNormal())) {
        return;
    }
    // KQObjectNormal is final, so comparing the dynamic type is the cast; GetAsNormal would
    // take a reference per object.
    const KQObject& base = *object;
    if (typeid(base) != typeid(KQObjectNormal) || !cell.HasMovableObject() ||
        kept.count(object) > 0) {
        return;
    }
    auto* normal = static_cast<KQObjectNormal*>(object.get());
    QOR_REQUIRE(object->IsNormal(), "Should be Normal object");
    normal->SetPlusCount(0);
}

// A moved object outranks any count of neighbours (at most 4).
constexpr int32_t kMovedBonus = 100;

// Steps kept for making again: the step being played, the one that follows it and the end
// step, with room for a few that the presentation holds on to.
constexpr size_t kKeptSteps = 6;

}  // namespace

std::shared_ptr<KQCellMapController> KQCellMapController::Create() {
    return std::shared_ptr<KQCellMapController>(new KQCellMapController());
}

KQCellMapController::~KQCellMapController() = default;

bool KQCellMapController::Init(const std::shared_ptr<KQLevelRuntimeBase>& level,
                               const std::shared_ptr<KQCellMap>& cellMap) {
    m_pLevel = level;
    m_pCellMap = cellMap;
    if (m_pCellMap) {
        m_kPosRecorder.UpdateByCellmap(*m_pCellMap);
    }
    m_iClimberPhase = KQCLIMBER_PHASE_CLIMB_NEXT;
    return true;
}

Json::Value KQCellMapController::toJSON() const {
    // In board order: the set's runtime ids are new after a restore, and Parse reads the
    // squares as a set, so the order only has to be the same for the same squares.
    std::vector<KQCELLINDEX> standing;
    for (const std::shared_ptr<KQObject>& object : m_aDiffObjs) {
        std::shared_ptr<KQCell> cell = object->GetParentCell();
        // An erased object keeps its square but no longer stands on it.
        if (cell && cell->GetCellObject() == object) {
            standing.push_back(cell->GetIndex());
        }
    }
    std::sort(standing.begin(), standing.end());
    Json::Value squares(Json::arrayValue);
    for (const KQCELLINDEX& square : standing) {
        squares.append(square.toJSON());
    }
    Json::Value value(Json::objectValue);
    value["m_diffObjs"] = squares;
    return value;
}

void KQCellMapController::Parse(const Json::Value& value) {
    m_iMovePhase = KQMOVE_PHASE_RESTORED;
    if (!value.isObject()) {
        return;
    }
    m_aDiffObjs.clear();
    const Json::Value& squares = value["m_diffObjs"];
    if (!squares.isArray() || !m_pCellMap) {
        return;
    }
    for (const Json::Value& square : squares) {
        // Anything but {"x", "y"} would read as the square (0, 0).
        if (!square.isObject()) {
            QorLog(2, "%s:%d, %s", "Parse", __LINE__, "m_diffObjs entry is no cell index, skipped");
            continue;
        }
        std::shared_ptr<KQObject> object = m_pCellMap->GetObjectPtr(KQCELLINDEX(square));
        if (object && !IsDiffObject(*object)) {
            m_aDiffObjs.push_back(std::move(object));
        }
    }
}

int32_t KQCellMapController::SwitchCell(const KQCELLINDEX& a, const KQCELLINDEX& b) {
    QOR_REQUIRE(m_pCellMap, "Invalid cellmap instance");
    // Only neighbours on the grid make a move; anything else is refused, not fatal.
    const std::shared_ptr<KQCell>& cell = m_pCellMap->GetCell(a);
    const std::shared_ptr<KQCell>& targetCell = m_pCellMap->GetCell(b);
    if (!cell || !targetCell || std::abs(a.x - b.x) + std::abs(a.y - b.y) != 1 ||
        !m_pCellMap->CanSwitchCell(a, b)) {
        return kSwitchRefused;
    }
    cell->SwitchObjectWith(targetCell);
    const std::shared_ptr<KQObject>& objectA = cell->GetCellObject();
    const std::shared_ptr<KQObject>& objectB = targetCell->GetCellObject();

    bool triggered = false;
    for (const std::shared_ptr<KQObject>& object : {objectA, objectB}) {
        if (object->GetType() == KQOBJECT_TYPE_BOOM) {
            object->GetAsBoom()->SetTriggered(true);
            triggered = true;
        }
    }
    if (triggered) {
        return kSwitchAccepted;
    }
    for (const auto& [maker, water] : {std::pair(objectA, objectB), std::pair(objectB, objectA)}) {
        if (maker->GetType() == KQOBJECT_TYPE_GRASS_MAKER &&
            water->GetType() == KQOBJECT_TYPE_WATER && !water->IsAngry()) {
            maker->GetAsGrassMaker()->SetTriggerObj(water);
            triggered = true;
        }
    }
    if (triggered) {
        return kSwitchAccepted;
    }
    if (m_pCellMap->IsInErasableSet(a) || m_pCellMap->IsInErasableSet(b)) {
        return kSwitchAccepted;
    }
    cell->SwitchObjectWith(targetCell);
    return kSwitchUndone;
}

std::shared_ptr<KQCellMapStablizeStep> KQCellMapController::Stablize(bool isMove, bool clearScore) {
    QOR_REQUIRE(m_pCellMap, "CellMap must be valid during stablizing!");
    std::shared_ptr<KQLevelRuntimeBase> level = GetLevel();
    if (level && level->IsSettleFailed()) {
        QorLog(2, "%s:%d, %s", "Stablize", __LINE__, "Settle has failed, no more step");
        return nullptr;
    }
    // A full board found stable and unchanged since has nothing to erase or fill: no
    // stabilizer is made for it.
    if (m_pCellMap->IsKnownStable() && !m_pCellMap->HasEmptySquare()) {
        return CreateStepOnStableBoard(isMove, level.get());
    }
    KQCellMapStablizer stablizer(shared_from_this(), level, m_pCellMap);
    if (!stablizer.HasErasableObjects() && !stablizer.HasDirectlyFillableCells()) {
        // The stabilizer found no erasable set: the board is stable.
        return CreateStepOnStableBoard(isMove, level.get());
    }
    if (m_iCascadesSinceEnd >= kMaxSettleCascades) {
        QorLog(2, "%s:%d, The board did not come to rest after %d cascades, the settle fails",
               "Stablize", __LINE__, m_iCascadesSinceEnd);
        if (level) {
            level->SetSettleFailed(true);
        }
        return nullptr;
    }
    ++m_iCascadesSinceEnd;
    m_kPosRecorder.CollectDiffObjs(*m_pCellMap, m_aDiffObjs);
    QOR_REQUIRE(stablizer.Stablize(clearScore), "Logic error!");
    m_kPosRecorder.UpdateByCellmap(*m_pCellMap);
    stablizer.ApplyNewGenObjects();
    KQCELLMAP_STABLIZE_STEP_INIT init = stablizer.GetStepInit();
    // The stabilizer's records go to the step.
    init.m_bGiveRecords = true;
    std::shared_ptr<KQCellMapStablizeStep> step = CreateStep(init, isMove);
    QOR_REQUIRE(step, "Create step must be valid!");
    if (step->IsStable()) {
        m_kPosRecorder.UpdateByCellmap(*m_pCellMap);
    }
    return step;
}

std::shared_ptr<KQCellMapStablizeStep> KQCellMapController::CreateStepOnStableBoard(
    bool isMove, KQLevelRuntimeBase* level) {
    if (std::shared_ptr<KQCellMapStablizeStep> stash = CreateStashStepOnStableBoard(isMove)) {
        return stash;
    }
    if (level && level->IsPossibleMoveExist(false)) {
        return CreateEndStepOnStableBoard(isMove, true);
    }
    return CreateShuffleStep(isMove);
}

std::shared_ptr<KQCellMapStablizeStep> KQCellMapController::CreateStep(
    KQCELLMAP_STABLIZE_STEP_INIT& init, bool isMove) {
    QOR_REQUIRE(init.m_pMoveFrames == nullptr, "Frames should have not been initialized yet!");
    if (!m_pFill || !m_pFill->IsMadeOn(*m_pCellMap)) {
        m_pFill = std::make_unique<KQCellMapFillStrategy2>(m_pCellMap, nullptr);
    }
    m_pFill->SetRecordFrames(m_bViewRecordsKept);
    // Not const: when the init record gives its records up, the frames go with them.
    KQOBJECT_FRAMES frames = m_pFill->FillFor(GetLevel());
    init.m_pMoveFrames = &frames;
    init.m_bIsMove = isMove;
    std::shared_ptr<KQCellMapStablizeStep> step = MakeStep(KQSTABLIZE_STEP_TYPE_STABLIZE, init);
    // The record is the caller's; the frames go with this call.
    init.m_pMoveFrames = nullptr;
    return step;
}

std::shared_ptr<KQCellMapStablizeStep> KQCellMapController::CreateExtraStep(bool isMove) {
    std::shared_ptr<KQLevelRuntimeBase> level = GetLevel();
    return level ? level->GenerateExtraStep(isMove) : nullptr;
}

std::shared_ptr<KQCellMapStablizeStep> KQCellMapController::ExecuteExtraStep() {
    return CreateExtraStep(false);
}

KQObjectList KQCellMapController::FindReplacableObjects(const std::set<KQCELLINDEX>& excluded,
                                                        bool movable) const {
    KQObjectList replacable;
    for (const std::shared_ptr<KQObject>& object : RequireCellMap().FindAllMovableObjects()) {
        if (!object->IsNormal() || object->IsClimber()) {
            continue;
        }
        std::shared_ptr<KQCell> cell = object->GetParentCell();
        if (excluded.count(cell->GetIndex()) > 0 || cell->GetCellType() == KQCELL_TYPE_GROVE) {
            continue;
        }
        if (!movable && cell->IsGenCell()) {
            continue;
        }
        replacable.push_back(object);
    }
    return replacable;
}

KQObjectSet KQCellMapController::GetDiffObjs() const {
    return KQObjectSet(m_aDiffObjs.begin(), m_aDiffObjs.end());
}

bool KQCellMapController::IsDiffObject(const KQObject& object) const {
    // By runtime id, as the set of diff objects compares.
    return std::any_of(m_aDiffObjs.begin(), m_aDiffObjs.end(),
                       [id = object.GetRuntimeID()](const std::shared_ptr<KQObject>& diff) {
                           return diff->GetRuntimeID() == id;
                       });
}

void KQCellMapController::ClearObjectScore(const KQObjectSet& kept) const {
    // Every square, straight off the board's cells rather than looked up one by one.
    RequireCellMap().ForEachCell(
        [&kept](const std::shared_ptr<KQCell>& cell) { ClearPlusCount(*cell, kept); });
}

KQCELLINDEX KQCellMapController::CalculateNewGenPos(const KQObjectSet& objects) const {
    std::vector<std::pair<int32_t, std::shared_ptr<KQObject>>> ranked;
    for (const std::shared_ptr<KQObject>& object : objects) {
        int32_t connectVal = 0;
        for (KQDIRECTION dir : Get4Directions()) {
            std::shared_ptr<KQObject> neighbour = object->GetNeighbourObject(dir);
            if (neighbour && objects.count(neighbour) > 0) {
                ++connectVal;
            }
        }
        if (IsDiffObject(*object)) {
            connectVal += kMovedBonus;
        }
        if (connectVal == 0) {
            QOR_CONTEXT().print_current_val(connectVal, "iConnectVal");
            AbortWithError("Object to be erased should connect to at least 1 neighbour object");
        }
        ranked.emplace_back(connectVal, object);
    }
    auto best = std::max_element(ranked.begin(), ranked.end(),
                                 [](const auto& a, const auto& b) { return a.first < b.first; });
    if (best == ranked.end()) {
        return KQCELLINDEX::InvalidIndex;
    }
    std::shared_ptr<KQCell> cell = best->second->GetParentCell();
    return cell ? cell->GetIndex() : KQCELLINDEX::InvalidIndex;
}

bool KQCellMapController::UpdateObjectsAngryState(KQOBJECTS_STATE_MODIFIED& modified) const {
    const KQCellMap& cellMap = RequireCellMap();
    // Only grass and mud change the anger.
    KQObjectList toggled;
    cellMap.ForEachCellOfType(
        {KQCELL_TYPE_GRASS, KQCELL_TYPE_ANGRY_FLOOR},
        [&toggled](const std::shared_ptr<KQCell>& cell) {
            if (!cell->HasMovableObject()) {
                return;
            }
            const std::shared_ptr<KQObject>& object = cell->GetCellObject();
            const int32_t cellType = cell->GetCellType();
            if (object->CanAngry() && (object->IsAngry() ? cellType == KQCELL_TYPE_GRASS
                                                         : cellType == KQCELL_TYPE_ANGRY_FLOOR)) {
                toggled.push_back(object);
            }
        });
    // The changes are recorded in object identity order.
    std::sort(toggled.begin(), toggled.end(), KQObjectIdLess());
    for (const std::shared_ptr<KQObject>& object : toggled) {
        object->SetIsAngry(!object->IsAngry());
        modified.emplace_back(KQOBJECT_WITH_POS(object), 1);
    }
    return true;
}

void KQCellMapController::EraseSoil(KQOBJECTS_ERASED& erased) const {
    std::shared_ptr<KQLevelRuntimeBase> level = GetLevel();
    // By the board's counts: most boards have no soil left to clear.
    if (!level || !RequireCellMap().HasCellOfType(KQCELL_TYPE_SOIL)) {
        return;
    }
    for (KQOBJECT_ERASED& entry : erased) {
        if (!entry.m_pObject || !entry.m_pObject->CanEraseSoil()) {
            continue;
        }
        const std::shared_ptr<KQCell>& cell = RequireCellMap().GetCell(entry.m_kPos);
        if (!cell || cell->GetCellType() != KQCELL_TYPE_SOIL) {
            continue;
        }
        cell->SetCellType(KQCELL_TYPE_ORDINARY);
        entry.m_bIsSoilErased = true;
        level->FeedObjectToTarget(level->CreateObject(KQOBJECT_TYPE_SOIL_TARGET));
    }
}

std::shared_ptr<KQCellMapStablizeStep> KQCellMapController::MakeStep(
    KQSTABLIZE_STEP_TYPE kind, const KQCELLMAP_STABLIZE_STEP_INIT& init) {
    std::shared_ptr<KQCellMapStablizeStep> step = NewStep(kind);
    if (!step->Init(shared_from_this(), init)) {
        throw std::runtime_error("Failed to initialize new step!");
    }
    return step;
}

std::shared_ptr<KQCellMapStablizeStep> KQCellMapController::NewStep(KQSTABLIZE_STEP_TYPE kind) {
    if (kind != KQSTABLIZE_STEP_TYPE_STABLIZE && kind != KQSTABLIZE_STEP_TYPE_END) {
        return KQCellMapStablizeStep::Create(kind);
    }
    for (const std::shared_ptr<KQCellMapStablizeStep>& kept : m_aKeptSteps) {
        if (kept.use_count() == 1 && kept->GetStepType() == kind) {
            kept->Reset();
            return kept;
        }
    }
    std::shared_ptr<KQCellMapStablizeStep> step = KQCellMapStablizeStep::Create(kind);
    if (m_aKeptSteps.size() < kKeptSteps) {
        m_aKeptSteps.push_back(step);
    }
    return step;
}

const KQCellMap& KQCellMapController::RequireCellMap() const {
    QOR_REQUIRE(m_pCellMap, "CellMap must be valid!");
    return *m_pCellMap;
}
