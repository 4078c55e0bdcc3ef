/*
 * Keeps the player's progress in step between the device's database and the server, and settles
 * which copy wins when they differ. LoadUserData fetches the server copy and SaveUserData uploads
 * the record; either can leave a server copy in m_pServerUserData while the selection layer is
 * shown. SelectArchiveResult applies the choice, then uploads the result, and the reward waits for
 * DoDelayActionOfSelectArchiveResult. The begin, fail and succeed steps drive the indicator and
 * report to KQSyncUserDataManager, where the automatic flag marks its retries.
 */
#include <memory>
#include <string>

#include "Classes/Base/KQVersionConfig.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/GameRuntime/KQSyncUserDataManager.h"
#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQSpecialOfferManager.h"
#include "Classes/MatchKernel/Runtime/Levels/KQIntroManager.h"
#include "Classes/MatchKernel/Runtime/Ports/IGameScene.h"
#include "Classes/MatchKernel/Runtime/Ports/ISyncUserDataLayer.h"
#include "Classes/MatchKernel/Runtime/Ports/KQViewManager.h"
#include "Classes/MatchKernel/Runtime/Ports/KQWorldMapLayerBase.h"
#include "Classes/MatchKernel/Runtime/Records/KQArchiveDecision.h"
#include "Classes/MatchKernel/Runtime/Records/KQArchiveVersion.h"
#include "Classes/MatchKernel/Runtime/Records/KQDBDefaultRecords.h"
#include "Classes/MatchKernel/Runtime/Records/KQDBHandler.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/MatchKernel/Runtime/Session/KQRecordPnInformationManager.h"
#include "Classes/Network/KQGameNetwork.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialUser.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// The social login reward; Google+ ids begin with "gp".
constexpr int32_t kSocialLoginReward = 16;
constexpr int32_t kGooglePlusLoginReward = 1016;

// Records the origin first, since the state that handles the request answers whatever origin is
// recorded at that moment.
void RequestSync(KQSyncUserDataManager::FromWhere origin) {
    KQSyncUserDataManager* sync = KQSyncUserDataManager::getInstance();
    sync->setFromWhereAndCriticalDataSynchronized(origin);
    sync->request();
}

// The guest's record as stored; a fresh record when the guest has no readable row.
std::shared_ptr<KQUserData> StoredGuestRecord(const std::string& text) {
    std::shared_ptr<KQUserData> guest = KQUserData::Create();
    Json::Value value;
    if (!ParseJsonText(text, value, false) || !guest->InitWithExistJson(nullptr, value)) {
        QorLog(2, "LoadUserDataCallback: the guest's record is not readable; taken as fresh");
    }
    return guest;
}

}  // namespace

bool KQGameRuntimeImpl::IsLevelBeingPlayed() const {
    return m_pLevelRuntime && m_pLevelRuntime->GetInGame();
}

void KQGameRuntimeImpl::SyncUserDataBegin(bool automatic) {
    const std::shared_ptr<KQAnimation> animation = GetAnimation();
    // With no animation or no layer only the drawing is skipped; the request to the retry machine
    // below still goes out.
    if (ISyncUserDataLayer* indicator = animation ? animation->GetSyncUserDataLayer() : nullptr) {
        // A retry, or a sync during a level, does not make the indicator visible, so play is not
        // disturbed. The animation is started in either case.
        if (!automatic && !IsLevelBeingPlayed()) {
            indicator->setVisible(true);
        }
        indicator->playSyncAnimation();
    }
    // A retry is not announced as a start: a new sync ends the retry schedule, and the retry is
    // part of that schedule.
    if (!automatic) {
        RequestSync(KQSyncUserDataManager::SyncUserDataStart);
    }
}

void KQGameRuntimeImpl::DoWhenSyncUserDataFail(bool automatic) {
    const std::shared_ptr<KQAnimation> animation = GetAnimation();
    if (ISyncUserDataLayer* indicator = animation ? animation->GetSyncUserDataLayer() : nullptr) {
        indicator->playSyncFailureAnimation();
    }
    // The two origins lead to different waits: a failed retry lengthens the current one, while the
    // failure of any other sync starts the schedule with the indicator's display time.
    RequestSync(automatic ? KQSyncUserDataManager::SyncUserDataFail
                          : KQSyncUserDataManager::SyncUserDataAnimationFailure);
}

