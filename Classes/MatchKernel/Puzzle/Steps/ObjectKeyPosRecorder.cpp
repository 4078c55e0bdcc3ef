/*
 * Records, while a fill runs, where registered objects start and which squares they move to, and
 * turns that into full per-frame lists at the end. SetInitPos adds an entry and its id lookup,
 * SampleNewFrame appends moves to one shared list, and GenerateFrames has WriteFrames replay each
 * moved object's chain before everything is reset. The moves of an object are chained by index
 * into m_aMoves, so the entries, the lookup and the moves are only valid together. An object has
 * to be registered before its moves are sampled, since moves of unknown ids are dropped.
 */
#include "ObjectKeyPosRecorder.h"

#include <algorithm>

#include "Classes/MatchKernel/Puzzle/Steps/KQStepRecordStorage.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

// Frames a frame record's lists have room for at least: on boards of up to 8 rows nearly
// every fill ends within 8 frames, so a recycled record serves the later fills as it is.
constexpr size_t kFramesReserved = 8;

bool IdLess(const std::pair<int32_t, size_t>& entry, int32_t runtimeId) {
    return entry.first < runtimeId;
}

}  // namespace

void ObjectKeyPosRecorder::SetInitPos(const std::shared_ptr<KQObject>& object,
                                      const KQCELLINDEX& pos, bool isNew,
                                      KQOBJECT_GENERATE_TYPE generateType, bool inGenRow) {
    const int32_t runtimeId = object->GetRuntimeID();
    const auto place =
        std::lower_bound(m_aEntryById.begin(), m_aEntryById.end(), runtimeId, IdLess);
    if (place != m_aEntryById.end() && place->first == runtimeId) {
        QOR_CONTEXT().print_current_val(runtimeId, "pObject->GetRuntimeID()");
        AbortWithError("Object should not in object info...");
    }
    // The index is the entry's future place, so this must run before the push_back below.
    // Inserting at the lower bound keeps the ids ascending, which the binary searches and the
    // output order of GenerateFrames rely on.
    m_aEntryById.insert(place, {runtimeId, m_aEntries.size()});

    OBJECT_FRAME_INFO info;
    info.m_kInitPos = pos;
    info.m_bIsNew = isNew;
    info.m_bInGenRow = inGenRow;
    info.m_iGenerateType = generateType;
    info.m_iFramesBefore = m_iFrameCount;
    // Registered at row 0 after 3 frames, the object starts at row -3, and WriteFrames then steps
    // it through rows -2, -1 and 0.
    if (isNew && inGenRow) {
        // It has been coming down from above the board, one cell per frame so far.
        info.m_kInitPos = KQCELLINDEX(pos.x, pos.y - m_iFrameCount);
    }
    m_aEntries.push_back({object, info});
}

void ObjectKeyPosRecorder::Reserve(size_t objects) {
    m_aEntries.reserve(objects);
    m_aEntryById.reserve(objects);
    // Two moves per object is only a first guess; the list grows when more come, which is why
    // moves are linked by index and not by pointer.
    m_aMoves.reserve(2 * objects);
}

bool ObjectKeyPosRecorder::SampleNewFrame(const MOVED_OBJECTS& moved) {
    if (moved.empty()) {
        return false;
    }
    ++m_iFrameCount;
    const int32_t frame = m_iFrameCount - 1;
    for (const auto& [object, move] : moved) {
        const size_t index = IndexOf(object->GetRuntimeID());
        // An unregistered object is passed over, yet the frame stays counted.
        if (index == m_aEntries.size()) {
            continue;
        }
        OBJECT_FRAME_INFO& info = m_aEntries[index].info;
        const int32_t added = static_cast<int32_t>(m_aMoves.size());
        if (info.HasMoved()) {
            // Frames are appended in ascending order, so comparing with the last move is enough to
            // find a second move in the same frame.
            if (m_aMoves[info.m_iLastMove].frame == frame) {
                QOR_CONTEXT()
                    .print_current_val(m_iFrameCount, "m_iFrameCount")
                    .print_current_val(object->GetRuntimeID(), "pObject->GetRuntimeID()");
                AbortWithError("Frame count wrong");
            }
            m_aMoves[info.m_iLastMove].next = added;
        } else {
            info.m_iFirstMove = added;
        }
        info.m_iLastMove = added;
        m_aMoves.push_back({move.m_kTo, frame, kNoMove});
    }
    return true;
}

