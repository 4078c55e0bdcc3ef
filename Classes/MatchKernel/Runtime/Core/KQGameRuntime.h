#pragma once
// The game runtime as the settings, the game messages, the login logic and the player data
// reach it: the user binding, the message front, the update announcement, local
// notifications, the progress record and the logic objects, tables, map and message box it
// holds. The runtime proper (ownership, start-up, frame, login, levels) implements this; until
// it is in place GetInstance answers null.
//
//   if (auto runtime = KQGameRuntime::GetInstance()) runtime->ScheduleLocalNotifaction();

#include <cstdint>
#include <memory>
#include <string>

class KQABGroupKey;
class KQAnimation;
class KQAutoTest;
class KQBalloonEventLogic;
class KQCrystalStoreLogic;
class KQEventStoreTable;
class KQGameMessages;
class KQIntroManager;
class KQItemTable;
class KQLevelLogic;
class KQLevelRuntime;
class KQMerchandiseLogic;
class KQMerchandiseTable;
class IMessageBox;
class KQRewardLogic;
class KQSetting;
class KQSocialGameData;
class KQSpecialOfferManager;
class KQStarterPackLogic;
class KQUserData;
class KQWeekEventLogic;
class KQWeekendSaleLogic;
class KQWorldMapLayerBase;
class IGameScene;

class KQGameRuntime {
public:
    // Which copy of the progress record a synchronisation keeps.
    enum ArchiveType : int32_t {
        ARCHIVE_SERVER = 0,  // the server's copy
        ARCHIVE_DEVICE = 1,  // the device's copy
        ARCHIVE_GUEST = 2,   // the guest's progress, taken over by the logged-in user
    };

    virtual ~KQGameRuntime() = default;

    // The one runtime, or null while none is in place.
    static std::shared_ptr<KQGameRuntime> GetInstance();
    // Puts the runtime in place; null removes it.
    static void SetInstance(std::shared_ptr<KQGameRuntime> runtime);
    // The crystal store group the player is offered: always the first.
    static int32_t GetCrystalStoreGroupID() { return 0; }

    // A user is bound; messages that need one wait in the queue until then.
    virtual bool IsUserInited() const = 0;
    virtual const KQGameMessages& GetGameMessages() const = 0;
    // Replaces the device's scheduled local notifications from the current state.
    virtual void ScheduleLocalNotifaction() = 0;
    // Announces a newer version: the announced flag, the forced flag and the update text.
    virtual void SetNeedUpdate(bool forced, const std::string& text) = 0;

    // The logic objects; null while not made.
    virtual std::shared_ptr<KQCrystalStoreLogic> GetCrystalStoreLogic() const = 0;
    virtual std::shared_ptr<KQSocialGameData> GetSocialGameData() const = 0;

    // Player data operations (data-ops).
    // Level progression and the item table ("tables/item.json"); null while not made.
    virtual std::shared_ptr<KQLevelLogic> GetLevelLogic() const = 0;
    virtual std::shared_ptr<KQItemTable> GetItemTable() const = 0;
    // The world map layer of the running game scene (not owned); null while none is shown.
    virtual KQWorldMapLayerBase* GetWorldMapLayer() const = 0;
    // Marks the player's obstacle level ready to pass on the map shown; nothing without one.
    void ShowObstacleLevelReady() const;
    // The scene that runs (not owned); null while none.
    virtual IGameScene* GetCurrentScene() const = 0;
    // The tutorial manager; null before the runtime made its parts.
    virtual std::shared_ptr<KQIntroManager> GetIntroManager() const = 0;
    // End of player data operations.

