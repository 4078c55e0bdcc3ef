/*
 * Passes type 35 to the stash-effect base and opts out of shuffling.
 */
#include "KQObjectClampBox.h"

KQObjectClampBox::KQObjectClampBox() : KQObjectStashEffect(35) {}

bool KQObjectClampBox::CanShuffle() const { return false; }
