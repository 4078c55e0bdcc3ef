/*
 * Ties the profile store to the query and update functions of the Runtime folder's KQDBHandler.
 */
#include "Classes/MatchKernel/Runtime/UserDataStore.h"

#include <utility>

#include "Classes/MatchKernel/Runtime/KQDBHandler.h"

UserDataStore::UserDataStore(std::string userId)
    : KQProfileStore(std::move(userId), &KQDBHandler::QueryUserProfileById,
                     &KQDBHandler::UpdateUserProfileById) {}