    // Purchase messages (data-iap).
    // The progress record of the bound user; null while none is made.
    virtual std::shared_ptr<KQUserData> GetUserData() const = 0;
    // The purchase-side logic objects; null while not made.
    virtual std::shared_ptr<KQMerchandiseLogic> GetMerchandiseLogic() const = 0;
    virtual std::shared_ptr<KQWeekendSaleLogic> GetWeekendSaleLogic() const = 0;
    virtual std::shared_ptr<KQStarterPackLogic> GetStarterPackLogic() const = 0;
    virtual std::shared_ptr<KQSpecialOfferManager> GetSpecialOfferManager() const = 0;
    // The message box of the running scene; null while none can be shown.
    virtual std::shared_ptr<IMessageBox> GetMessageBox() const = 0;
    // Starts the store purchase of the product; the result comes to the purchase listener.
    virtual bool PurchaseIAPProduct(const std::string& productId) = 0;
    // End of purchase messages.

    // Levels (level runtime).
    // A new level runtime for the level, initialised; empty when it cannot be made.
    virtual std::shared_ptr<KQLevelRuntime> CreateLevelById(int32_t levelId) = 0;
    // The level-access records of the game server, sent when a level starts and ends.
    virtual void RecordBeginLevel(int32_t levelId) = 0;
    virtual void RecordEndLevel(int32_t levelId, bool won) = 0;
    // Uploads the progress record when the logged-in social user owns it.
    virtual void SendUserRecordToServer(bool automatic) = 0;
    // The level presentation; null while none exists.
    virtual std::shared_ptr<KQAnimation> GetAnimation() const = 0;
    // The level being played; it stays so after its end until the next start (null before).
    virtual std::shared_ptr<KQLevelRuntime> GetCurrentLevel() const = 0;
    // Each scene makes itself the current one on entry and clears it (null) when it is left.
    virtual void SetCurrentScene(IGameScene* scene) = 0;
    // The A/B keys the game server assigned; null while not made.
    virtual std::shared_ptr<KQABGroupKey> GetABGroupKey() const = 0;
    // The automatic play test, which the dialogs' automatic steps ask.
    virtual std::shared_ptr<KQAutoTest> GetAutoTest() const = 0;
    // End of levels.

    // Level end and purchases (level runtime).
    // The device settings; null while not loaded.
    virtual std::shared_ptr<KQSetting> GetSetting() const = 0;
    // The merchandise rows bought inside a level; null while not loaded.
    virtual std::shared_ptr<KQMerchandiseTable> GetMerchandiseTable() const = 0;
    // End of level end and purchases.

    // Live events (level progression).
    // The weekend-event and balloon-event logics; null while not made.
    virtual std::shared_ptr<KQWeekEventLogic> GetWeekEventLogic() const = 0;
    virtual std::shared_ptr<KQBalloonEventLogic> GetBalloonEventLogic() const = 0;
    // End of live events.

    // Progress synchronisation (sync state machine).
    // Uploads the progress record with a higher version; automatic for the retries the sync
    // state machine starts on its own.
    virtual void SaveUserData(bool automatic) = 0;
    // Reports a received push notification to the game server.
    virtual void trackPn(const std::string& type, const std::string& data) = 0;
    // The progress record was synchronised with the server: the dialogs are told; when the
    // record changed, the running level ends without its result and the world map is entered
    // again at the current level.
    virtual void OnUserDataSynchronized(bool changed) = 0;
    // End of progress synchronisation.

    // Timed features (player data).
    // The server-corrected clock in Unix seconds; TryGetServerTime answers the device clock
    // while the server's offset is not known.
    virtual int64_t GetServerTime() const = 0;
    virtual int64_t TryGetServerTime() const = 0;
    // The reward logic and the avatar-frame store's table; null while not made.
    virtual std::shared_ptr<KQRewardLogic> GetRewardLogic() const { return nullptr; }
    virtual std::shared_ptr<KQEventStoreTable> GetEventStoreTable() const { return nullptr; }
    // End of timed features.

    // What the app's activity asks and tells (any thread).
    // Whether the local database existed before this start.
    virtual bool IsExistingUser() const = 0;
    // The game server's base address, fixed at start-up.
    virtual const std::string& GetServerUrl() const = 0;
    // A newer version is out: queued for the main thread.
    virtual void NewVersionAvaiable(int version, bool forced, const std::string& text) = 0;
    // End of the activity's questions.
};
