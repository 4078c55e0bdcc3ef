#pragma once
// Friends' scores from a game-server reply, handed to the friends' game data once a user is
// bound (nothing while that data does not exist).

#include <json/value.h>

#include "Classes/MatchKernel/Runtime/Core/KQMessageUserShouldInited.h"

class KQUpdateSocialUserScores : public KQMessageUserShouldInited {
public:
    explicit KQUpdateSocialUserScores(Json::Value reply);
    void Handle() override;

private:
    Json::Value m_kReply;
};
