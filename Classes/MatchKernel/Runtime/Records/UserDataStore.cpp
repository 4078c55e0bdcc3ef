/*
 * Binds the general profile store to the database calls that query and update a user's profile by
 * id.
 */
#include "Classes/MatchKernel/Runtime/Records/UserDataStore.h"

#include <utility>

#include "Classes/MatchKernel/Runtime/Records/KQDBHandler.h"

UserDataStore::UserDataStore(std::string userId)
    : KQProfileStore(std::move(userId), &KQDBHandler::QueryUserProfileById,
                     &KQDBHandler::UpdateUserProfileById) {}
