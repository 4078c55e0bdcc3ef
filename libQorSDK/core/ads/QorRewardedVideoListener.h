#pragma once
// The game's rewarded-video listener, called by the rewarded-video bridge.

class QorRewardedVideoListener {
public:
    virtual ~QorRewardedVideoListener() = default;
    virtual void onRewardedVideoFinished() = 0;
    virtual void onRewardedVideoBegin() = 0;
    virtual void onRewardedVideoEnd() = 0;
};