KQOBJECT_FRAMES ObjectKeyPosRecorder::GenerateFrames() {
    KQOBJECT_FRAMES result;
    result.m_iFrameCount = m_iFrameCount;
    KQStepRecordStorage::Take(result.m_aFrames);
    result.m_aFrames.reserve(m_aEntries.size());
    const size_t room = std::max(static_cast<size_t>(m_iFrameCount), kFramesReserved);
    for (const auto& [runtimeId, index] : m_aEntryById) {
        ENTRY& entry = m_aEntries[index];
        if (!entry.info.HasMoved()) {
            continue;
        }
        KQOBJECT_FRAME& frame = KQStepRecordStorage::AddFrame(result.m_aFrames);
        frame.m_iRuntimeID = runtimeId;
        // The entry gives up its object here, which is fine only because all entries are cleared
        // before returning.
        frame.m_pObject = std::move(entry.object);
        frame.m_bIsNew = entry.info.m_bIsNew;
        frame.m_bInGenRow = entry.info.m_bInGenRow;
        frame.m_kStart = entry.info.m_kInitPos;
        frame.m_iGenerateType = entry.info.m_iGenerateType;
        frame.m_aMoveSteps.reserve(room);
        frame.m_aVisible.reserve(room);
        WriteFrames(entry.info, frame);
    }
    m_iFrameCount = 0;
    m_aEntries.clear();
    m_aEntryById.clear();
    m_aMoves.clear();
    return result;
}

const ObjectKeyPosRecorder::OBJECT_FRAME_INFO* ObjectKeyPosRecorder::FindInfo(
    const std::shared_ptr<KQObject>& object) const {
    const size_t index = IndexOf(object->GetRuntimeID());
    // The pointer leads into m_aEntries, so a later SetInitPos or GenerateFrames may invalidate
    // it.
    return index < m_aEntries.size() ? &m_aEntries[index].info : nullptr;
}

size_t ObjectKeyPosRecorder::IndexOf(int32_t runtimeId) const {
    const auto place =
        std::lower_bound(m_aEntryById.begin(), m_aEntryById.end(), runtimeId, IdLess);
    return place != m_aEntryById.end() && place->first == runtimeId ? place->second
                                                                    : m_aEntries.size();
}

void ObjectKeyPosRecorder::WriteFrames(const OBJECT_FRAME_INFO& info, KQOBJECT_FRAME& frame) const {
    const bool comingDown = info.m_bIsNew && info.m_bInGenRow;
    // Only a new object outside the generating row waited out of sight.
    const int32_t hiddenFrames = info.m_bIsNew && !info.m_bInGenRow ? info.m_iFramesBefore : 0;
    KQCELLINDEX still = info.m_kInitPos;
    int32_t move = info.m_iFirstMove;
    // Element by element: the lists are a few frames long, and have the room.
    for (int32_t step = 0; step < m_iFrameCount; ++step) {
        // With a start at row 0, one move to row 1 in frame 1 and 3 frames in all, the rows
        // written are 0, 1, 1. No move can lie before the registration, so the descent below never
        // competes with one.
        if (move != kNoMove && m_aMoves[move].frame == step) {
            still = m_aMoves[move].to;
            move = m_aMoves[move].next;
        } else if (comingDown && step < info.m_iFramesBefore) {
            still.y += 1;
        }
        frame.m_aMoveSteps.push_back(still);
        // An object that waited for 2 frames gets false, false, then true.
        frame.m_aVisible.push_back(step >= hiddenFrames);
    }
}
