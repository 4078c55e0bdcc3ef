/*
 * Sets type 19, opts out of shuffling and gives base-pointer holders typed access.
 */
#include "KQObjectGrassMaker.h"

KQObjectGrassMaker::KQObjectGrassMaker() : KQObjectSpecial(19) {}

bool KQObjectGrassMaker::CanShuffle() const { return false; }

std::shared_ptr<KQObjectGrassMaker> KQObjectGrassMaker::GetAsGrassMaker() {
    return std::static_pointer_cast<KQObjectGrassMaker>(shared_from_this());
}
