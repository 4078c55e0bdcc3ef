#pragma once
// The numbers of the board's kinds as the level files, saved boards and tables write them:
// object types, cell types, level modes and game types, and the controller's phases. Plain
// enums over int32_t, so that each name stands wherever the code holds the number.

#include <cstdint>

// Object types (KQOBJECT_TYPE). Types 20 and 37 have no row in the object table; 37 is only
// a climber target and stands for any normal piece.
enum KQOBJECT_TYPES : int32_t {
    KQOBJECT_TYPE_EMPTY = -1,
    KQOBJECT_TYPE_RANDOM = 0,  // a random normal piece
    // The normal pieces.
    KQOBJECT_TYPE_SUN = 1,
    KQOBJECT_TYPE_WATER = 2,
    KQOBJECT_TYPE_APPLE = 3,
    KQOBJECT_TYPE_STRAWBERRY = 4,
    KQOBJECT_TYPE_ONION = 5,
    KQOBJECT_TYPE_CARROT = 6,
    // The special objects.
    KQOBJECT_TYPE_FLOWER = 7,
    KQOBJECT_TYPE_EGG = 8,
    KQOBJECT_TYPE_EGG_HALF = 9,
    KQOBJECT_TYPE_EGG_FINAL = 10,
    KQOBJECT_TYPE_BARREL = 11,
    KQOBJECT_TYPE_BOOM = 12,
    KQOBJECT_TYPE_TORTOISE = 13,
    KQOBJECT_TYPE_BIRD_EGG = 14,
    KQOBJECT_TYPE_BIRD_EGG_1 = 15,
    KQOBJECT_TYPE_BIRD_EGG_2 = 16,
    KQOBJECT_TYPE_BIRD_EGG_FINAL = 17,
    KQOBJECT_TYPE_WOLF = 18,
    KQOBJECT_TYPE_GRASS_MAKER = 19,
    KQOBJECT_TYPE_SOIL_TARGET = 20,
    KQOBJECT_TYPE_ICE = 21,
    KQOBJECT_TYPE_DEEP_ICE = 22,
    KQOBJECT_TYPE_HOLE = 23,
    KQOBJECT_TYPE_MOLE = 24,
    KQOBJECT_TYPE_DIAMOND_TARGET = 25,
    KQOBJECT_TYPE_NUT = 26,
    KQOBJECT_TYPE_BANANA = 27,
    KQOBJECT_TYPE_POLAR_BEAR = 28,
    KQOBJECT_TYPE_ICEBERG = 29,
    KQOBJECT_TYPE_GUN_RIGHT = 30,
    KQOBJECT_TYPE_GUN_LEFT = 31,
    KQOBJECT_TYPE_GUN_UP = 32,
    KQOBJECT_TYPE_GUN_DOWN = 33,
    KQOBJECT_TYPE_GUN_ALL_WAYS = 34,
    KQOBJECT_TYPE_CLAMP_BAG = 35,
    KQOBJECT_TYPE_ELECTRODE = 36,
    KQOBJECT_TYPE_ANY_NORMAL = 37,
    KQOBJECT_TYPE_WRAPPER = 44,
};

// Cell types. A square of type NONE is outside the board's shape and never holds an object.
enum KQCELL_TYPES : int32_t {
    KQCELL_TYPE_NONE = 0,
    KQCELL_TYPE_ORDINARY = 1,
    KQCELL_TYPE_GRASS = 2,
    KQCELL_TYPE_ANGRY_FLOOR = 3,
    KQCELL_TYPE_SOIL = 4,
    KQCELL_TYPE_GROVE = 5,
    KQCELL_TYPE_CONVEYOR = 6,
};

// The cell types above; play knows no other.
inline constexpr bool IsKnownCellType(int32_t type) {
    return type >= KQCELL_TYPE_NONE && type <= KQCELL_TYPE_CONVEYOR;
}

// How a level is limited.
enum KQLEVEL_MODES : int32_t {
    KQLEVEL_MODE_MOVES = 0,
    KQLEVEL_MODE_TIME = 1,
};

// Game types of a level file and level kinds of a level table row.
enum KQLEVEL_TYPE : int32_t {
    KQLEVEL_TYPE_NORMAL = 0,
    KQLEVEL_TYPE_BOSS = 2,
    KQLEVEL_TYPE_OBSTACLE = 3,
    KQLEVEL_TYPE_END_OF_MAP = 4,
    KQLEVEL_TYPE_CLIMBER = 5,
    KQLEVEL_TYPE_BONUS = 6,
};

// The controller's climber phase: what the climbers do at the end of the next move.
enum KQCLIMBER_PHASES : int32_t {
    KQCLIMBER_PHASE_GENERATE_NEXT = 0,
    KQCLIMBER_PHASE_CLIMB_NEXT = 1,
    KQCLIMBER_PHASE_JUST_GENERATED = 2,
};

// The controller's move phase.
enum KQMOVE_PHASES : int32_t {
    KQMOVE_PHASE_NONE_ENDED = 0,  // no move has ended yet
    KQMOVE_PHASE_RESTORED = 1,    // restored from an archive
    KQMOVE_PHASE_MOVE_ENDED = 2,  // a player's move has ended
};
