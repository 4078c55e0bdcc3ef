#include "KQMoveFrameStorage.h"

#include <utility>

namespace {

// Two cascades' worth of moved objects on an 8 x 8 board: a step is dropped after the next
// one is made, so the frames of two steps are alive at a time. More are freed.
constexpr size_t kMaxSparePairs = 128;
constexpr size_t kMaxSpareFrameLists = 4;

struct SpareStorage {
    std::vector<std::pair<std::vector<KQCELLINDEX>, std::vector<bool>>> pairs;
    std::vector<std::vector<KQOBJECT_FRAME>> frameLists;
};

// Per thread: boards played on several threads never share storage.
SpareStorage& Spare() {
    thread_local SpareStorage spare = [] {
        SpareStorage reserved;
        reserved.pairs.reserve(kMaxSparePairs);
        reserved.frameLists.reserve(kMaxSpareFrameLists);
        return reserved;
    }();
    return spare;
}

}  // namespace

void KQMoveFrameStorage::Take(std::vector<KQCELLINDEX>& steps, std::vector<bool>& visible) {
    SpareStorage& spare = Spare();
    if (spare.pairs.empty() || steps.capacity() != 0 || visible.capacity() != 0) {
        return;
    }
    steps = std::move(spare.pairs.back().first);
    visible = std::move(spare.pairs.back().second);
    spare.pairs.pop_back();
}

void KQMoveFrameStorage::Take(std::vector<KQOBJECT_FRAME>& frames) {
    SpareStorage& spare = Spare();
    if (spare.frameLists.empty() || frames.capacity() != 0) {
        return;
    }
    frames = std::move(spare.frameLists.back());
    spare.frameLists.pop_back();
}

void KQMoveFrameStorage::Recycle(std::vector<KQCELLINDEX>& steps, std::vector<bool>& visible) {
    SpareStorage& spare = Spare();
    steps.clear();
    visible.clear();
    if (spare.pairs.size() < kMaxSparePairs && (steps.capacity() != 0 || visible.capacity() != 0)) {
        spare.pairs.emplace_back(std::move(steps), std::move(visible));
    }
}

void KQMoveFrameStorage::Recycle(KQOBJECT_FRAMES& frames) {
    for (KQOBJECT_FRAME& frame : frames.m_aFrames) {
        Recycle(frame.m_aMoveSteps, frame.m_aVisible);
    }
    frames.m_aFrames.clear();
    frames.m_iFrameCount = 0;
    SpareStorage& spare = Spare();
    if (spare.frameLists.size() < kMaxSpareFrameLists && frames.m_aFrames.capacity() != 0) {
        spare.frameLists.push_back(std::move(frames.m_aFrames));
    }
}

size_t KQMoveFrameStorage::SparePairCount() {
    return Spare().pairs.size();
}

size_t KQMoveFrameStorage::SpareFrameListCount() {
    return Spare().frameLists.size();
}

void KQMoveFrameStorage::FreeSpare() {
    Spare().pairs.clear();
    Spare().frameLists.clear();
}
