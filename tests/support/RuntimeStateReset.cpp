// The runtime's part of the shared-state reset. A source of every program that links
// runtime_test_support (not of the library, whose unreferenced members the linker drops).

#include "Classes/MatchKernel/Runtime/IGameSession.h"
#include "Classes/MatchKernel/Runtime/KQDBHandler.h"
#include "Classes/MatchKernel/Runtime/KQDeepLinkManager.h"
#include "Classes/MatchKernel/Runtime/KQDeepLinkWelcomeBack.h"
#include "Classes/MatchKernel/Runtime/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/KQPushNotificationManager.h"
#include "Classes/MatchKernel/Runtime/KQRecordPnInformationManager.h"
#include "Classes/MatchKernel/Runtime/KQTalkingDataTracking.h"
#include "support/SharedStateReset.h"

namespace testing_support {

namespace {

void ResetRuntime() {
    // The recorder's worker hands its values to the platform: it ends before anything goes.
    KQRecordPnInformationManager::destroyInstance();
    KQPushNotificationManager::getInstance()->ResetForTests();
    KQDeepLinkManager::getInstance()->ResetForTests();
    KQDeepLinkWelcomeBack::SetDialogPresenter(nullptr);
    KQGameRuntime::SetInstance(nullptr);
    KQDBHandler* db = KQDBHandler::GetInstance();
    db->SetReportedClientErr(nullptr);
    db->Close();
    KQTalkingDataTracking::GetInstance()->SetPurchasePlace(0);
    IGameSession::ResetForTests();
}

const SharedStateResetRegistrar registrar(SharedStateLayer::Runtime, &ResetRuntime);

}  // namespace

}  // namespace testing_support
