// Set-up of a level and the start of a game.

#include "KQLevelRuntime.h"

#include "Classes/MatchKernel/KQCellMap.h"
#include "Classes/MatchKernel/KQCellMapController.h"
#include "Classes/MatchKernel/KQItem.h"
#include "Classes/MatchKernel/KQLevelLogic.h"
#include "Classes/MatchKernel/KQLevelTableEntry.h"
#include "Classes/MatchKernel/KQOffboardManager.h"
#include "Classes/MatchKernel/KQUserDataBase.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

// Objects are made through make_shared because SharedThis relies on shared_from_this, which needs
// a shared_ptr that already owns the object.
std::shared_ptr<KQLevelRuntime> KQLevelRuntime::Create() {
    return std::make_shared<KQLevelRuntime>();
}

KQLevelRuntime::KQLevelRuntime() : JsonStreaming(this) {}

KQLevelRuntime::~KQLevelRuntime() = default;

// Casts the base's shared_from_this pointer down to this class. The static cast makes no run-time
// check and the result shares ownership with the existing owners. It must not be called from the
// constructor, when no shared_ptr owns the object yet.
std::shared_ptr<KQLevelRuntime> KQLevelRuntime::SharedThis() {
    return std::static_pointer_cast<KQLevelRuntime>(shared_from_this());
}

int32_t KQLevelRuntime::GetObstacleLevelIndex() const {
    return 0;
}

bool KQLevelRuntime::IsObstacleLevel() const {
    return false;
}

bool KQLevelRuntime::IsBalloonEventLevel() const {
    return false;
}

bool KQLevelRuntime::IsWeekEventLevel() const {
    return false;
}

// Yields 0 while no table row is bound, so callers need no null check. World rows start at id 1,
// so 0 does not collide with one of them. The names built in GetBILevelName and
// GetCurrentFlurryLevelID take their number from here.
int32_t KQLevelRuntime::GetLevelId() const {
    return m_pLevelEntry ? m_pLevelEntry->m_ID : 0;
}

bool KQLevelRuntime::Initialize(const std::shared_ptr<KQLevelLogic>& /*levelLogic*/,
                                const KQLevelData& /*levelData*/,
                                const std::shared_ptr<KQUserDataBase>& /*userData*/,
                                const LEVEL_TABLE_ENTRY* /*levelEntry*/) {
    return true;
}

bool KQLevelRuntime::StartGame(KQLevelArchiver* /*archiver*/) {
    return false;
}

bool KQLevelRuntime::CreateTargets() {
    return true;
}

bool KQLevelRuntime::CreateItems() {
    return true;
}

bool KQLevelRuntime::CreateCellMap() {
    return true;
}

bool KQLevelRuntime::CreateCellMapCtrl() {
    return true;
}

bool KQLevelRuntime::CreateInitGenObjects() {
    return true;
}

bool KQLevelRuntime::CreateOffboardManager() {
    return true;
}

int32_t KQLevelRuntime::CalcLevelDifficulty() {
    return 0;
}
