/*
 * Ties the general profile store to the event profile's query and update in the database handler,
 * for one user.
 */
#include "Classes/MatchKernel/EventUserDataStore.h"

#include <utility>

#include "Classes/MatchKernel/KQDBHandler.h"

EventUserDataStore::EventUserDataStore(std::string userId)
    : KQProfileStore(std::move(userId), &KQDBHandler::EventQueryUserProfileById,
                     &KQDBHandler::EventUpdateUserProfileById) {}
