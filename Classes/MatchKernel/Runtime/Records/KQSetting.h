#pragma once
// The device settings record: the switches of the settings dialogs, login flags, ids kept
// for the live events, the pending deep link, the A/B keys, the install-attribution events
// already reported and the device's unique id. One JSON object in GAMEDATA record 1, loaded
// once at start-up, before any user is known. Main thread only.
//
//   std::shared_ptr<KQSetting> setting = KQSetting::Create();
//   setting->Init(&store);
//   setting->SetMusicOn(false);
//   setting->Save();
//   setting->Apply();
//
// The named setters below save at once; the switches are flipped by the settings dialogs,
// which then call Save and Apply.

#include <json/value.h>

#include <memory>
#include <set>
#include <string>

#include "Classes/Audio/KQAudioSettings.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"
#include "libQorSDK/core/internal/JsonStreaming.h"

class IStore;

class KQSetting : public IJsonSerializable,
                  public JsonStreaming,
                  public KQAudioSettings,
                  public std::enable_shared_from_this<KQSetting> {
public:
    // A new record: music, sound and notifications on, A/B ids -1, everything else empty.
    static std::shared_ptr<KQSetting> Create();
    KQSetting(const KQSetting&) = delete;
    KQSetting& operator=(const KQSetting&) = delete;

    // Keeps the store and reads the record from it; true.
    bool Init(IStore* store);
    // Stores the whole record; nothing without a store.
    void Save() override;
    // The record's own copy without a store.
    std::shared_ptr<KQSetting> Clone() const;

    Json::Value toJSON() const override;
    // An unreadable value or member is logged and leaves the fields it holds as they are; a
    // missing member reads as false, 0 or "" ("DataGuid": kept).
    void Parse(const Json::Value& value) override;

    // Music and sound volumes (1 or 0) by the switches, then the local notifications are
    // rescheduled.
    void Apply();

    // Switches.
    bool IsMusicOn() const override { return m_bMusic; }
    void SetMusicOn(bool on) { m_bMusic = on; }
    bool IsSoundOn() const override { return m_bSound; }
    void SetSoundOn(bool on) { m_bSound = on; }
    bool IsNotifyOn() const { return m_bNotify; }
    void SetNotifyOn(bool on) { m_bNotify = on; }
    bool IsToUAccepted() const { return m_bToU; }
    void SetToUAccepted(bool accepted) { m_bToU = accepted; }

    // Login: logged in with a social network, and that network's login type.
    bool IsLogined() const { return m_bLogined; }
    void SetLogined(bool logined);
    int GetSocialLoginType() const { return m_iSocialLogin; }
    void SetSocialLoginType(int type);

    // Ids kept for the live events.
    int GetWeekEventId() const { return m_iWeekEventId; }
    void SetWeekEventId(int id);
    int GetWeekEventGroup() const { return m_iWeekEventGroup; }
    void SetWeekEventGroup(int group);
    int GetBalloonEventId() const { return m_iBalloonEventId; }
    void SetBalloonEventId(int id);

    // The game version whose sound table the audio manager last applied; it saves itself.
    int GetAudioVersion() const override { return m_iAudioVersion; }
    void SetAudioVersion(int version) override { m_iAudioVersion = version; }

    // Install-attribution events: RecordMATEvent is false when the name was recorded before,
    // otherwise it records and saves.
    bool IsMATEventRecorded(const std::string& name) const;
    bool RecordMATEvent(const std::string& name);

    // The pending deep link.
    const std::string& GetDeepLinkType() const { return m_strDeepLinkType; }
    const std::string& GetDeepLinkData() const { return m_strDeepLinkData; }
    void SetDeepLink(const std::string& type, const std::string& data);
    void ResetDeepLink();

    // A/B groups: the keys text, and the one level that has a group (-1 for other levels).
    const std::string& GetGroupKeys() const { return m_strGroupKeys; }
    void SetGroupKeys(const std::string& keys);
    void SetABTestLevelInfo(int levelId, int groupId);
    int GetABTestLevelGroupId(int levelId) const;

    // Generated (and saved) on first need, then kept.
    std::string GetDeviceUniqueId();

private:
    KQSetting();

    bool m_bMusic = true;
    bool m_bSound = true;
    bool m_bToU = false;
    bool m_bNotify = true;
    bool m_bLogined = false;
    int m_iWeekEventId = 0;
    int m_iBalloonEventId = 0;
    int m_iAudioVersion = 0;
    int m_iWeekEventGroup = 0;
    int m_iSocialLogin = 0;
    std::set<std::string> m_kMATEventsRecord;
    std::string m_strDeepLinkType;
    std::string m_strDeepLinkData;
    std::string m_strGroupKeys;
    int m_iABTestLevelId = -1;
    int m_iABTestLevelGroupId = -1;
    std::string m_strDataGuid;
    IStore* m_pStore = nullptr;
};
