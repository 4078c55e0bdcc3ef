/*
 * Compares two progress records by version, level and crystals and names the copy to keep,
 * changing neither record.
 */
#include "KQArchiveDecision.h"

#include "Classes/MatchKernel/Runtime/Records/KQArchiveVersion.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"

std::optional<KQGameRuntime::ArchiveType> KQArchiveDecision::AfterLoad(const KQUserData& device,
                                                                       const KQUserData& server) {
    const KQArchiveVersion& deviceVersion = device.GetArchiveVersion();
    const KQArchiveVersion& serverVersion = server.GetArchiveVersion();
    // A zero version is at or below every other, so the checks further down would pick the device
    // each time; level and crystals are compared instead. Device level 1 against server level 40
    // takes the server, 12 against 40 asks the player.
    if (serverVersion.isZero()) {
        if (device.GetCurrentLevel() == server.GetCurrentLevel() &&
            device.GetCrystalCount() == server.GetCrystalCount()) {
            return KQGameRuntime::ARCHIVE_DEVICE;
        }
        if (device.GetCurrentLevel() == 1 && server.GetCurrentLevel() > 1) {
            return KQGameRuntime::ARCHIVE_SERVER;
        }
        return std::nullopt;
    }
    if (deviceVersion >= serverVersion) {
        return KQGameRuntime::ARCHIVE_DEVICE;
    }
    if (deviceVersion < serverVersion) {
        return KQGameRuntime::ARCHIVE_SERVER;
    }
    // Reached when each copy has saves the other lacks, such as {A:3, B:1} against {A:2, B:2}.
    return std::nullopt;
}

bool KQArchiveDecision::TakesGuestCopy(bool userRowIsNew, const KQUserData& user,
                                       const KQUserData& guest) {
    const bool userIsFresh = user.GetCurrentLevel() <= 1 && user.GetArchiveVersion().isZero();
    return userRowIsNew || userIsFresh || guest.GetCurrentLevel() > user.GetCurrentLevel();
}
