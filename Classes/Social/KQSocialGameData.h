#pragma once
// The friends' game data as the game messages use it; the social data itself comes with
// the online services.

#include <json/value.h>

class KQSocialGameData {
public:
    virtual ~KQSocialGameData() = default;

    // Takes the friends' scores of a game-server reply.
    virtual void onUpdateUserScores(const Json::Value& reply) = 0;
};
