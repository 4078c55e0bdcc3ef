/*
 * Reports progress on stderr in one of two ways, chosen once at construction by whether stderr is
 * a terminal.
 */
#include "apps/levelstat/LevelStatProgress.h"

#include <unistd.h>

#include <cstdio>

LevelStatProgress::LevelStatProgress(int levels, int plays)
    : m_bTerminal(isatty(STDERR_FILENO) == 1), m_iLevels(levels), m_iPlays(plays) {}

void LevelStatProgress::PlayDone(int number, const std::string& name, int done) {
    if (!m_bTerminal) {
        return;
    }
    // A terminal redrawn at most 20 times a second, and at a level's last play.
    const auto now = std::chrono::steady_clock::now();
    if (done != m_iPlays && now - m_kLastShown < std::chrono::milliseconds(50)) {
        return;
    }
    m_kLastShown = now;
    // The carriage return and the erase sequence clear the old line first, so a shorter text
    // leaves no remains of a longer one.
    std::fprintf(stderr, "\r\033[K[%d/%d] %s  %d/%d plays", number, m_iLevels, name.c_str(), done,
                 m_iPlays);
    std::fflush(stderr);
}

void LevelStatProgress::EndLevel(int number, const std::string& name, double seconds) {
    if (m_bTerminal) {
        // Leaves an empty line for whatever is printed next.
        std::fprintf(stderr, "\r\033[K");
        std::fflush(stderr);
        return;
    }
    std::fprintf(stderr, "[%d/%d] %s: %d plays in %.2f s\n", number, m_iLevels, name.c_str(),
                 m_iPlays, seconds);
}
