/*
 * Clears process-wide state from the top down: registered resets, then the lower libraries called
 * directly, then the SDK and the log sink. The registrars fill a map from layer to function during
 * static initialisation, and ResetSharedState walks that map from its end.
 */
#include "SharedStateReset.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "Classes/Audio/KQAudioManager.h"
#include "Classes/Base/KQClock.h"
#include "Classes/Base/KQDeployConfig.h"
#include "Classes/Base/KQVersionConfig.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Data/KQScriptTable.h"
#include "Classes/MatchKernel/Data/KQTableBase.h"
#include "Classes/MatchKernel/Data/KQZipFileMan.h"
#include "Classes/Network/KQGameNetwork.h"
#include "Classes/Network/KQServerLog.h"
#include "Classes/Network/KQVersionCallback.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Support/ABTestManager.h"
#include "Classes/Support/Pricing/KQPebbleLuaHelper.h"
#include "engine/EngineLog.h"
#include "libQorSDK/core/internal/QorResetForTests.h"

namespace testing_support {

namespace {

// Built on the first call, because registrars in other source files run during static
// initialisation in no set order and a namespace-scope map might not exist yet.
std::map<SharedStateLayer, void (*)()>& Registered() {
    static std::map<SharedStateLayer, void (*)()> resets;
    return resets;
}

// Foundation, network, social, support, data, audio and localization.
void ResetLowerLayers() {
    KQAudioManager::ResetForTests();
    QorLocalization::Purge();
    KQScriptTable::SetUpdateScriptHook(nullptr);
    KQTableBase::ResetForTests();
    KQZIPFileMgr::Purge();
    KQPebbleLuaHelper::SetInstance(nullptr);
    ABTestManager::Purge();
    KQGameNetwork::Finalize();
    KQGameNetwork::SetBackend(nullptr);
    KQVersionCallback::SetHandlers({});
    KQPlatformUtil::SetExitConfirmation(nullptr);
    KQServerLog::SetInstance(nullptr);
    KQSocialManager::ResetForTests();
    // The build configuration first: made on first use, it reads the deployment settings.
    KQVersionConfig::ResetForTests();
    KQDeployConfig::GetInstance().Reset();
    KQClock::Replace(nullptr);
}

}  // namespace

void ResetSharedState() {
    const auto& resets = Registered();
    // The map sorts by enum value, so walking it backwards runs Runtime before Puzzle, whichever
    // registered first. A layer without a registrar in the program is skipped.
    for (auto layer = resets.rbegin(); layer != resets.rend(); ++layer) {
        layer->second();
    }
    ResetLowerLayers();
    QorResetForTests();
    // No log capture outlives its test.
    engine::setLogSink(nullptr);
}

SharedStateResetRegistrar::SharedStateResetRegistrar(SharedStateLayer layer, void (*reset)()) {
    // emplace keeps an existing entry and answers false, so a duplicate layer ends the program
    // instead of one reset silently going missing.
    if (!Registered().emplace(layer, reset).second) {
        // Static initialisation: no test runs yet to fail.
        std::fprintf(stderr, "a second shared-state reset registered for one layer\n");
        std::abort();
    }
}

}  // namespace testing_support
