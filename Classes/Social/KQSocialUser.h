#pragma once
// One user of a social network (the player or a friend), always held by shared pointers.
// Only what the session services call is declared here; the users come with the social
// networks.

#include <string>

class KQSocialUser {
public:
    virtual ~KQSocialUser() = default;
    // The network's user id (Google+ ids carry the prefix "gp").
    virtual std::string GetUserID() const = 0;
};
