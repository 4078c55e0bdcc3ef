#pragma once
// The launch options of the game, made by the game's SDK listener at QorSDKUtil::Init and
// owned by the facade. Empty on the phone; the option readers come with the launch-option
// parser, and only those the game reads so far are declared, with the answers of no options.

class GameOptions {
public:
    virtual ~GameOptions() = default;

    // "is_paid_user" with a non-zero number.
    virtual bool IsPaidUser() const { return false; }
    // The number under "autotest" in automatic test mode, else -1.
    virtual int GetAutoTestType() const { return -1; }
};
