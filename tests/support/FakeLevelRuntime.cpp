/*
 * Records what the board rules feed and generate, then answers from the members the test has set.
 */
#include "support/FakeLevelRuntime.h"

#include <algorithm>

#include "Classes/MatchKernel/KQBaseDef.h"
#include "Classes/MatchKernel/KQObject.h"

namespace testing_support {

int32_t FakeLevelRuntime::FeedCount(KQOBJECT_TYPE type) const {
    return static_cast<int32_t>(std::count(fedTypes.begin(), fedTypes.end(), type));
}

// With {37, true} as the sole target, type 3 as a climber is passed to IsClimberTarget(37, 3),
// while type 3 as a non-climber is refused at once.
bool FakeLevelRuntime::IsObjectTypeTarget(KQOBJECT_TYPE type, bool climber) const {
    if (targetTypes.count({type, climber}) > 0) {
        return true;
    }
    // A climber target of any normal piece.
    return climber && targetTypes.count({37, true}) > 0 && IsClimberTarget(37, type);
}

// Recording comes before the decision, so refused objects count in FeedCount too. A null object is
// noted as type -1, which keeps fedObjects and fedTypes the same length, and is then refused
// before it is dereferenced.
bool FakeLevelRuntime::FeedObjectToTarget(const std::shared_ptr<KQObject>& object) {
    fedObjects.push_back(object);
    fedTypes.push_back(object ? object->GetType() : -1);
    return feedTaken && object && !object->IsAngry() && IsObjectTarget(object);
}

void FakeLevelRuntime::AddStashEffect(const std::shared_ptr<KQObjectStashEffect>& object) {
    stashedObjects.push_back(object);
    KQLevelRuntime::AddStashEffect(object);
}

bool FakeLevelRuntime::FeedPlusToTarget(int32_t n) {
    fedPlus.push_back(n);
    return plusTaken;
}

// With newObjectTypes {3, 5} and newObjectType 1, successive calls ask for types 3, 5, 1, 1.
std::shared_ptr<KQObject> FakeLevelRuntime::GenerateNewObject(int32_t column) {
    generatedColumns.push_back(column);
    KQOBJECT_TYPE type = newObjectType;
    if (!newObjectTypes.empty()) {
        type = newObjectTypes.front();
        newObjectTypes.pop_front();
    }
    return CreateObject(type);
}

}  // namespace testing_support
