/*
 * Special object of type 29 that answers true to IsIcebergObject.
 */
#include "KQObjectIceberg.h"

KQObjectIceberg::KQObjectIceberg() : KQObjectSpecial(29) {}

bool KQObjectIceberg::IsIcebergObject() const { return true; }
