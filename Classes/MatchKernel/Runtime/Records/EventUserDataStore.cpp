/*
 * Binds the generic profile store to the handler's read and write methods for the EVENTUSERPROFILE
 * table.
 */
#include "Classes/MatchKernel/Runtime/Records/EventUserDataStore.h"

#include <utility>

#include "Classes/MatchKernel/Runtime/Records/KQDBHandler.h"

EventUserDataStore::EventUserDataStore(std::string userId)
    : KQProfileStore(std::move(userId), &KQDBHandler::EventQueryUserProfileById,
                     &KQDBHandler::EventUpdateUserProfileById) {}
