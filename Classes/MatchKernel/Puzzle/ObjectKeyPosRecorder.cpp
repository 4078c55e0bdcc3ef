/*
 * Records where objects stand in each frame while the board fills, and turns this into one list of
 * frames per moved object. SetInitPos registers an object, SampleNewFrame opens a frame and notes
 * the moves in it, and GenerateFrames hands out the result and empties the recorder for the next
 * round. Entries stay in the order of registration, while m_aEntryById is sorted by runtime id and
 * points into them, so that lookups can use a binary search. Position and visibility lists run in
 * step: index 0 is frame 1.
 */
#include "ObjectKeyPosRecorder.h"

#include <algorithm>

#include "Classes/MatchKernel/Puzzle/KQStepRecordStorage.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

// Frames an object's lists have room for from the start: on boards of up to 8 rows nearly
// every fill ends within 8 frames, so the lists are allocated once instead of growing.
constexpr size_t kFramesReserved = 8;

bool IdLess(const std::pair<int32_t, size_t>& entry, int32_t runtimeId) {
    return entry.first < runtimeId;
}

}  // namespace

void ObjectKeyPosRecorder::SetInitPos(const std::shared_ptr<KQObject>& object,
                                      const KQCELLINDEX& pos, bool isNew,
                                      KQOBJECT_GENERATE_TYPE generateType, bool inGenRow) {
    const int32_t runtimeId = object->GetRuntimeID();
    // The place found serves twice: it shows whether the id is already registered, and it is where
    // an insertion keeps the list sorted.
    const auto place =
        std::lower_bound(m_aEntryById.begin(), m_aEntryById.end(), runtimeId, IdLess);
    if (place != m_aEntryById.end() && place->first == runtimeId) {
        QOR_CONTEXT().print_current_val(runtimeId, "pObject->GetRuntimeID()");
        AbortWithError("Object should not in object info...");
    }
    // The size before the push_back at the end is the index the new entry will get, so nothing may
    // be added to m_aEntries in between.
    m_aEntryById.insert(place, {runtimeId, m_aEntries.size()});

    OBJECT_FRAME_INFO info;
    info.m_kInitPos = pos;
    info.m_bIsNew = isNew;
    info.m_bInGenRow = inGenRow;
    info.m_iGenerateType = generateType;
    KQStepRecordStorage::Take(info.frames);
    KQStepRecordStorage::Take(info.framesVisible);
    // Room for the frames so far and the next one, but at least 8: after 2 frames it is 8, after
    // 10 frames it is 11.
    const size_t room = std::max(static_cast<size_t>(m_iFrameCount) + 1, kFramesReserved);
    info.frames.reserve(room);
    info.framesVisible.reserve(room);
    if (isNew) {
        if (inGenRow) {
            // It has been coming down from above the board, one cell per frame so far.
            info.m_kInitPos = KQCELLINDEX(pos.x, pos.y - m_iFrameCount);
            // For a final cell (3, 0) after 2 frames, the start is (3, -2) and the frames are (3,
            // -1) and (3, 0).
            for (int32_t frame = 1; frame <= m_iFrameCount; ++frame) {
                info.frames.emplace_back(pos.x, pos.y - m_iFrameCount + frame);
            }
        } else {
            // A new object made on the board itself waits at its cell and is marked invisible for
            // the frames before it existed.
            info.frames.assign(m_iFrameCount, pos);
        }
        info.framesVisible.assign(m_iFrameCount, inGenRow);
    }
    m_aEntries.push_back({object, std::move(info)});
}

void ObjectKeyPosRecorder::Reserve(size_t objects) {
    m_aEntries.reserve(objects);
    m_aEntryById.reserve(objects);
}