void KQGameRuntimeImpl::DoWhenSyncUserDataSucceed(bool automatic) {
    const std::shared_ptr<KQAnimation> animation = GetAnimation();
    if (ISyncUserDataLayer* indicator = animation ? animation->GetSyncUserDataLayer() : nullptr) {
        indicator->playSyncSuccessAnimation();
    }
    // Only a retry has a schedule to end here; any other sync already reported itself in
    // SyncUserDataBegin.
    if (automatic) {
        RequestSync(KQSyncUserDataManager::SyncUserDataSucceed);
    }
}

void KQGameRuntimeImpl::LoadUserData(bool automatic) {
    const std::string userId = m_pUserData->GetSocialUserId();
    // Without a social user id there is no copy to ask for. Leaving before SyncUserDataBegin keeps
    // the indicator and the retry machine untouched, as no answer would come to finish them.
    if (userId.empty()) {
        return;
    }
    SyncUserDataBegin(automatic);
    Json::Value payload(Json::objectValue);
    payload["user_facebook_id"] = userId;
    // The id is captured by value, so that the callback can compare the user who was asked for
    // with the one who owns the record when the answer arrives.
    KQGameNetwork::GetUserData(payload, [this, userId](bool ok, const Json::Value& reply) {
        LoadUserDataCallback(ok, userId, reply);
    });
}

// Turns user_data, a JSON text inside the JSON reply, into a separate record, or logs the check
// that failed and returns null. The checks run from the outside in: string, readable text, object,
// member types, owner. The record in use is not touched, so a caller can give up on null with
// nothing to undo.
std::shared_ptr<KQUserData> KQGameRuntimeImpl::ReadServerCopy(const char* operation,
                                                              const Json::Value& reply,
                                                              const std::string& userId) const {
    // The reply must be an object here. LoadUserDataCallback tests that outright, and
    // SaveUserDataCallback arrives only after finding a bool is_conflict, which it looks up in an
    // object alone.
    const Json::Value& text = reply["user_data"];
    if (!text.isString()) {
        QorLog(2, "%s: response[\"%s\"] is not the string type.", operation, "user_data");
        return nullptr;
    }
    Json::Value value;
    if (!ParseJsonText(text.asString(), value, false)) {
        QorLog(2, "%s: response[\"%s\"] can not be used to be parsed to a json value.", operation,
               "user_data");
        return nullptr;
    }
    if (!value.isObject()) {
        QorLog(2, "%s: response[\"%s\"] is not a record", operation, "user_data");
        return nullptr;
    }
    // The member types are checked before the owner is read and before the record is filled from
    // the value.
    if (const char* member = KQUserData::FindMistypedMember(value)) {
        QorLog(2, "%s: response[\"%s\"] has a member %s of the wrong type", operation, "user_data",
               member);
        return nullptr;
    }
    // The copy replaces the row of its own user id: it must be the one asked for.
    if (value["SocialUserId"].asString() != userId) {
        QorLog(2, "%s: the server copy belongs to another user", operation);
        return nullptr;
    }
    std::shared_ptr<KQUserData> copy = KQUserData::Create();
    copy->InitWithExistJson(nullptr, value);
    return copy;
}

