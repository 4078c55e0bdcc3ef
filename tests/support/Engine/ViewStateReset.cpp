// The view framework's part of the shared-state reset. A source of every program that links
// view_test_support (not of a library, whose unreferenced members the linker drops).

#include "Classes/View/Dialogs/KQRankListLayer.h"
#include "Classes/View/Framework/KQCCBCache.h"
#include "Classes/View/Framework/KQParticleMan.h"
#include "Classes/View/Framework/KQViewDefs.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Level/KQActionComposer.h"
#include "Classes/View/Level/KQAnimActionRuntime.h"
#include "Classes/View/Level/KQCustomShaderManager.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "support/SharedStateReset.h"

namespace testing_support {

namespace {

void ResetView() {
    KQCCBCache::Finalize();
    KQParticleMan::Clear();
    KQCustomShaderManager::Finalize();
    kq_ResetViewDefs();
    KQRankListLayer::ForgetRemembered();
    KQViewManagerImpl::ResetForTests();
    KQAnimActionRuntime::GetInstance().ResetForTests();
    KQActionComposer::ResetSidesForTests();
}

const SharedStateResetRegistrar registrar(SharedStateLayer::View, &ResetView);

}  // namespace

}  // namespace testing_support
