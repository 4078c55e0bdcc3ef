/*
 * Ties the profile store to the query and update functions of the MatchKernel folder's
 * KQDBHandler.
 */
#include "Classes/MatchKernel/UserDataStore.h"

#include <utility>

#include "Classes/MatchKernel/KQDBHandler.h"

UserDataStore::UserDataStore(std::string userId)
    : KQProfileStore(std::move(userId), &KQDBHandler::QueryUserProfileById,
                     &KQDBHandler::UpdateUserProfileById) {}
