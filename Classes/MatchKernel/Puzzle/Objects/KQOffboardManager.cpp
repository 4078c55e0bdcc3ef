/*
 * Keeps the registered off-board objects in a list and drives them in registration order.
 * OnNewMove feeds their move counts, and GenerateExtraStep then lets each one act on the board and
 * gathers what happened into a single step. Saving and restoring go through the level, which is
 * held weakly, so Initialize must come before TryParse or GenerateExtraStep can do anything
 * useful.
 */
#include "KQOffboardManager.h"

#include <stdexcept>

#include "Classes/MatchKernel/Puzzle/KQLevelRuntimeBase.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/Objects/IOffboardObject.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapFillStrategy.h"
#include "libQorSDK/core/internal/QorLog.h"

KQOffboardManager::KQOffboardManager() = default;

KQOffboardManager::~KQOffboardManager() = default;

bool KQOffboardManager::Initialize(const std::shared_ptr<KQLevelRuntimeBase>& level) {
    m_pLevel = level;
    return true;
}

void KQOffboardManager::RegisterObject(const std::shared_ptr<IOffboardObject>& object) {
    m_aObjects.push_back(object);
}

void KQOffboardManager::Clear() {
    m_aObjects.clear();
}

void KQOffboardManager::OnNewMove(const std::shared_ptr<KQCellMap>& cellMap) {
    for (const std::shared_ptr<IOffboardObject>& object : m_aObjects) {
        object->OnNewMove(cellMap);
    }
}

Json::Value KQOffboardManager::toJSON() const {
    Json::Value value(Json::arrayValue);
    for (const std::shared_ptr<IOffboardObject>& object : m_aObjects) {
        // Objects standing on the board are saved with it; writing them here too would restore
        // them twice.
        if (object->IsOffBoard()) {
            value.append(object->toJSON());
        }
    }
    return value;
}

void KQOffboardManager::Parse(const Json::Value& value) {
    TryParse(value);
}

bool KQOffboardManager::TryParse(const Json::Value& value) {
    if (value.isNull()) {
        return true;
    }
    if (!value.isArray()) {
        QorLog(2, "%s:%d, %s", "Parse", __LINE__, "Off-board objects must be an array");
        return false;
    }
    const std::shared_ptr<KQLevelRuntimeBase> level = m_pLevel.lock();
    if (!level) {
        QorLog(2, "%s:%d, %s", "Parse", __LINE__, "The level is gone");
        return false;
    }
    for (const Json::Value& element : value) {
        // Nothing is pushed here, because the level registers the object it restores. Elements
        // accepted before a refused one stay registered, so a caller that wants a clean list after
        // a false answer has to call Clear.
        if (!level->RestoreObject(element)) {
            return false;
        }
    }
    return true;
}

std::shared_ptr<KQCellMapStablizeStep> KQOffboardManager::GenerateExtraStep(bool isMove) {
    const std::shared_ptr<KQLevelRuntimeBase> level = m_pLevel.lock();
    if (!level) {
        return nullptr;
    }
    const std::shared_ptr<KQCellMap> cellMap = level->GetCellMap();
    KQOBJECTS_NEW_GENERATED newObjects;
    KQOBJECTS_ERASED_LIST erased;
    KQOBJECTS_MOVED moved;
    KQCELLS_MODIFIED cellsModified;
    // No object may register another one during this loop, since a push_back can reallocate
    // m_aObjects under it. The order of the calls matters: a wolf that comes onto the board
    // restarts its count, so it does not leave again further down in the same pass but needs one
    // more counted move, or four once hit.
    for (const std::shared_ptr<IOffboardObject>& object : m_aObjects) {
        KQOBJECT_NEW_GENERATED cameOn;
        if (object->PerformToBeOnBoard(cellMap, &cameOn)) {
            newObjects.push_back(cameOn);
        }
        object->PerformToBeMoved(cellMap, moved, erased, newObjects, cellsModified);
        KQOBJECTS_ERASED collected;
        // An empty list is dropped even on a true answer, so the check for an uneventful pass
        // below can go by the sizes alone.
        if (object->PerformToBeCollected(level, &collected) && !collected.empty()) {
            erased.push_back(collected);
        }
        KQOBJECTS_ERASED left;
        KQOBJECT_NEW_GENERATED leftBehind;
        if (object->PerformToBeOffBoard(cellMap, &left, &leftBehind)) {
            if (!left.empty()) {
                erased.push_back(left);
            }
            if (!leftBehind.m_aNewObjects.empty()) {
                newObjects.push_back(leftBehind);
            }
        }
    }
    if (erased.empty() && newObjects.empty() && moved.empty()) {
        return nullptr;
    }

    // The fill runs once, after all objects have acted, so that it sees every square they emptied.
    const KQOBJECT_FRAMES frames = KQCellMapFillStrategy2(cellMap, level).Fill();
    KQCELLMAP_STABLIZE_STEP_INIT init;
    // The init record only points at the locals above, so the step has to be initialized before
    // this function returns.
    init.m_pMoveFrames = &frames;
    init.m_pErasedObjects = &erased;
    init.m_pObjectsNewGenerated = &newObjects;
    init.m_pObjectsMoved = &moved;
    init.m_pCellsModified = &cellsModified;
    init.m_bIsMove = isMove;
    std::shared_ptr<KQCellMapStablizeStep> step =
        KQCellMapStablizeStep::Create(KQSTABLIZE_STEP_TYPE_AFTER_END);
    if (!step->Init(level->GetCellMapController(), init)) {
        // The board has already changed by now; answering nullptr would tell the caller that
        // nothing happened.
        throw std::runtime_error("Failed to initialize new step!");
    }
    return step;
}
