#pragma once
// A group of users of a network; no network of this build lists any.

class KQSocialBand {
public:
    virtual ~KQSocialBand() = default;
};
