#pragma once
// The launch options of the game, made by the game's SDK listener at QorSDKUtil::Init and
// owned by the facade. Empty on the phone; the option readers come with the launch-option
// parser.

class GameOptions {
public:
    virtual ~GameOptions() = default;
};
