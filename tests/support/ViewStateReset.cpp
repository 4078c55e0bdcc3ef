// The view framework's part of the shared-state reset. A source of every program that links
// view_test_support (not of the library, whose unreferenced members the linker drops).

#include "Classes/View/Framework/GameBaseScene.h"
#include "support/SharedStateReset.h"

namespace testing_support {

namespace {

void ResetView() {
    GameBaseScene::SetViewConfig(nullptr);
}

const SharedStateResetRegistrar registrar(SharedStateLayer::GameRuntime, &ResetView);

}  // namespace

}  // namespace testing_support
