/*
 * Accepts every child unconditionally, without reading any of the arguments.
 */
#include "KQAutoBatchComp.h"

bool KQAutoBatchComp::OnAddChild(engine::Node*, int, int) {
    return true;
}
