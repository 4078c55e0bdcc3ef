#pragma once
// kq_levelstat's progress on stderr: on a terminal one line rewritten as plays finish,
// otherwise one line per finished level.

#include <chrono>
#include <string>

class LevelStatProgress {
public:
    LevelStatProgress(int levels, int plays);

    // The level's position in the list, from 1.
    void StartLevel(int number, const std::string& name);
    // From any thread, one at a time.
    void PlayDone(int done);
    void EndLevel(double seconds);

private:
    bool m_bTerminal;
    int m_iLevels;
    int m_iPlays;
    int m_iLevel = 0;
    std::string m_strName;
    std::chrono::steady_clock::time_point m_kLastShown;
};
