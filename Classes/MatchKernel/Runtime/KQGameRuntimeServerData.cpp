#include "Classes/MatchKernel/Runtime/KQGameRuntimeImpl.h"

#include "libQorSDK/core/internal/QorLog.h"

// The progress record is synchronised with the game server by the runtime's server-data
// operations, which are not part of this build yet: an upload request is refused with a log
// line.

void KQGameRuntimeImpl::SendUserRecordToServer(bool automatic) {
    QorLog(2, "KQGameRuntime::SendUserRecordToServer, uploads are not sent yet (automatic %d)",
           automatic);
}
