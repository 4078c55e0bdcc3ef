#pragma once
// The friends' game data as the game messages, the level runtime and the social managers
// use it: each friend's current level, level scores and avatar frame as the game server
// reports them on "user/query". The runtime keeps one.

#include <json/value.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class KQUserData;
class KQUserDataBase;

class KQSocialGameData {
public:
    virtual ~KQSocialGameData() = default;

    // Binds the friends' data to the social id (empty = guest) and the progress record.
    virtual void Init(const std::string& socialUserId, std::shared_ptr<KQUserData> userData) = 0;
    // The user logged out of the social network.
    virtual void onGameLogout() = 0;

    // Takes the friends' scores of a game-server reply.
    virtual void onUpdateUserScores(const Json::Value& reply) = 0;
    // Every "user/query" reply: the friends' scores when ok, else an empty list, so that
    // listeners hear of each reply.
    virtual void FetchFacebookUserScores(bool ok, const Json::Value& reply) = 0;
    // Refreshes the player's own score record (id, current level, level scores) from the
    // progress record.
    virtual void UpdatePlayerFBScore(const std::shared_ptr<KQUserDataBase>& userData) = 0;
    // The avatar frame the friend wears, -1 when not known.
    virtual int32_t GetFriendAvatarFrame(const std::string& socialId) const = 0;
    // The friends with a record.
    virtual int32_t GetFriendCount() const = 0;
    // One more listener of every refresh of the friends' scores, after those connected
    // earlier; it stays connected while the data lives.
    virtual void SetOnUserScoreUpdated(std::function<void(KQSocialGameData&)> callback) = 0;
};
