#pragma once
// The game server's description of a holiday sale (its "eventInfo") and the local paths of
// its two downloaded pictures, kept under the MD5 of their addresses. The info-ready signal
// is raised with true once both pictures are in place, with false when a download fails.
//
//   info->ConnectASlotOfHolidayInfoReady([](KQHolidayInfo& info, bool ok) { ... });
//   info->PrepareHolidayRes();

#include <json/value.h>

#include <boost/signals2/signal.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class KQHolidayInfo : public std::enable_shared_from_this<KQHolidayInfo> {
public:
    using ReadySlot = std::function<void(KQHolidayInfo& info, bool ok)>;

    // Reads the description from an object; any other value changes nothing. Members of the
    // wrong kind read as 0 or empty (logged).
    void Parse(const Json::Value& value);

    const std::string& GetEventName() const { return m_strEventName; }
    const std::string& GetDisplayEventDuration() const { return m_strEventDisplayDuration; }
    const std::string& GetLocalEventSpritePathName() const { return m_strLocalSpritePath; }
    const std::string& GetLocalEventButtonPathName() const { return m_strLocalButtonPath; }
    // The file names the pictures are downloaded to: the lower-case hex MD5 of their address.
    std::string GetEventSpriteFileName() const;
    std::string GetEventButtonFileName() const;

    // Downloads the sprite, then the button picture (a file already there answers at once).
    // Must be held by a shared pointer; an answer arriving after it is gone is dropped.
    void PrepareHolidayRes();
    void ResetLocalPathNames();
    // Sets one path; once both are set the signal is raised with true.
    void SetLocalEventSpritePathName(const std::string& path);
    void SetLocalEventButtonPathName(const std::string& path);

    void ConnectASlotOfHolidayInfoReady(ReadySlot slot);
    void DisconnectAllSlotsOfHolidayInfoReady();

private:
    void OnDownloaded(bool ok, const std::string& path, bool sprite);
    void RaiseReadyWhenBothPresent();

    boost::signals2::signal<void(KQHolidayInfo&, bool)> m_kInfoReadySignal;
    int32_t m_iId = 0;
    int32_t m_iEventDuration = 0;
    std::string m_strEventName;
    std::string m_strEventType;
    std::string m_strEventStartTime;
    std::string m_strEventSprite;
    std::string m_strEventButton;
    std::string m_strEventDisplayDuration;
    std::string m_strLocalSpritePath;
    std::string m_strLocalButtonPath;
};