// Settles the answer to a load. Without a server copy the choice is between the guest's progress
// and the record's own. With one, KQArchiveDecision either decides at once or leaves the copy held
// for the selection layer.
void KQGameRuntimeImpl::LoadUserDataCallback(bool ok, const std::string& userId,
                                             const Json::Value& reply) {
    // Each refusal below goes through here, so that the indicator started in LoadUserData ends in
    // its failure animation and is not left running.
    const auto fail = [this, &reply] {
        QorLog(2, "LoadUserDataCallback: load user data failed. Response: %s",
               StyledJsonText(reply).c_str());
        DoWhenSyncUserDataFail(false);
    };
    if (!ok || !reply.isObject()) {
        fail();
        return;
    }
    QorLog("LoadUserDataCallback: Response: \n%s\n", StyledJsonText(reply).c_str());
    if (!reply["is_exist"].isBool()) {
        QorLog(2, "LoadUserDataCallback: response[\"%s\"] is not the bool type.", "is_exist");
        fail();
        return;
    }
    // An answer for a user who is no longer the record's must not touch the record.
    if (userId != m_pUserData->GetSocialUserId()) {
        QorLog(2, "LoadUserDataCallback: different user");
        fail();
        return;
    }
    if (!reply["is_exist"].asBool()) {
        KQDBHandler* database = KQDBHandler::GetInstance();
        std::string guestText = database->QueryUserProfileById("");
        const std::shared_ptr<KQUserData> guest = StoredGuestRecord(
            guestText.empty() ? KQDBDefaultRecords::FreshUserDataText() : guestText);
        const bool takeGuest =
            KQArchiveDecision::TakesGuestCopy(m_bUserRowIsNew, *m_pUserData, *guest);
        if (!takeGuest) {
            QorLog("LoadUserDataCallback: no server copy; the user's own progress is kept");
        }
        // Both outcomes go this way because SelectArchiveResult also uploads: ARCHIVE_DEVICE
        // replaces nothing on the device, yet still sends the server the copy it lacked.
        SelectArchiveResult(takeGuest ? ARCHIVE_GUEST : ARCHIVE_DEVICE);
        DoWhenSyncUserDataSucceed(false);
        return;
    }
    if (!reply["uuid"].isString()) {
        QorLog(2, "LoadUserDataCallback: response[\"%s\"] is not the string type.", "uuid");
        fail();
        return;
    }
    std::shared_ptr<KQUserData> serverCopy = ReadServerCopy("LoadUserDataCallback", reply, userId);
    if (!serverCopy) {
        fail();
        return;
    }
    DoWhenSyncUserDataSucceed(false);
    // Held in the member before deciding, because SelectArchiveResult takes the server copy from
    // there.
    m_pServerUserData = std::move(serverCopy);
    if (const auto choice = KQArchiveDecision::AfterLoad(*m_pUserData, *m_pServerUserData)) {
        SelectArchiveResult(*choice);
        // SelectArchiveResult releases the copy when it runs to its end, but not when it returns
        // early on a database failure; this covers that case.
        m_pServerUserData.reset();
        return;
    }
    // Outside the game scene no layer is shown, and the copy simply stays held.
    if (m_pViewManager && m_pCurrentScene && m_pCurrentScene->isGameScene()) {
        m_pViewManager->ShowArchiveSelectLayer();
    }
}

void KQGameRuntimeImpl::SaveUserData(bool automatic) {
    // Counted up before the record is handed over, so that each upload, an automatic one included,
    // carries a version of its own.
    m_pUserData->GetArchiveVersion()++;
    SyncUserDataBegin(automatic);
    const std::string userId = m_pUserData->GetSocialUserId();
    KQGameNetwork::SaveUserData(userId, m_pSetting->GetDeviceUniqueId(), *m_pUserData,
                                [this, automatic, userId](bool ok, const Json::Value& reply) {
                                    QorLog("Save userdata to server : %s",
                                           ok ? "succeed" : "failed");
                                    // The indicator and the retry machine are settled before the
                                    // user is compared: the upload has ended either way, even if
                                    // the account changed meanwhile.
                                    if (ok) {
                                        DoWhenSyncUserDataSucceed(automatic);
                                    } else {
                                        DoWhenSyncUserDataFail(automatic);
                                    }
                                    // A conflict for a user who is no longer the record's is not
                                    // theirs to settle.
                                    if (userId != m_pUserData->GetSocialUserId()) {
                                        QorLog(2, "SaveUserDataCallback: different user");
                                        return;
                                    }
                                    SaveUserDataCallback(ok, reply);
                                });
}

