#pragma once
// The positions of the fill's objects frame by frame, for the presentation. Objects are
// registered with their start (new objects when they are generated); after each frame the
// objects that moved in it are sampled, and in the end the frames of the objects that moved
// at least once are handed out (KQOBJECT_FRAMES).
//
// Only the moves are kept while the fill runs, one list for all objects: an object stands
// still until it moves again, so its full frames (and their visibility) follow from its
// start and its moves, and are written once, when the frames are handed out. An object on
// the board that is registered after some frames stood at its start in them.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Classes/Base/KQBaseDef.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"

// One move of one object in the fill; done once carried out.
struct MOVED_OBJECT {
    KQCELLINDEX m_kFrom;
    KQCELLINDEX m_kTo;
    bool m_bDone = false;
};

// The objects moved in one frame, each once, in the order they moved; the board holds them.
using MOVED_OBJECTS = std::vector<std::pair<const KQObject*, MOVED_OBJECT>>;

class ObjectKeyPosRecorder {
public:
    static constexpr int32_t kNoMove = -1;

    struct OBJECT_FRAME_INFO {
        KQCELLINDEX m_kInitPos;
        bool m_bIsNew = false;
        // New objects: generated through a cell of the generating row; true for the others.
        bool m_bInGenRow = true;
        KQOBJECT_GENERATE_TYPE m_iGenerateType = 0;
        // The frames sampled before the object was registered.
        int32_t m_iFramesBefore = 0;
        // Its first and last move in the recorder's list of moves; kNoMove before it moved.
        int32_t m_iFirstMove = kNoMove;
        int32_t m_iLastMove = kNoMove;

        bool HasMoved() const { return m_iFirstMove != kNoMove; }
    };

    // Registers the object at its start. A new object gets the frames sampled so far: in
    // the generating row it comes down from above, one cell per frame, visible (and starts
    // one cell above its first frame); elsewhere it waits invisible at the position. An
    // object registered twice is fatal ("Object should not in object info...").
    void SetInitPos(const std::shared_ptr<KQObject>& object, const KQCELLINDEX& pos, bool isNew,
                    KQOBJECT_GENERATE_TYPE generateType, bool inGenRow);
    // Room for that many objects.
    void Reserve(size_t objects);
    // Counts a frame when something moved (false, nothing counted, otherwise); the moved
    // objects that are registered take the square they moved to in it. An object given
    // twice in a frame is fatal ("Frame count wrong").
    bool SampleNewFrame(const MOVED_OBJECTS& moved);
    // The frame count and, in runtime-id order, the full frames of every object that moved;
    // they are handed over, and the recorder starts again empty.
    KQOBJECT_FRAMES GenerateFrames();

    int32_t GetFrameCount() const { return m_iFrameCount; }
    // The object's info as kept (see above); null when it is not registered.
    const OBJECT_FRAME_INFO* FindInfo(const std::shared_ptr<KQObject>& object) const;

private:
    struct ENTRY {
        std::shared_ptr<KQObject> object;
        OBJECT_FRAME_INFO info;
    };
    // One move: the square reached in the frame; the object's next move (kNoMove for none).
    struct MOVE {
        KQCELLINDEX to;
        int32_t frame;
        int32_t next;
    };

    // The entry's place in m_aEntries; m_aEntries.size() when the object is not registered.
    size_t IndexOf(int32_t runtimeId) const;
    // The object's square and visibility in every frame sampled: before its registration
    // as SetInitPos tells, then standing still between its moves.
    void WriteFrames(const OBJECT_FRAME_INFO& info, KQOBJECT_FRAME& frame) const;

    int32_t m_iFrameCount = 0;
    // Entries in registration order, and (runtime id, entry) ascending by id.
    std::vector<ENTRY> m_aEntries;
    std::vector<std::pair<int32_t, size_t>> m_aEntryById;
    // The moves of every object, in the order sampled.
    std::vector<MOVE> m_aMoves;
};
