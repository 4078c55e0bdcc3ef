/*
 * Maps ad slots to their configuration names and back through one table that is indexed by the
 * slot's value.
 */
#include "KQAdSlots.h"

#include <cstring>

namespace {

// In the order of KQAD_SLOTS, since the slot's value is the index.
constexpr const char* kSlotNames[] = {"game_login", "game_backtoforeground", "level_end"};

}  // namespace

const char* kq_GetAdSlotsName(int slot) {
    return slot >= 0 && slot < KQAD_SLOT_INVALID ? kSlotNames[slot] : nullptr;
}

int kq_GetAdSlotsNum() {
    return KQAD_SLOT_INVALID;
}

KQAD_SLOTS kq_GetAdSlotsByName(const char* name) {
    for (int slot = 0; name != nullptr && slot < KQAD_SLOT_INVALID; ++slot) {
        if (std::strcmp(name, kSlotNames[slot]) == 0) {
            return static_cast<KQAD_SLOTS>(slot);
        }
    }
    return KQAD_SLOT_INVALID;
}
