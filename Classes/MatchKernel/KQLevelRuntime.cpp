#include "KQLevelRuntime.h"

#include "Classes/MatchKernel/KQCellMapController.h"
#include "Classes/MatchKernel/KQObject.h"
#include "Classes/MatchKernel/KQObjectStashEffect.h"
#include "libQorSDK/core/internal/QorLog.h"

KQLevelRuntime::~KQLevelRuntime() = default;

std::shared_ptr<KQObject> KQLevelRuntime::CreateObject(KQOBJECT_TYPE type) {
    return KQObject::CreateObject(type);
}

std::shared_ptr<KQObject> KQLevelRuntime::RestoreObject(const Json::Value& json) {
    return KQObject::RestoreObjectByJson(json);
}

bool KQLevelRuntime::IsObjectTarget(const std::shared_ptr<KQObject>& object) const {
    return object && IsObjectTypeTarget(object->GetType(), object->IsClimber());
}

void KQLevelRuntime::AddStashEffect(const std::shared_ptr<KQObjectStashEffect>& object) {
    if (object) {
        m_kStashEffects[object->GetType()] += object->GetStashEffect();
    }
}

int32_t KQLevelRuntime::GetAndResetStashEffect(KQOBJECT_TYPE type) {
    int32_t& effect = m_kStashEffects[type];
    int32_t result = effect;
    if (effect > 0) {
        effect = 0;
    }
    return result;
}

std::vector<KQOBJECT_TYPE> KQLevelRuntime::GetGenerateClimberTypes() {
    return {};
}

std::vector<KQOBJECT_TYPE> KQLevelRuntime::GetValidClimberTypes() const {
    return {};
}

bool KQLevelRuntime::IsOutOfMove() const {
    return false;
}

bool KQLevelRuntime::IsIndirectTarget(KQOBJECT_TYPE /*type*/) const {
    return false;
}

int32_t KQLevelRuntime::GetLevelDifficulty() const {
    return 0;
}

std::shared_ptr<KQCellMapController> KQLevelRuntime::ControllerForErasure(const char* operation) {
    std::shared_ptr<KQCellMapController> controller = GetCellMapController();
    if (!controller) {
        QorLog(2, "%s:%d, %s", operation, __LINE__, "The level has no board controller");
        return nullptr;
    }
    ++m_iCurStep;
    return controller;
}

std::shared_ptr<KQCellMapStablizeStep> KQLevelRuntime::EraseOneRow(int32_t row) {
    const std::shared_ptr<KQCellMapController> controller = ControllerForErasure("EraseOneRow");
    return controller ? controller->EraseOneRow(row) : nullptr;
}

std::shared_ptr<KQCellMapStablizeStep> KQLevelRuntime::EraseOneCol(int32_t col) {
    const std::shared_ptr<KQCellMapController> controller = ControllerForErasure("EraseOneCol");
    return controller ? controller->EraseOneCol(col) : nullptr;
}

std::shared_ptr<KQCellMapStablizeStep> KQLevelRuntime::EraseOneType(const KQCELLINDEX& index,
                                                                    KQOBJECT_TYPE type) {
    const std::shared_ptr<KQCellMapController> controller = ControllerForErasure("EraseOneType");
    return controller ? controller->EraseOneType(index, type) : nullptr;
}

std::shared_ptr<KQCellMapStablizeStep> KQLevelRuntime::EraseOneCell(const KQCELLINDEX& index) {
    const std::shared_ptr<KQCellMapController> controller = ControllerForErasure("EraseOneCell");
    return controller ? controller->EraseOneCell(index) : nullptr;
}

void KQLevelRuntime::IncreaseItemUsed(KQITEM_TYPES type) {
    if (type < 0 || type >= static_cast<KQITEM_TYPES>(m_aItemUsed.size())) {
        QorLog(2, "%s:%d, %s", "IncreaseItemUsed", __LINE__, "Invalid item type");
        return;
    }
    ++m_aItemUsed[static_cast<std::size_t>(type)];
}

int32_t KQLevelRuntime::GetItemUsed(KQITEM_TYPES type) const {
    if (type < 0 || type >= static_cast<KQITEM_TYPES>(m_aItemUsed.size())) {
        return 0;
    }
    return m_aItemUsed[static_cast<std::size_t>(type)];
}
