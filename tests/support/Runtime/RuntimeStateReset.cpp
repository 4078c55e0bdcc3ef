// The runtime's part of the shared-state reset. A source of every program that links
// runtime_test_support (not of the library, whose unreferenced members the linker drops).

#include "Classes/MatchKernel/Runtime/Core/IGameSession.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Records/KQDBHandler.h"
#include "Classes/MatchKernel/Runtime/Session/KQDeepLinkManager.h"
#include "Classes/MatchKernel/Runtime/Session/KQDeepLinkWelcomeBack.h"
#include "Classes/MatchKernel/Runtime/Session/KQPushNotificationManager.h"
#include "Classes/MatchKernel/Runtime/Session/KQRecordPnInformationManager.h"
#include "Classes/MatchKernel/Runtime/Session/KQTalkingDataTracking.h"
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
