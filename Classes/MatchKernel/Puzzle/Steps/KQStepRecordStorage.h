#pragma once
// Recycled storage of the step records. Every cascade fills lists that its step keeps (each
// moved object's squares and visibility per frame, the erased groups with their entries and
// shape arms, the plus records) and frees when it is dropped; taking the lists' storage from
// the calling thread's spare lists, and giving the storage of a dropped step's records back,
// spares the allocator. The records keep their types; lists that are not given back free
// their storage as usual.
//
//   std::vector<KQDIRECTION> arms;
//   KQStepRecordStorage::Take(arms);           // empty, with the room of an earlier list
//   ...
//   KQStepRecordStorage::Recycle(frames);      // a step's frames, emptied, storage kept
//
// List kinds: KQOBJECT_FRAME, KQOBJECTS_ERASED, KQOBJECT_ERASED, KQDIRECTION,
// KQOBJECT_SCORE_MODIFIED and KQObjectSet (the board's erasable sets, given back emptied by
// the stabilizer). A moved object's frame record is kept whole, with its two lists.

#include <cstddef>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"

class KQStepRecordStorage {
public:
    // A list without storage gets a spare one when the thread has one; a list with storage
    // is left as it is.
    template <typename Entry>
    static void Take(std::vector<Entry>& list);
    // Empties the list; its storage (up to the thread's limit for the kind) becomes spare.
    template <typename Entry>
    static void Recycle(std::vector<Entry>& list);
    // Appends a frame record to the list: a spare one of the thread when it has one (its
    // lists empty, with the storage they had), else a new one.
    static KQOBJECT_FRAME& AddFrame(std::vector<KQOBJECT_FRAME>& frames);
    // Empties the frame records, which become spare records with their lists' storage (up
    // to the thread's limit); the objects they named are let go.
    static void Recycle(KQOBJECT_FRAMES& frames);
    // Empties the groups and the lists they hold, giving their storage back likewise; the
    // objects they named are let go.
    static void Recycle(KQOBJECTS_ERASED_LIST& erased);

    // The calling thread's spare lists of the kind and spare frame records, and freeing
    // every spare list and record (tests).
    template <typename Entry>
    static size_t SpareCount();
    static size_t SpareFrameCount();
    static void FreeSpare();
};
