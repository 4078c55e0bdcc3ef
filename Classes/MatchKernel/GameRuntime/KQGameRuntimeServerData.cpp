/*
 * Sends the runtime's small requests to the game server and folds the answers into its state: the
 * clock offset, table adjustments, group keys and the invite event's times. Each request hands
 * over a lambda that does the work when the answer comes, and a failed or misshapen answer leaves
 * the earlier values as they were. The server time itself is not stored: it is rebuilt on demand
 * as boot seconds plus the offset that CheckServerTime works out.
 */
#include "Classes/Base/KQClock.h"
#include "Classes/MatchKernel/Data/KQTableBase.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Runtime/Core/KQABGroupKey.h"
#include "Classes/Network/KQGameNetwork.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// The latest server time taken, in Unix seconds (the end of the year 9999): beyond it, or
// before 1970, the offset and the times read from it would leave the 64-bit range.
constexpr int64_t kLatestServerTime = 253402300799;

// The request payload that names the device.
Json::Value DevicePayload() {
    Json::Value payload(Json::objectValue);
    payload["uuid"] = KQPlatformUtil::GetOpenUDID();
    return payload;
}

}  // namespace

void KQGameRuntimeImpl::CheckServerTime() {
    // One request at a time. The flag is cleared first thing in the answer, before the checks, so
    // a bad answer still allows another try.
    if (m_bServerTimeRequested) {
        return;
    }
    Json::Value payload(Json::objectValue);
    payload["data"] = static_cast<Json::Int64>(KQRandomNext());
    const int64_t sentAt = KQClock::Get().BootSeconds();
    // Set before the call, so that an answer delivered within the call itself still leaves the
    // flag cleared.
    m_bServerTimeRequested = true;
    KQGameNetwork::GetServerTime(payload, [this, sentAt](bool ok, const Json::Value& reply) {
        m_bServerTimeRequested = false;
        if (!ok || !reply.isObject() || !reply["time"].isInt64() || reply["time"].asInt64() < 0 ||
            reply["time"].asInt64() > kLatestServerTime) {
            QorLog(2, "KQGameRuntime::CheckServerTime, no server time in the answer");
            return;
        }
        const int64_t serverTime = reply["time"].asInt64();
        // The server read its clock somewhere between sending and arrival, so the two offsets
        // bracket the real one. Sent at 100, answered at 104 with time 1000, they are 900 and 896,
        // and the mean is 898. Halving before adding drops a half from each odd offset, which the
        // last term gives back: 901 and 897 make 450 + 448 + 1 = 899.
        const int64_t beforeSending = serverTime - sentAt;
        const int64_t afterArrival = serverTime - KQClock::Get().BootSeconds();
        // The mean of the two offsets, in integer halves.
        m_iServerTimeOffset = beforeSending / 2 + afterArrival / 2 +
                              ((beforeSending % 2 != 0 && afterArrival % 2 != 0) ? 1 : 0);
    });
}

int64_t KQGameRuntimeImpl::GetServerTime() const {
    return KQClock::Get().BootSeconds() + m_iServerTimeOffset;
}

int64_t KQGameRuntimeImpl::TryGetServerTime() const {
    // Until the server time is ready, the device's wall clock stands in. GetServerTime makes no
    // such check itself.
    return IsServerTimeReady() ? GetServerTime() : KQClock::Get().WallSeconds();
}

void KQGameRuntimeImpl::CheckAdjustTablesFromServer() {
    KQGameNetwork::CheckAdjustTables(DevicePayload(), [](bool ok, const Json::Value& reply) {
        if (!ok) {
            return;
        }
        QorLog("adjust tables from server");
        if (reply.isArray()) {
            KQTableBase::AdjustFromServer(reply);
        }
    });
}

void KQGameRuntimeImpl::CheckGroupKeys() {
    // The lambda holds the keys weakly and does not capture the runtime: if the keys are gone when
    // the answer arrives, lock() gives null and the answer is dropped.
    const std::weak_ptr<KQABGroupKey> keys = m_pABGroupKey;
    KQGameNetwork::CheckGroupKeys(DevicePayload(), [keys](bool ok, const Json::Value& reply) {
        const std::shared_ptr<KQABGroupKey> groupKeys = keys.lock();
        if (!ok || !reply.isObject() || !groupKeys) {
            return;
        }
        QorLog("get abtest key from server");
        groupKeys->Parse(reply);
        groupKeys->Save();
    });
}

void KQGameRuntimeImpl::GetInviteEventDescFromServer() {
    KQGameNetwork::GetInviteEventDesc(DevicePayload(), [this](bool ok, const Json::Value& reply) {
        if (!ok) {
            return;
        }
        QorLog("got invite event desc from server");
        if (!reply.isObject()) {
            return;
        }
        // Each time is taken on its own: an answer with only end_time moves the end and keeps the
        // begin already held.
        if (reply["begin_time"].isInt64()) {
            m_iInviteEventBegin = reply["begin_time"].asInt64();
        }
        if (reply["end_time"].isInt64()) {
            m_iInviteEventEnd = reply["end_time"].asInt64();
        }
    });
}

void KQGameRuntimeImpl::trackPn(const std::string& type, const std::string& data) {
    KQGameNetwork::PushReceive(type, data, [](bool ok, const Json::Value&) {
        QorLog("KQGameRuntime::trackPn PushReceive from Server: %s", ok ? "succeed" : "failed");
    });
}
