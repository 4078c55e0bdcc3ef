#pragma once
// kq_levelstat's progress on stderr: on a terminal one line rewritten as plays finish,
// otherwise one line per finished level. Levels are numbered from 1 in the list.

#include <chrono>
#include <string>

class LevelStatProgress {
public:
    LevelStatProgress(int levels, int plays);

    // From any thread, one at a time.
    void PlayDone(int number, const std::string& name, int done);
    void EndLevel(int number, const std::string& name, double seconds);

private:
    bool m_bTerminal;
    int m_iLevels;
    int m_iPlays;
    std::chrono::steady_clock::time_point m_kLastShown;
};
