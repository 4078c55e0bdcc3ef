/*
 * Reads a sale's description, fetches its two pictures and tells the connected slots the outcome.
 * Both download answers run through OnDownloaded: a success stores the local path, and the path
 * that completes the pair raises the signal with true, while a failure raises it with false. Slots
 * have to be connected before PrepareHolidayRes, because a picture that is already on disk can
 * answer at once.
 */
#include "KQHolidayInfo.h"

#include <utility>

#include "Classes/Base/KQTableRow.h"
#include "Classes/Network/KQGameNetwork.h"
#include "libQorSDK/core/internal/QorCrypto.h"
#include "libQorSDK/core/internal/QorLog.h"

void KQHolidayInfo::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        return;
    }
    m_iId = KQRowInt(value, "id");
    m_iEventDuration = KQRowInt(value, "event_duration");
    m_strEventName = KQRowString(value, "event_name");
    m_strEventType = KQRowString(value, "event_type");
    m_strEventStartTime = KQRowString(value, "event_start_time");
    m_strEventSprite = KQRowString(value, "event_sprite");
    m_strEventButton = KQRowString(value, "event_button");
    m_strEventDisplayDuration = KQRowString(value, "event_display_duration");
}

std::string KQHolidayInfo::GetEventSpriteFileName() const {
    return QorCrypto::CalcMD5(m_strEventSprite);
}

std::string KQHolidayInfo::GetEventButtonFileName() const {
    return QorCrypto::CalcMD5(m_strEventButton);
}

void KQHolidayInfo::PrepareHolidayRes() {
    // The answers hold the object weakly, so a pending download does not keep it alive. Without an
    // owning shared pointer this is empty from the start, and both answers would be lost.
    const std::weak_ptr<KQHolidayInfo> self = weak_from_this();
    // Builds one callback per picture; the flag it captures tells OnDownloaded which of the two
    // paths to set.
    const auto answer = [self](bool sprite) {
        return [self, sprite](bool ok, const std::string& path, const std::string&) {
            if (const std::shared_ptr<KQHolidayInfo> info = self.lock()) {
                info->OnDownloaded(ok, path, sprite);
            }
        };
    };
    KQGameNetwork::DownloadImage(m_strEventSprite, GetEventSpriteFileName(), "", answer(true),
                                 false);
    KQGameNetwork::DownloadImage(m_strEventButton, GetEventButtonFileName(), "", answer(false),
                                 false);
}

void KQHolidayInfo::ResetLocalPathNames() {
    // Both paths go together: if one stayed, the first picture of a new round would pair with it
    // and raise the signal too early.
    m_strLocalSpritePath.clear();
    m_strLocalButtonPath.clear();
}

void KQHolidayInfo::SetLocalEventSpritePathName(const std::string& path) {
    m_strLocalSpritePath = path;
    RaiseReadyWhenBothPresent();
}

void KQHolidayInfo::SetLocalEventButtonPathName(const std::string& path) {
    m_strLocalButtonPath = path;
    RaiseReadyWhenBothPresent();
}

void KQHolidayInfo::ConnectASlotOfHolidayInfoReady(ReadySlot slot) {
    m_kInfoReadySignal.connect(std::move(slot));
}

void KQHolidayInfo::DisconnectAllSlotsOfHolidayInfoReady() {
    m_kInfoReadySignal.disconnect_all_slots();
}

void KQHolidayInfo::OnDownloaded(bool ok, const std::string& path, bool sprite) {
    if (!ok) {
        QorLog(2, "KQHolidayInfo, the holiday %s picture did not download",
               sprite ? "sprite" : "button");
        m_kInfoReadySignal(*this, false);
        // With the slots gone, the other picture's answer reaches nobody: two failed downloads
        // report false once. Another try needs its slots connected again.
        DisconnectAllSlotsOfHolidayInfoReady();
        return;
    }
    if (sprite) {
        SetLocalEventSpritePathName(path);
    } else {
        SetLocalEventButtonPathName(path);
    }
}

void KQHolidayInfo::RaiseReadyWhenBothPresent() {
    // Works for either order of arrival. The slots stay connected after a success, so setting a
    // path again while both are present raises the signal once more.
    if (!m_strLocalSpritePath.empty() && !m_strLocalButtonPath.empty()) {
        m_kInfoReadySignal(*this, true);
    }
}
