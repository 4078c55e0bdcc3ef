#pragma once
// One user of a social network (the player, a friend, or a friend rebuilt from the friends
// cache), always held by shared pointers made with the concrete class.

#include <functional>
#include <string>

namespace engine {
class Texture;
}

class KQSocialUser {
public:
    // The picture, or null when it could not be had.
    using PhotoCompletion = std::function<void(engine::Texture* texture)>;

    virtual ~KQSocialUser() = default;
    // The network's user id (Google+ ids carry the prefix "gp").
    virtual std::string GetUserID() const = 0;
    virtual std::string GetUserName() const = 0;
    virtual std::string GetUserEmail() const { return std::string(); }
    // Asynchronous.
    virtual void FetchPhoto(PhotoCompletion completion) = 0;
    // Whether this friend plays the game.
    virtual bool IsInstalled() const = 0;
    // The picture's address or local file name.
    virtual std::string GetPhotoPath() const = 0;
    virtual bool BlockNotice() const { return false; }
    virtual bool BlockNoticeInGame() const { return false; }
    virtual bool IsSupportedDevice() const { return true; }
};
