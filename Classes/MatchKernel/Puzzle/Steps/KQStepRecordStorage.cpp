/*
 * Reuses the heap storage of step record lists. Recycle empties a list and moves its buffer onto
 * the calling thread's stack for that entry type, and Take moves one back into a list that has
 * none. Frame records have a further stack of their own, so that their inner lists keep their
 * buffers too.
 */
#include "KQStepRecordStorage.h"

#include <utility>

namespace {

// Spare lists kept per kind: about two steps' worth on an 8 x 8 board, since a step is
// dropped after the next one is made. More are freed.
template <typename Entry>
constexpr size_t kMaxSpare = 32;
template <>
constexpr size_t kMaxSpare<KQOBJECT_FRAME> = 4;
template <>
constexpr size_t kMaxSpare<KQOBJECTS_ERASED> = 4;
template <>
constexpr size_t kMaxSpare<KQObjectSet> = 4;

// Per thread: boards played on several threads never share storage.
template <typename Entry>
std::vector<std::vector<Entry>>& Spare() {
    // Reserved to the cap that Recycle enforces, so pushing a spare never reallocates this outer
    // vector.
    thread_local std::vector<std::vector<Entry>> spare = [] {
        std::vector<std::vector<Entry>> reserved;
        reserved.reserve(kMaxSpare<Entry>);
        return reserved;
    }();
    return spare;
}

// Frame records of moved objects kept per thread.
constexpr size_t kMaxSpareFrames = 128;

std::vector<KQOBJECT_FRAME>& SpareFrames() {
    thread_local std::vector<KQOBJECT_FRAME> spare = [] {
        std::vector<KQOBJECT_FRAME> reserved;
        reserved.reserve(kMaxSpareFrames);
        return reserved;
    }();
    return spare;
}

}  // namespace

template <typename Entry>
void KQStepRecordStorage::Take(std::vector<Entry>& list) {
    std::vector<std::vector<Entry>>& spare = Spare<Entry>();
    // A list that already has storage keeps it; assigning over it would drop its entries and use
    // up a spare for nothing.
    if (spare.empty() || list.capacity() != 0) {
        return;
    }
    list = std::move(spare.back());
    spare.pop_back();
}

template <typename Entry>
void KQStepRecordStorage::Recycle(std::vector<Entry>& list) {
    list.clear();
    // Most lists of a step never held an entry: no storage, and no need to reach the
    // thread's spare lists.
    if (list.capacity() == 0) {
        return;
    }
    std::vector<std::vector<Entry>>& spare = Spare<Entry>();
    // At the cap the emptied buffer stays with the caller's list and is freed along with it.
    if (spare.size() < kMaxSpare<Entry>) {
        spare.push_back(std::move(list));
    }
}

// A reused record arrives with a null object and empty lists, as Recycle left it. The reference
// lasts only until the vector next reallocates.
KQOBJECT_FRAME& KQStepRecordStorage::AddFrame(std::vector<KQOBJECT_FRAME>& frames) {
    std::vector<KQOBJECT_FRAME>& spare = SpareFrames();
    if (spare.empty()) {
        return frames.emplace_back();
    }
    frames.push_back(std::move(spare.back()));
    spare.pop_back();
    return frames.back();
}

void KQStepRecordStorage::Recycle(KQOBJECT_FRAMES& frames) {
    frames.m_iFrameCount = 0;
    if (frames.m_aFrames.capacity() == 0) {
        return;
    }
    std::vector<KQOBJECT_FRAME>& spare = SpareFrames();
    // Frames must be moved out before the list itself is recycled, since clearing it destroys them
    // with their inner buffers. With 120 spares and 10 frames, 8 are kept and 2 destroyed.
    for (KQOBJECT_FRAME& frame : frames.m_aFrames) {
        if (spare.size() == kMaxSpareFrames) {
            break;
        }
        // A waiting spare would otherwise keep holding its object.
        frame.m_pObject.reset();
        frame.m_aMoveSteps.clear();
        frame.m_aVisible.clear();
        spare.push_back(std::move(frame));
    }
    Recycle(frames.m_aFrames);
}

void KQStepRecordStorage::Recycle(KQOBJECTS_ERASED_LIST& erased) {
    for (KQOBJECTS_ERASED& group : erased) {
        Recycle(group.m_shape.m_aArms);
        Recycle<KQOBJECT_ERASED>(group);
    }
    // The explicit argument selects the template; a plain call would pick this same overload and
    // recurse without end.
    Recycle<KQOBJECTS_ERASED>(erased);
}

template <typename Entry>
size_t KQStepRecordStorage::SpareCount() {
    return Spare<Entry>().size();
}

size_t KQStepRecordStorage::SpareFrameCount() {
    return SpareFrames().size();
}

// Reaches only the calling thread's spares.
void KQStepRecordStorage::FreeSpare() {
    SpareFrames().clear();
    Spare<KQOBJECT_FRAME>().clear();
    Spare<KQOBJECTS_ERASED>().clear();
    Spare<KQOBJECT_ERASED>().clear();
    Spare<KQDIRECTION>().clear();
    Spare<KQOBJECT_SCORE_MODIFIED>().clear();
    Spare<KQObjectSet>().clear();
}

// The templates are defined in this source file, so other files can link only to the entry types
// instantiated here. A type added here also needs its line in FreeSpare.
#define KQ_STEP_RECORD_LIST(Entry)                                          \
    template void KQStepRecordStorage::Take<Entry>(std::vector<Entry>&);    \
    template void KQStepRecordStorage::Recycle<Entry>(std::vector<Entry>&); \
    template size_t KQStepRecordStorage::SpareCount<Entry>();

KQ_STEP_RECORD_LIST(KQOBJECT_FRAME)
KQ_STEP_RECORD_LIST(KQOBJECTS_ERASED)
KQ_STEP_RECORD_LIST(KQOBJECT_ERASED)
KQ_STEP_RECORD_LIST(KQDIRECTION)
KQ_STEP_RECORD_LIST(KQOBJECT_SCORE_MODIFIED)
KQ_STEP_RECORD_LIST(KQObjectSet)
