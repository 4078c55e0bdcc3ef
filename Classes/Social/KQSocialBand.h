#pragma once
// A group of users of a network; no network of this build lists any.

#include <functional>

namespace engine {
class Texture;
}

class KQSocialBand {
public:
    // The picture, or null when it could not be had.
    using PhotoCompletion = std::function<void(engine::Texture* texture)>;

    virtual ~KQSocialBand() = default;
    // Asynchronous.
    virtual void FetchPhoto(PhotoCompletion completion) = 0;
};
