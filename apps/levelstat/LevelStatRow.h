#pragma once
// One level's line of the kq_levelstat table, and the table's three forms: aligned text for
// people, CSV and JSON for other tools.

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct LevelStatRow {
    std::string level;                    // the level file as given
    int plays = 0;                        // plays run
    std::array<int, 4> stars{};           // plays by stars; [0] counts the failed plays
    int wins = 0;                         // succeeded plays
    std::optional<double> meanMovesUsed;  // moves levels only: mean accepted swaps per play
    double seconds = 0;                   // wall time of the level's plays
    std::string error;                    // why the level could not be played; empty when it was

    // wins / plays, 0 without plays.
    double WinRate() const;
};

// A header and one aligned line per row; a level with an error shows it in place of figures.
void WriteLevelStatTable(std::ostream& out, const std::vector<LevelStatRow>& rows);
// The same table a line at a time, as levels finish: the level column as wide as the longest
// of the names the table will hold.
size_t LevelStatTableWidth(const std::vector<std::string>& levels);
void WriteLevelStatTableHeader(std::ostream& out, size_t width);
void WriteLevelStatTableRow(std::ostream& out, const LevelStatRow& row, size_t width);

// Header "level,plays,stars0,stars1,stars2,stars3,win_rate,mean_moves_used,seconds,error". A
// table that is incomplete ends with a row "(incomplete)" whose error says why.
void WriteLevelStatCsv(std::ostream& out, const std::vector<LevelStatRow>& rows,
                       const std::string& incomplete = "");
// {"seed", "plays", "levels": [{"level", "plays", "stars": [4], "win_rate",
// "mean_moves_used" (null in time levels), "seconds", "error" (only when set)}], and
// "incomplete" (only when set): why the levels after the last row are missing}.
void WriteLevelStatJson(std::ostream& out, uint64_t seed, int plays,
                        const std::vector<LevelStatRow>& rows, const std::string& incomplete = "");
