#include "KQAdSlots.h"

namespace {

// Indexed by slot number, so the order and length must match the slots below KQAD_SLOT_INVALID.
constexpr const char* kSlotNames[] = {"game_login", "game_backtoforeground", "level_end"};

}  // namespace

const char* kq_GetAdSlotsName(int slot) {
    return slot >= 0 && slot < KQAD_SLOT_INVALID ? kSlotNames[slot] : nullptr;
}
