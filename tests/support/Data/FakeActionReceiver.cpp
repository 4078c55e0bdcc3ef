/*
 * Answers the receiver's queries from public fields that the test sets, and appends what it is
 * handed to vectors in call order for the test to compare afterwards.
 */
#include "support/Data/FakeActionReceiver.h"

namespace testing_support {

FakeActionReceiver::FakeActionReceiver(std::shared_ptr<KQLevelRuntimeBase> receiverLevel)
    : level(std::move(receiverLevel)) {}

void FakeActionReceiver::GetAllToChangeCellsInStablizing(std::set<KQCELLINDEX>& cells) const {
    // Adds to the caller's set without clearing it, so cells gathered earlier stay.
    cells.insert(changingCells.begin(), changingCells.end());
}

std::vector<std::shared_ptr<KQObject>> FakeActionReceiver::FindReplacableObjects(
    bool movable) const {
    // Recorded even in this const query, which is why the vector is mutable.
    replaceableAsked.push_back(movable);
    return replaceable;
}

void FakeActionReceiver::AddNewGenObject(const std::shared_ptr<KQObject>& object,
                                         const KQCELLINDEX& index) {
    newObjects.emplace_back(object, index);
}

void FakeActionReceiver::AddMovedObject(const std::shared_ptr<KQObject>& object,
                                        const KQCELLINDEX& index) {
    movedObjects.emplace_back(object, index);
}

}  // namespace testing_support
