#pragma once
// The places that offer an interstitial ad, with the names the server configuration uses.

enum KQAD_SLOTS {
    KQAD_SLOT_GAME_LOGIN = 0,             // "game_login"
    KQAD_SLOT_GAME_BACKTOFOREGROUND = 1,  // "game_backtoforeground"
    KQAD_SLOT_LEVEL_END = 2,              // "level_end"
    KQAD_SLOT_INVALID = 3
};

// The number of slots (3).
int kq_GetAdSlotsNum();
// The name of slots 0 to 2; null for any other value.
const char* kq_GetAdSlotsName(int slot);
// The slot of a name; KQAD_SLOT_INVALID for an unknown, null or empty name.
KQAD_SLOTS kq_GetAdSlotsByName(const char* name);
