#pragma once
// Which copy of the progress record a synchronisation keeps, when the copies themselves
// decide it; otherwise the player is asked.
//
//   if (const auto choice = KQArchiveDecision::AfterLoad(device, server)) {
//       runtime->SelectArchiveResult(*choice);
//   }

#include <optional>

#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"

class KQUserData;

class KQArchiveDecision {
public:
    // After a load found a server copy. A server copy never saved with a version keeps the
    // device copy when both are at the same level with the same crystals, and replaces a
    // device copy still at level 1 by one further on; otherwise the versions decide, the
    // device copy winning ties. Nothing when the player must choose.
    static std::optional<KQGameRuntime::ArchiveType> AfterLoad(const KQUserData& device,
                                                               const KQUserData& server);

    // After a load found no server copy: whether the logged-in user takes over the guest's
    // progress. Only a user with nothing of their own to lose does (a row made at this
    // binding, or a record still fresh), or one the guest is further on than; anyone else
    // keeps the device copy.
    static bool TakesGuestCopy(bool userRowIsNew, const KQUserData& user, const KQUserData& guest);
};
