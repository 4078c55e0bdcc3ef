/*
 * Sets up the shared profile store with the event versions of the database's query and update
 * functions.
 */
#include "Classes/MatchKernel/Runtime/EventUserDataStore.h"

#include <utility>

#include "Classes/MatchKernel/Runtime/KQDBHandler.h"

EventUserDataStore::EventUserDataStore(std::string userId)
    : KQProfileStore(std::move(userId), &KQDBHandler::EventQueryUserProfileById,
                     &KQDBHandler::EventUpdateUserProfileById) {}
