/*
 * Sends the login request, keeps the reply as the server configuration and passes it to waiting
 * listeners. Init puts the stored tuning values in force before the request leaves, so readers
 * have usable values while no reply has come. OnLoginFinished replaces them, and its received flag
 * decides whether a new listener runs at once or waits.
 */
#include "KQLoginLogic.h"

#include <string>
#include <utility>

#include "Classes/Base/KQGameVersion.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQDBHandler.h"
#include "Classes/Network/KQGameNetwork.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

bool KQLoginLogic::Init(IStore* store) {
    GetDynamicConfig().Init(store);
    if (m_bReceived) {
        QOR_CONTEXT();
        AbortWithError(std::string("Init") + ", Has already received server config!");
    }
    Json::Value payload(Json::objectValue);
    payload["version"] = KQ_GAME_VERSION;
    // A weak pointer lets the logic go away while the request is under way; its reply is then
    // dropped. The object must be owned by a shared_ptr.
    std::weak_ptr<KQLoginLogic> self = weak_from_this();
    KQGameNetwork::Login(payload, [self](bool ok, const Json::Value& reply) {
        if (std::shared_ptr<KQLoginLogic> logic = self.lock()) {
            logic->OnLoginFinished(ok, reply);
        }
    });
    return true;
}

bool KQLoginLogic::ListenToOnLoginToServerFinished(Listener listener) {
    if (m_bReceived) {
        listener(shared_from_this());
    } else {
        m_kOnLoginToServerFinished.connect(std::move(listener));
    }
    return true;
}

void KQLoginLogic::Save() {
    GetDynamicConfig().Save();
}

void KQLoginLogic::OnSessionCleared() {
    m_kOnLoginToServerFinished.disconnect_all_slots();
}

void KQLoginLogic::OnLoginFinished(bool ok, const Json::Value& reply) {
    if (!ok) {
        QorLog(2, "KQLoginLogic, login request failed; the stored configuration stays");
        return;
    }
    // A reply that is not an object carries no configuration: treated as a failed request,
    // so it neither clears the holiday sale nor tells the listeners it arrived.
    if (!reply.isObject()) {
        QorLog(2, "KQLoginLogic, login reply is not an object; ignored");
        return;
    }
    m_kServerConfig.Parse(reply);
    if (!m_kServerConfig.IsInHolidayEvent()) {
        KQDBHandler::GetInstance()->RemoveData(KQ_DBDATA_HOLIDAY_SALE);
        std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
        if (std::shared_ptr<KQCrystalStoreLogic> logic =
                runtime ? runtime->GetCrystalStoreLogic() : nullptr) {
            logic->ResetHolidayEventData();
        }
    }
    // Set before the signal fires, so a listener that registers another during the call has it run
    // at once.
    m_bReceived = true;
    m_kOnLoginToServerFinished(shared_from_this());
    // Saving after the listeners also stores changes they make to the dynamic configuration.
    Save();
}
