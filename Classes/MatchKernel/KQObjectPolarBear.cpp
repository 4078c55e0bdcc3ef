/*
 * Sets type 28 and restores a bear from JSON with its state adjusted.
 */
#include "KQObjectPolarBear.h"

KQObjectPolarBear::KQObjectPolarBear() : KQObjectSpecial(28) {}

void KQObjectPolarBear::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        return;
    }
    KQObject::Parse(value);
    // Must follow the base Parse, which would otherwise overwrite the reset state.
    if (m_iState == 2) {
        m_iState = 0;
    }
}

std::shared_ptr<KQObjectPolarBear> KQObjectPolarBear::GetAsPolarBear() {
    return std::static_pointer_cast<KQObjectPolarBear>(shared_from_this());
}
