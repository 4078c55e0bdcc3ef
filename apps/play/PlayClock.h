#pragma once
// The game's clock while kq_play plays: the clock in use read once at the start, then moved
// on by 1/60 s for each frame played, so that what the game shows of time (a heart's refill
// countdown, ...) follows the frames alone, never how fast they run (headless, in a window,
// or in a slower build). While it lives it is the clock in use (KQClock::Get); it puts the
// previous one back when it goes.

#include <cstdint>

#include "Classes/Base/KQClock.h"

class PlayClock : public KQClock {
public:
    static constexpr int64_t kFramesPerSecond = 60;

    PlayClock();
    ~PlayClock() override;
    PlayClock(const PlayClock&) = delete;
    PlayClock& operator=(const PlayClock&) = delete;

    int64_t WallSeconds() const override { return m_iStartWall + Elapsed(); }
    int64_t BootSeconds() const override { return m_iStartBoot + Elapsed(); }
    int32_t LocalOffsetSeconds() const override { return m_iLocalOffset; }

    // One frame of 1 / kFramesPerSecond played.
    void Frame() { ++m_iFrames; }

private:
    int64_t Elapsed() const { return m_iFrames / kFramesPerSecond; }

    int64_t m_iStartWall;
    int64_t m_iStartBoot;
    int32_t m_iLocalOffset;
    int64_t m_iFrames = 0;
    const KQClock* m_pPrevious;
};