// Looks only for a conflict. When the server reports one, its copy comes in the same reply; it is
// held for SelectArchiveResult and the selection layer is shown. Without a conflict there is
// nothing more to do.
void KQGameRuntimeImpl::SaveUserDataCallback(bool ok, const Json::Value& reply) {
    if (!ok) {
        return;
    }
    QorLog("SaveUserDataCallback: Response: \n%s\n", StyledJsonText(reply).c_str());
    // The conditional yields a temporary, whose life the const reference extends. A reply that is
    // not an object gives a null value, which fails the bool test below.
    const Json::Value& conflict = reply.isObject() ? reply["is_conflict"] : Json::Value();
    if (!conflict.isBool()) {
        QorLog(2, "SaveUserDataCallback: response[\"%s\"] is not the bool type.", "is_conflict");
        return;
    }
    if (!conflict.asBool()) {
        return;
    }
    std::shared_ptr<KQUserData> serverCopy =
        ReadServerCopy("SaveUserDataCallback", reply, m_pUserData->GetSocialUserId());
    if (!serverCopy) {
        return;
    }
    m_pServerUserData = std::move(serverCopy);
    if (m_pViewManager) {
        m_pViewManager->ShowArchiveSelectLayer();
    }
}

// Writes the chosen copy to the user's row and rebuilds m_pUserData from that row, so that the
// database and the record in memory agree; ARCHIVE_DEVICE leaves both alone. The common part then
// merges versions, marks the decision, notifies the views and uploads. An early return skips all
// of that and keeps any held server copy.
void KQGameRuntimeImpl::SelectArchiveResult(ArchiveType choice) {
    KQDBHandler* database = KQDBHandler::GetInstance();
    bool levelChanged = false;
    if (choice == ARCHIVE_GUEST) {
        // Read before InitUserDataByUserId replaces the progress; afterwards the new level would
        // be compared with itself.
        const int32_t levelBefore = m_pUserData->GetCurrentLevel();
        const std::string userId = m_pUserData->GetSocialUserId();
        if (!database->UpdateUserProfileById(userId, database->QueryUserProfileById(""))) {
            QorLog(2, "SelectArchiveResult: copying the guest's progress failed.");
        }
        if (!InitUserDataByUserId(userId)) {
            QorLog(2, "SelectArchiveResult: initializing the user data by Guest failed.");
            return;
        }
        levelChanged = m_pUserData->GetCurrentLevel() != levelBefore;
    } else if (choice == ARCHIVE_SERVER) {
        if (!m_pServerUserData) {
            QorLog(2, "SelectArchiveResult: no server copy is held");
            return;
        }
        const int32_t deviceLevel = m_pUserData->GetCurrentLevel();
        const std::string userId = m_pServerUserData->GetSocialUserId();
        if (!database->UpdateUserProfileById(userId, StyledJsonText(m_pServerUserData->toJSON()))) {
            QorLog(2, "SelectArchiveResult: updating the user profile by the user id is failed.");
            return;
        }
        if (!InitUserDataByUserId(userId)) {
            QorLog(2, "SelectArchiveResult: initializing the user data by the user id is failed.");
            return;
        }
        levelChanged = m_pServerUserData->GetCurrentLevel() != deviceLevel;
    }
    // Merged after the reload, which would otherwise replace the result, and before the upload at
    // the end, which has to carry it. This applies to ARCHIVE_DEVICE as well: turning the server
    // copy down still takes in its version.
    if (m_pServerUserData) {
        m_pUserData->GetArchiveVersion().merge(m_pServerUserData->GetArchiveVersion());
        m_pServerUserData.reset();
    }
    // Leaves the reward and the social dialogs to DoDelayActionOfSelectArchiveResult, which uses
    // up this flag.
    m_bArchiveDecisionPending = true;
    if (KQVersionConfig::Config().m_bSpecialOfferEnabled) {
        m_pSpecialOfferManager->setInitialState();
    }
    if (choice != ARCHIVE_DEVICE) {
        // The running animation and introduction belong to the level just replaced, so they are
        // stopped before OnUserDataSynchronized moves to the world map.
        if (levelChanged) {
            if (KQVersionConfig::Config().m_bPushNotificationEnabled) {
                KQRecordPnInformationManager::getInstance()->setPnUserValueCurrentLevel(true);
            }
            if (const std::shared_ptr<KQAnimation> animation = GetAnimation()) {
                animation->setState(KQ_ANIM_STATE_NONE);
            }
            if (m_pIntroManager) {
                m_pIntroManager->CancelIntroduction();
            }
        }
        OnUserDataSynchronized(levelChanged);
    }
    // Whichever copy won is uploaded, so a settled load ends in a save. The answer to that save
    // can report a conflict again and lead back here through the selection layer.
    SaveUserData(false);
}

