#pragma once
// Recycled storage of the fill's move frames. Every fill gives each moved object two lists
// (its squares and visibility per frame) and the step that keeps them frees them when it is
// dropped; taking the lists' storage from the calling thread's spare lists, and giving the
// storage of finished frames back, spares the allocator. The frames keep their types; lists
// that are not given back free their storage as usual.
//
//   std::vector<KQCELLINDEX> steps;
//   std::vector<bool> visible;
//   KQMoveFrameStorage::Take(steps, visible);  // empty, with the room of earlier frames
//   ...
//   KQMoveFrameStorage::Recycle(frames);       // a step's frames, emptied, storage kept

#include <cstddef>
#include <vector>

#include "Classes/Base/KQBaseDef.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"

class KQMoveFrameStorage {
public:
    // Lists without storage get a spare pair when the thread has one; lists with storage
    // are left as they are.
    static void Take(std::vector<KQCELLINDEX>& steps, std::vector<bool>& visible);
    // The list of frames, likewise.
    static void Take(std::vector<KQOBJECT_FRAME>& frames);
    // Empties the lists; their storage (up to the thread's limit) becomes spare.
    static void Recycle(std::vector<KQCELLINDEX>& steps, std::vector<bool>& visible);
    // Empties the frames, the frame list and each frame's lists; their storage (up to the
    // thread's limits) becomes spare. The objects the frames named are let go.
    static void Recycle(KQOBJECT_FRAMES& frames);

    // The calling thread's spare pairs of lists and spare frame lists, and freeing them
    // (tests).
    static size_t SparePairCount();
    static size_t SpareFrameListCount();
    static void FreeSpare();
};
