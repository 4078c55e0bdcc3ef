/*
 * Marks objects that hand the level an effect. Performing a finished record finds them through
 * GetAsStashEffectObject.
 */
#include "KQObjectStashEffect.h"

KQObjectStashEffect::KQObjectStashEffect(KQOBJECT_TYPE type) : KQObjectSpecial(type) {}

bool KQObjectStashEffect::IsStashEffectObject() const {
    return true;
}

std::shared_ptr<KQObjectStashEffect> KQObjectStashEffect::GetAsStashEffectObject() {
    return std::static_pointer_cast<KQObjectStashEffect>(shared_from_this());
}

int32_t KQObjectStashEffect::GetStashEffect() const {
    return 1;
}
