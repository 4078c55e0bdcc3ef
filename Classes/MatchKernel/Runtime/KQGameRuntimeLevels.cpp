#include "Classes/MatchKernel/Runtime/KQGameRuntimeImpl.h"

#include "libQorSDK/core/internal/QorLog.h"

// Levels are created, started and recorded by the runtime's level operations, which are not
// part of this build yet: each request is refused with a log line.

std::shared_ptr<KQLevelRuntime> KQGameRuntimeImpl::CreateLevelById(int32_t levelId) {
    QorLog(2, "KQGameRuntime::CreateLevelById, levels cannot be created yet: %d", levelId);
    return nullptr;
}

void KQGameRuntimeImpl::RecordBeginLevel(int32_t levelId) {
    QorLog(2, "KQGameRuntime::RecordBeginLevel, level records are not sent yet: %d", levelId);
}

void KQGameRuntimeImpl::RecordEndLevel(int32_t levelId, bool won) {
    QorLog(2, "KQGameRuntime::RecordEndLevel, level records are not sent yet: %d %d", levelId, won);
}
