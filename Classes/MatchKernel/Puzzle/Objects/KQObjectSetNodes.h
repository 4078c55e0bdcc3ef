#pragma once
// Recycled nodes of object sets. The board's scans build and drop a few sets of objects in
// every cascade (the erasable sets, the erase set, the objects around a set, the objects
// that moved); taking their nodes from the calling thread's spare ones, and giving the nodes
// of a finished set back, spares the allocator. The sets keep their type and behave as any
// KQObjectSet; a set whose nodes are not given back frees them as usual.
//
//   KQObjectSet around;
//   KQObjectSetNodes::Insert(around, object);
//   ...
//   KQObjectSetNodes::Recycle(around);  // empty now, its nodes kept for the next set

#include <memory>

#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"

class KQObjectSetNodes {
public:
    // set.insert(object), with a spare node when the thread has one.
    static void Insert(KQObjectSet& set, const std::shared_ptr<KQObject>& object);
    // Empties the set; its nodes (up to the thread's limit) become spare, holding no object.
    static void Recycle(KQObjectSet& set);
    // The calling thread's spare nodes, and freeing them (tests).
    static size_t SpareCount();
    static void FreeSpare();
};
