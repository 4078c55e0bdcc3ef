// The game runtime proper's part of the shared-state reset. A source of every program that
// links game_runtime_test_support (not of the library, whose unreferenced members the linker
// drops).

#include "Classes/MatchKernel/Data/KQScriptTable.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/GameRuntime/KQSyncUserDataManager.h"
#include "Classes/MatchKernel/Runtime/Records/KQArchiveVersion.h"
#include "Classes/Social/Networks/KQSocialNetworkPeers.h"
#include "Classes/Support/Pricing/KQPebbleLuaHelper.h"
#include "support/SharedStateReset.h"

namespace testing_support {

namespace {

void ResetGameRuntime() {
    KQGameRuntimeImpl::ResetForTests();
    KQSyncUserDataManager::getInstance()->ResetForTests();
    KQArchiveVersion::SetDeviceIdSource(nullptr);
    KQPebbleLuaHelper::SetInstance(nullptr);
    KQScriptTable::SetUpdateScriptHook(nullptr);
    KQSocialNetworkPeers::Shared() = KQSocialNetworkPeers();
}

const SharedStateResetRegistrar registrar(SharedStateLayer::GameRuntime, &ResetGameRuntime);

}  // namespace

}  // namespace testing_support
