/*
 * Marks itself as an iceberg and adds no other behaviour.
 */
#include "KQObjectIceberg.h"

#include "Classes/Base/KQTypes.h"

KQObjectIceberg::KQObjectIceberg() : KQObjectSpecial(KQOBJECT_TYPE_ICEBERG) {}

bool KQObjectIceberg::IsIcebergObject() const {
    return true;
}
