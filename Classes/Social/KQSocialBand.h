#pragma once
// A group of users of a network; no network of this build lists any.

#include <functional>
#include <string>

namespace engine {
class Texture;
}

class KQSocialBand {
public:
    // The picture, or null when it could not be had.
    using PhotoCompletion = std::function<void(engine::Texture* texture)>;

    virtual ~KQSocialBand() = default;
    // The network's id of the group, which posts name, and its shown name.
    virtual std::string GetBandID() const = 0;
    virtual std::string GetBandName() const = 0;
    // Asynchronous.
    virtual void FetchPhoto(PhotoCompletion completion) = 0;
};
