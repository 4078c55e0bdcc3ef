#include "KQLevelRuntime.h"

#include "Classes/MatchKernel/KQObject.h"
#include "Classes/MatchKernel/KQObjectStashEffect.h"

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