bool ObjectKeyPosRecorder::SampleNewFrame(const MOVED_OBJECTS& moved) {
    if (moved.empty()) {
        // A call without moves opens no frame, so the frame count covers only frames in which
        // something moved.
        return false;
    }
    ++m_iFrameCount;
    for (const auto& [object, move] : moved) {
        const size_t index = IndexOf(object->GetRuntimeID());
        if (index == m_aEntries.size()) {
            continue;
        }
        OBJECT_FRAME_INFO& info = m_aEntries[index].info;
        // Fills the frames the object sat out, up to the one before this. An object that first
        // moves in frame 3 gets its start cell for frames 1 and 2, and its new cell is then added
        // as frame 3.
        StandStill(info.frames, info.framesVisible, info.m_kInitPos, m_iFrameCount - 1);
        info.frames.push_back(move.m_kTo);
        info.framesVisible.push_back(true);
        info.m_bMoved = true;
        // Fails when an object has got two positions in one frame, which makes its lists one
        // longer than the frame count.
        if (info.frames.size() != static_cast<size_t>(m_iFrameCount) ||
            info.framesVisible.size() != static_cast<size_t>(m_iFrameCount)) {
            QOR_CONTEXT()
                .print_current_val(m_iFrameCount, "m_iFrameCount")
                .print_current_val(info.frames.size(), "info.frames.size()")
                .print_current_val(info.framesVisible.size(), "info.framesVisible.size()");
            AbortWithError("Frame count wrong");
        }
    }
    return true;
}

KQOBJECT_FRAMES ObjectKeyPosRecorder::GenerateFrames() {
    KQOBJECT_FRAMES result;
    result.m_iFrameCount = m_iFrameCount;
    KQStepRecordStorage::Take(result.m_aFrames);
    result.m_aFrames.reserve(m_aEntries.size());
    // Walking the sorted index puts the result in order of runtime id, not of registration.
    for (const auto& [runtimeId, index] : m_aEntryById) {
        ENTRY& entry = m_aEntries[index];
        // Objects that stood still are left out and their lists go back to the storage, while the
        // lists of moved objects pass into the result.
        if (!entry.info.m_bMoved) {
            KQStepRecordStorage::Recycle(entry.info.frames);
            KQStepRecordStorage::Recycle(entry.info.framesVisible);
            continue;
        }
        KQOBJECT_FRAME frame;
        frame.m_iRuntimeID = runtimeId;
        frame.m_pObject = std::move(entry.object);
        frame.m_bIsNew = entry.info.m_bIsNew;
        frame.m_bInGenRow = entry.info.m_bInGenRow;
        frame.m_kStart = entry.info.m_kInitPos;
        frame.m_aMoveSteps = std::move(entry.info.frames);
        frame.m_aVisible = std::move(entry.info.framesVisible);
        frame.m_iGenerateType = entry.info.m_iGenerateType;
        // Objects that stopped early rest in their last cell, so that each list in the result
        // covers the full frame count.
        StandStill(frame.m_aMoveSteps, frame.m_aVisible, frame.m_kStart, m_iFrameCount);
        if (frame.m_aMoveSteps.size() != static_cast<size_t>(m_iFrameCount)) {
            QOR_CONTEXT()
                .print_current_val(m_iFrameCount, "m_iFrameCount")
                .print_current_val(frame.m_aMoveSteps.size(), "frame.m_aMoveSteps.size()");
            AbortWithError("Frame count wrong");
        }
        result.m_aFrames.push_back(std::move(frame));
    }
    m_iFrameCount = 0;
    m_aEntries.clear();
    m_aEntryById.clear();
    return result;
}

const ObjectKeyPosRecorder::OBJECT_FRAME_INFO* ObjectKeyPosRecorder::FindInfo(
    const std::shared_ptr<KQObject>& object) const {
    const size_t index = IndexOf(object->GetRuntimeID());
    // The pointer leads into m_aEntries, so a later SetInitPos may invalidate it and
    // GenerateFrames does.
    return index < m_aEntries.size() ? &m_aEntries[index].info : nullptr;
}

// An unknown id gives m_aEntries.size(), which callers have to test for before indexing.
size_t ObjectKeyPosRecorder::IndexOf(int32_t runtimeId) const {
    const auto place =
        std::lower_bound(m_aEntryById.begin(), m_aEntryById.end(), runtimeId, IdLess);
    return place != m_aEntryById.end() && place->first == runtimeId ? place->second
                                                                    : m_aEntries.size();
}

void ObjectKeyPosRecorder::StandStill(std::vector<KQCELLINDEX>& frames, std::vector<bool>& visible,
                                      const KQCELLINDEX& start, int32_t frameCount) {
    if (frames.size() < static_cast<size_t>(frameCount)) {
        const KQCELLINDEX still = frames.empty() ? start : frames.back();
        frames.resize(frameCount, still);
        visible.resize(frameCount, true);
    }
}
