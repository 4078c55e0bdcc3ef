/*
 * Sets type 36 and lets callers holding a base pointer recognise and reach the electrode.
 */
#include "KQObjectElectrode.h"

KQObjectElectrode::KQObjectElectrode() : KQObjectSpecial(36) {}

bool KQObjectElectrode::IsElectrodeObject() const { return true; }

std::shared_ptr<KQObjectElectrode> KQObjectElectrode::GetAsElectrode() {
    return std::static_pointer_cast<KQObjectElectrode>(shared_from_this());
}