// A level in play is ended before the world map is entered, since it belongs to the replaced
// progress. With the level unchanged the player stays where they are, and only the listeners and
// avatars are refreshed.
void KQGameRuntimeImpl::OnUserDataSynchronized(bool changed) {
    if (m_pViewManager) {
        m_pViewManager->DispatchOnUserDataSynchronized();
    }
    if (changed) {
        if (IsLevelBeingPlayed()) {
            EndCurrentLevel(false);
        }
        if (m_pViewManager) {
            m_pViewManager->EnterWorldMap(m_pUserData->GetCurrentLevel(), false, false);
        }
    }
    if (m_pWorldMapLayer) {
        m_pWorldMapLayer->UpdateAvatars();
    }
}

// Returns whether a decision was waiting. The flag is cleared before the work, so one decision
// queues at most one reward however often this is called.
bool KQGameRuntimeImpl::DoDelayActionOfSelectArchiveResult() {
    if (!m_bArchiveDecisionPending) {
        return false;
    }
    m_bArchiveDecisionPending = false;
    QorLog("Before reward\r\n");
    // An id such as "gp123" gets 1016, and "123" gets 16.
    const int32_t rewardId = m_pUserData->GetSocialUserId().starts_with("gp")
                                 ? kGooglePlusLoginReward
                                 : kSocialLoginReward;
    if (m_pViewManager) {
        // The view manager keeps the callback: a strong capture would keep it alive.
        m_pViewManager->AddDelayCallback(
            [view = std::weak_ptr<KQViewManager>(m_pViewManager), rewardId] {
                if (const std::shared_ptr<KQViewManager> manager = view.lock()) {
                    manager->ExecuteAndShowReward(rewardId);
                }
            });
    }
    QorLog("End reward\r\n");
    // These dialogs are passed over, not postponed, when the condition fails: the flag is already
    // cleared, so a later call returns at the top.
    if (m_pViewManager && !IsLevelBeingPlayed() &&
        (!m_pIntroManager || !m_pIntroManager->HasEnterWorldMap())) {
        m_pViewManager->ShowDialogsRelatedToSocialNetwork();
    }
    return true;
}

// Uploads only while the signed-in user is the owner of the record; otherwise progress would be
// sent for an account that is not the current one. The parameter is ignored, so the upload counts
// as a sync that is not a retry.
void KQGameRuntimeImpl::SendUserRecordToServer(bool /*automatic*/) {
    if (!m_pSocialManager || m_pSocialManager->GetLoginState() != 1) {
        return;
    }
    const std::shared_ptr<KQSocialUser> user = m_pSocialManager->GetCurrentUser();
    const std::string recordId = m_pUserData->GetSocialUserId();
    if (!user || user->GetUserID() != recordId) {
        QorLog(2, "Send user record to server failed, invalid user or invalid user id: %s",
               recordId.c_str());
        return;
    }
    SaveUserData(false);
}

void KQGameRuntimeImpl::PopUpSyncUserDataDialog() {
    // The translated text holds one "%s"; it is replaced, not used as a format.
    std::string text =
        STR("A new progress of this account is found on server. The game will update to level "
            "%s.");
    const std::string levelName = GetLevelShowNameByLevelId(m_pUserData->GetCurrentLevel());
    const std::string::size_type at = text.find("%s");
    // Replaces the two characters of "%s": with the level name "12" the text ends in "level 12." A
    // translation without the placeholder is shown as it is.
    if (at != std::string::npos) {
        text.replace(at, 2, levelName);
    }
    KQPlatformUtil::HandleAccountSync(STR("Sync account"), text);
}
