// The holiday sale of the crystal store's logic.
#include <utility>

#include "Classes/Base/KQGameVersion.h"
#include "Classes/Base/Localization/KQTimeFormat.h"
#include "Classes/MatchKernel/Economy/Events/KQHolidayEventData.h"
#include "Classes/MatchKernel/Economy/Events/KQHolidayInfo.h"
#include "Classes/MatchKernel/Economy/Stores/KQCrystalStoreLogicImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQDBHandler.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Network/KQGameNetwork.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// A level at or below this one never sees the sale.
constexpr int32_t kLastLevelWithoutSale = 9;

// The text goes into the event query as its "type" field, so it is part of what the server
// receives.
const char* TriggerText(KQHOLIDAY_EVENT_TRIGGER trigger) {
    switch (trigger) {
        case KQHOLIDAY_EVENT_TRIGGER_SUCCESS:
            return "success";
        case KQHOLIDAY_EVENT_TRIGGER_FAIL:
            return "fail";
        case KQHOLIDAY_EVENT_TRIGGER_BUY_ITEM:
            return "buyitem";
        case KQHOLIDAY_EVENT_TRIGGER_USE_ITEM:
            return "useitem";
        case KQHOLIDAY_EVENT_TRIGGER_PN:
            return "pn";
    }
    // Reached only for a value outside the listed triggers; there is no default case, so a
    // compiler can warn when a new trigger is not handled.
    return "";
}

}  // namespace

// Starts from fresh data so that no sale of an earlier user stays open, then restores the stored
// one if the database has it.
void KQCrystalStoreLogicImpl::InitWhenUserLogin() {
    m_pHolidayData = std::make_shared<KQHolidayEventData>();
    KQDBHandler* database = KQDBHandler::GetInstance();
    if (!database->QueryData(KQ_DBDATA_HOLIDAY_SALE)) {
        return;
    }
    m_pHolidayData->Parse(
        m_pHolidayData->fromJsonStream(database->GetData(KQ_DBDATA_HOLIDAY_SALE)));
    // The event's description is stored inside the sale data, so the data has to be parsed first.
    m_pHolidayInfo->Parse(m_pHolidayData->GetInfoObject());
    if (m_pHolidayData->IsOpened()) {
        // The pictures are fetched again for a sale still open. No ready slot is connected here,
        // so this fetch does not open the sale a second time.
        m_pHolidayInfo->PrepareHolidayRes();
    }
}

void KQCrystalStoreLogicImpl::ResetHolidayEventData() {
    m_pHolidayData = std::make_shared<KQHolidayEventData>();
}

void KQCrystalStoreLogicImpl::Update(float seconds) {
    m_pHolidayData->UpdateHolidayEvent(seconds);
}

// Asks the server whether a sale may start. Nothing is sent while the game has no holiday event,
// no user is bound, the pictures of an earlier answer are still being fetched, or the next query
// is not yet due. Level 9 is refused and level 10 may ask.
void KQCrystalStoreLogicImpl::AskHolidayEvent(KQHOLIDAY_EVENT_TRIGGER trigger) {
    if (!m_kGame.hasHolidayEvent || !m_kGame.hasHolidayEvent() || !m_pUserData ||
        m_pUserData->GetCurrentLevel() <= kLastLevelWithoutSale || m_pHolidayData->IsPrepare() ||
        !m_pHolidayData->CanDoNextEventQuery()) {
        return;
    }
    Json::Value payload(Json::objectValue);
    payload["version"] = KQ_GAME_VERSION;
    payload["type"] = TriggerText(trigger);
    // The reply can come after this object is gone; the weak pointer then fails to lock and the
    // reply is dropped, without the request keeping the object alive.
    const std::weak_ptr<KQCrystalStoreLogicImpl> self = weak_from_this();
    KQGameNetwork::QueryEvent(payload, [self](bool ok, const Json::Value& reply) {
        const std::shared_ptr<KQCrystalStoreLogicImpl> logic = self.lock();
        if (ok && logic) {
            logic->SetHolidayEventParam(reply);
        }
    });
}

