/*
 * Stands in for a played level: the feeding, move, extra-step and generation calls log their
 * argument before deciding anything, so refused requests are recorded too, and then answer from
 * public fields. Extra steps and new object types are queues consumed from the front, so those
 * answers depend on call order.
 */
#include "support/Data/FakeLevelRuntime.h"

#include <algorithm>

#include "Classes/Base/KQBaseDef.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"

namespace testing_support {

// Counts attempts, not successes: a refused object is in fedTypes as well.
int32_t FakeLevelRuntime::FeedCount(KQOBJECT_TYPE type) const {
    return static_cast<int32_t>(std::count(fedTypes.begin(), fedTypes.end(), type));
}

bool FakeLevelRuntime::IsObjectTypeTarget(KQOBJECT_TYPE type, bool climber) const {
    if (targetTypes.count({type, climber}) > 0) {
        return true;
    }
    // A climber target of any normal piece.
    return climber && targetTypes.count({37, true}) > 0 && IsClimberTarget(37, type);
}

void FakeLevelRuntime::AddCollectTargets(const std::vector<CollectTarget>& summaries) {
    for (const CollectTarget& target : summaries) {
        COLLECT_TARGET_INFO summary;
        summary.iCollectType = target.type;
        summary.iCurCount = target.current;
        summary.iTotalCount = target.total;
        summary.bIsClimber = target.climber;
        collectTargets.push_back(summary);
        // Kept in step with the summary above; a repeated pair adds a second summary but stays
        // single in the set.
        targetTypes.insert({target.type, target.climber});
    }
}

bool FakeLevelRuntime::FeedObjectToTarget(const std::shared_ptr<KQObject>& object) {
    fedObjects.push_back(object);
    // The -1 for a null object keeps fedTypes and fedObjects matching index for index.
    fedTypes.push_back(object ? object->GetType() : -1);
    return feedTaken && object && !object->IsAngry() && IsObjectTarget(object);
}

void FakeLevelRuntime::AddStashEffect(const std::shared_ptr<KQObjectStashEffect>& object) {
    stashedObjects.push_back(object);
    KQLevelRuntimeBase::AddStashEffect(object);
}

bool FakeLevelRuntime::FeedPlusToTarget(int32_t n) {
    fedPlus.push_back(n);
    return plusTaken;
}

bool FakeLevelRuntime::IsPossibleMoveExist(bool excludeGroveWrappables) {
    possibleMoveQueries.push_back(excludeGroveWrappables);
    // Tests whether an answer is set, not its value, so a stored false is returned without
    // searching the map.
    if (possibleMoveExists) {
        return *possibleMoveExists;
    }
    if (!cellMap) {
        return false;
    }
    // As the level: the first move found, when it moves an object and lines some up.
    const KQPossibleMoveList moves = cellMap->FindAllPossibleMove(excludeGroveWrappables);
    // The empty check must precede front(); later moves in the list are not looked at.
    return !moves.empty() && moves.front().m_pObject && !moves.front().m_kObjects.empty();
}

std::shared_ptr<KQCellMapStablizeStep> FakeLevelRuntime::GenerateExtraStep(bool isMove) {
    extraStepQueries.push_back(isMove);
    if (extraSteps.empty()) {
        return nullptr;
    }
    std::shared_ptr<KQCellMapStablizeStep> step = extraSteps.front();
    extraSteps.pop_front();
    return step;
}

std::shared_ptr<KQObject> FakeLevelRuntime::GenerateNewObject(int32_t column) {
    generatedColumns.push_back(column);
    KQOBJECT_TYPE type = newObjectType;
    // With newObjectTypes {4, 2} and newObjectType 1, successive calls create 4, 2, 1, 1.
    if (!newObjectTypes.empty()) {
        type = newObjectTypes.front();
        newObjectTypes.pop_front();
    }
    return CreateObject(type);
}

}  // namespace testing_support
