/*
 * Supplies the default answers of a level and the bookkeeping that levels share: stash effects by
 * object type, a step counter and item use counts. Many of the virtual getters answer with an
 * empty list, zero or false, so a derived level overrides those it has data for. The four erasures
 * take one path: ControllerForErasure fetches the board controller and counts the step, then the
 * controller erases and its result is passed on.
 */
#include "KQLevelRuntimeBase.h"

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQTarget.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectStashEffect.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

KQLevelRuntimeBase::~KQLevelRuntimeBase() = default;

std::shared_ptr<KQObject> KQLevelRuntimeBase::CreateObject(KQOBJECT_TYPE type) {
    return KQObject::CreateObject(type);
}

std::shared_ptr<KQObject> KQLevelRuntimeBase::RestoreObject(const Json::Value& json) {
    return KQObject::RestoreObjectByJson(json);
}

bool KQLevelRuntimeBase::IsObjectTarget(const std::shared_ptr<KQObject>& object) const {
    return object && IsObjectTypeTarget(object->GetType(), object->IsClimber());
}

const std::vector<std::shared_ptr<KQTarget>>& KQLevelRuntimeBase::GetTargets() const {
    // Static because a reference is returned; a local vector would be gone by the time the caller
    // reads it.
    static const std::vector<std::shared_ptr<KQTarget>> kNoTargets;
    return kNoTargets;
}

float KQLevelRuntimeBase::GetUnitTargetValue() const {
    return 0;
}

int32_t KQLevelRuntimeBase::GetInitMoveCount() const {
    return 0;
}

const KQLevelObjectGenProb& KQLevelRuntimeBase::GetObjGenProb() const {
    static const KQLevelObjectGenProb kNoWeights;
    return kNoWeights;
}

std::set<KQOBJECT_TYPE> KQLevelRuntimeBase::GetWeaponTargets() const {
    const std::vector<std::shared_ptr<KQTarget>>& targets = GetTargets();
    // The front() call below relies on there being exactly one target. The base GetTargets is
    // empty, so a level that does not override it ends up in this abort.
    if (targets.size() != 1) {
        QOR_CONTEXT().print_current_val(targets.size(), "m_aCollectTargets.size()");
        AbortWithError("Boss level should only have 1 target");
    }
    std::shared_ptr<KQKillBossTarget> boss = targets.front()->GetAsKillBossTarget();
    if (!boss) {
        return {};
    }
    return boss->GetWeaponTypes();
}

void KQLevelRuntimeBase::AddStashEffect(const std::shared_ptr<KQObjectStashEffect>& object) {
    if (object) {
        // A type's first effect starts from 0 and later ones add up until read: 3 and then 2 leave
        // 5.
        m_kStashEffects[object->GetType()] += object->GetStashEffect();
    }
}

int32_t KQLevelRuntimeBase::GetAndResetStashEffect(KQOBJECT_TYPE type) {
    // Looking up a type not seen before creates its entry with 0. A positive total is handed out
    // once: with 5 stored, the first call gives 5 and the next gives 0. A negative total is
    // returned but stays, and later effects add to it.
    int32_t& effect = m_kStashEffects[type];
    int32_t result = effect;
    if (effect > 0) {
        effect = 0;
    }
    return result;
}

std::vector<KQOBJECT_TYPE> KQLevelRuntimeBase::GetGenerateClimberTypes() {
    return {};
}

std::vector<KQOBJECT_TYPE> KQLevelRuntimeBase::GetValidClimberTypes() const {
    return {};
}

bool KQLevelRuntimeBase::IsOutOfMove() const {
    return false;
}

bool KQLevelRuntimeBase::IsIndirectTarget(KQOBJECT_TYPE /*type*/) const {
    return false;
}

int32_t KQLevelRuntimeBase::GetLevelDifficulty() const {
    return 0;
}

std::shared_ptr<KQCellMapController> KQLevelRuntimeBase::ControllerForErasure(
    const char* operation) {
    std::shared_ptr<KQCellMapController> controller = GetCellMapController();
    if (!controller) {
        QorLog(2, "%s:%d, %s", operation, __LINE__, "The level has no board controller");
        return nullptr;
    }
    // Counted before the erasure runs, so the step stays counted even if the controller then
    // returns no step object. Without a controller the counter is left alone.
    ++m_iCurStep;
    return controller;
}

std::shared_ptr<KQCellMapStablizeStep> KQLevelRuntimeBase::EraseOneRow(int32_t row) {
    const std::shared_ptr<KQCellMapController> controller = ControllerForErasure("EraseOneRow");
    return controller ? controller->EraseOneRow(row) : nullptr;
}

std::shared_ptr<KQCellMapStablizeStep> KQLevelRuntimeBase::EraseOneCol(int32_t col) {
    const std::shared_ptr<KQCellMapController> controller = ControllerForErasure("EraseOneCol");
    return controller ? controller->EraseOneCol(col) : nullptr;
}

std::shared_ptr<KQCellMapStablizeStep> KQLevelRuntimeBase::EraseOneType(const KQCELLINDEX& index,
                                                                        KQOBJECT_TYPE type) {
    const std::shared_ptr<KQCellMapController> controller = ControllerForErasure("EraseOneType");
    return controller ? controller->EraseOneType(index, type) : nullptr;
}

std::shared_ptr<KQCellMapStablizeStep> KQLevelRuntimeBase::EraseOneCell(const KQCELLINDEX& index) {
    const std::shared_ptr<KQCellMapController> controller = ControllerForErasure("EraseOneCell");
    return controller ? controller->EraseOneCell(index) : nullptr;
}

void KQLevelRuntimeBase::IncreaseItemUsed(KQITEM_TYPES type) {
    // The test for negative values has to precede the cast to size_t below, which would turn them
    // into huge indexes.
    if (type < 0 || type >= static_cast<KQITEM_TYPES>(m_aItemUsed.size())) {
        QorLog(2, "%s:%d, %s", "IncreaseItemUsed", __LINE__, "Invalid item type");
        return;
    }
    ++m_aItemUsed[static_cast<std::size_t>(type)];
}

// An out-of-range type reads as 0 with no log line, unlike in the two methods that write.
int32_t KQLevelRuntimeBase::GetItemUsed(KQITEM_TYPES type) const {
    if (type < 0 || type >= static_cast<KQITEM_TYPES>(m_aItemUsed.size())) {
        return 0;
    }
    return m_aItemUsed[static_cast<std::size_t>(type)];
}

// Replaces the count instead of adding to it, and stores the given value without a range check.
void KQLevelRuntimeBase::SetItemUsed(KQITEM_TYPES type, int32_t count) {
    if (type < 0 || type >= static_cast<KQITEM_TYPES>(m_aItemUsed.size())) {
        QorLog(2, "%s:%d, %s", "SetItemUsed", __LINE__, "Invalid item type");
        return;
    }
    m_aItemUsed[static_cast<std::size_t>(type)] = count;
}