// Takes the server's reply in two steps: the event's description is kept whenever it is an object,
// while the sale itself goes on only with `canStart` true and numbers in range.
void KQCrystalStoreLogicImpl::SetHolidayEventParam(const Json::Value& reply) {
    if (!reply.isObject() || !reply["eventInfo"].isObject()) {
        QorLog(2,
               "KQCrystalStoreLogicImpl::SetHolidayEventParam, event/query reply without an "
               "eventInfo object; ignored");
        return;
    }
    const Json::Value& info = reply["eventInfo"];
    m_pHolidayInfo->Parse(info);
    m_pHolidayData->SetInfoObject(info);
    const Json::Value& param = reply["eventParam"];
    // A missing or non-integer field reads as 0, which the range check below accepts. `isObject`
    // is tested first because JsonCpp does not allow a lookup by key on a value such as an array
    // or a number.
    const auto intOf = [&param](const char* key) {
        return param.isObject() && param[key].isInt() ? param[key].asInt() : 0;
    };
    // Only a real JSON true starts a sale; a 1 or the text "true" does not.
    const bool canStart =
        param.isObject() && param["canStart"].isBool() && param["canStart"].asBool();
    const KQHolidayEvent event{intOf("percentage"), intOf("duration"), intOf("nextTime")};
    QorLog("Event param: %s", info.toStyledString().c_str());
    if (!canStart) {
        return;
    }
    // Both ends are allowed, so a percentage of 0 or of exactly `kMaxPercent` passes and one above
    // it is refused.
    if (event.percentage < 0 || event.percentage > KQHolidayEventData::kMaxPercent ||
        event.duration < 0 || event.nextTime < 0) {
        QorLog(2,
               "KQCrystalStoreLogicImpl::SetHolidayEventParam, event/query eventParam out of "
               "range (percentage %d, duration %d, nextTime %d); no sale opened",
               event.percentage, event.duration, event.nextTime);
        return;
    }
    SetHolidayEvent(event);
}

// Opens the sale only after its pictures are ready: this method starts the fetch, and
// `OnHolidayInfoReady` finishes the work. The event is captured by value because the caller's
// object may be gone by then.
void KQCrystalStoreLogicImpl::SetHolidayEvent(const KQHolidayEvent& event) {
    // Blocks further queries in `AskHolidayEvent` until `OnHolidayInfoReady` clears it.
    m_pHolidayData->SetHolidayPrepare(true);
    // Drops a slot left from an earlier event, which would otherwise open that event's sale when
    // these pictures arrive.
    m_pHolidayInfo->DisconnectAllSlotsOfHolidayInfoReady();
    const std::weak_ptr<KQCrystalStoreLogicImpl> self = weak_from_this();
    m_pHolidayInfo->ConnectASlotOfHolidayInfoReady([self, event](KQHolidayInfo& info, bool ok) {
        // One opening per query: a later fetch of the same pictures (at the next sign-in)
        // must not open the sale again.
        info.DisconnectAllSlotsOfHolidayInfoReady();
        if (const std::shared_ptr<KQCrystalStoreLogicImpl> logic = self.lock()) {
            logic->OnHolidayInfoReady(event, ok);
        }
    });
    m_pHolidayInfo->ResetLocalPathNames();
    // Comes after the slot is connected, so that a result reported at once is not missed.
    m_pHolidayInfo->PrepareHolidayRes();
}

void KQCrystalStoreLogicImpl::OnHolidayInfoReady(const KQHolidayEvent& event, bool ok) {
    // Cleared on failure too; otherwise no later query could be sent.
    m_pHolidayData->SetHolidayPrepare(false);
    if (!ok) {
        return;
    }
    // The order matters: the sale is opened, then saved in its opened form, and only then
    // announced, so listeners find it already running.
    m_pHolidayData->OpenHolidayEvent(event);
    m_pHolidayData->SaveToDb();
    m_kHolidayReadySignal();
}

bool KQCrystalStoreLogicImpl::IsInHolidayEvent() const {
    return m_pHolidayData->IsOpened();
}

// Does not check that a sale is open; the pricing methods ask `IsInHolidayEvent` first and use 0
// otherwise.
int32_t KQCrystalStoreLogicImpl::GetPercentAddi() const {
    return m_pHolidayData->GetPercentAddi();
}

int32_t KQCrystalStoreLogicImpl::GetHolidayEventEndSeconds() const {
    return m_pHolidayData->GetSecondsLeft();
}

// Formats the same seconds that `GetHolidayEventEndSeconds` returns, so the text and the number
// agree.
std::string KQCrystalStoreLogicImpl::GetHolidayEventEndTimeString() const {
    return SecondsToLocalString(GetHolidayEventEndSeconds());
}

// The name, duration text and picture paths come from the event's description, while the bonus and
// the time left come from the sale data.
std::string KQCrystalStoreLogicImpl::GetHolidayEventName() const {
    return m_pHolidayInfo->GetEventName();
}

std::string KQCrystalStoreLogicImpl::GetHolidayEventDisplayDuration() const {
    return m_pHolidayInfo->GetDisplayEventDuration();
}

std::string KQCrystalStoreLogicImpl::GetLocalEventSpritePathName() const {
    return m_pHolidayInfo->GetLocalEventSpritePathName();
}

std::string KQCrystalStoreLogicImpl::GetLocalEventButtonPathName() const {
    return m_pHolidayInfo->GetLocalEventButtonPathName();
}
