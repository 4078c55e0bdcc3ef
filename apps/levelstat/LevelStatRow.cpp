/*
 * Formats finished result rows as an aligned text table, as CSV and as JSON, each written to a
 * stream the caller supplies. The table's header and rows are separate functions, so rows can be
 * printed one by one once the width is known; WriteLevelStatTable does it in one go for a full
 * list. CSV and JSON take the whole list and mark a stopped run with the incomplete text when it
 * is not empty.
 */
#include "apps/levelstat/LevelStatRow.h"

#include <algorithm>
#include <cstdio>

#include "libQorSDK/core/internal/QorJsonText.h"

namespace {

// The value with the number of decimals.
std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The caller chooses the text for a missing mean: "-" in the table, an empty field in CSV.
std::string MovesText(const LevelStatRow& row, const char* none) {
    return row.meanMovesUsed ? Fixed(*row.meanMovesUsed, 1) : none;
}

// A CSV field, quoted when it holds a separator, a quote or a line break.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\n\r") == std::string::npos) {
        return text;
    }
    // Quotes inside are doubled, so a"b becomes "a""b".
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

}  // namespace

double LevelStatRow::WinRate() const {
    // The cast keeps the division from dropping the fraction: 1 win in 4 plays is 0.25. No plays
    // gives 0 instead of a division by zero.
    return plays > 0 ? static_cast<double>(wins) / plays : 0.0;
}

size_t LevelStatTableWidth(const std::vector<std::string>& levels) {
    // Starts at the length of the heading "level", so short names do not push it out of line.
    size_t width = 5;
    for (const std::string& level : levels) {
        width = std::max(width, level.size());
    }
    return width;
}

void WriteLevelStatTableHeader(std::ostream& out, size_t width) {
    char line[256];
    std::snprintf(line, sizeof line, "%-*s %6s %6s %6s %6s %6s %7s %6s %8s\n",
                  static_cast<int>(width), "level", "plays", "0*", "1*", "2*", "3*", "win%",
                  "moves", "seconds");
    out << line;
}

void WriteLevelStatTableRow(std::ostream& out, const LevelStatRow& row, size_t width) {
    // The min keeps the unsigned subtraction from wrapping: a name of 8 with a width of 5 gets no
    // padding.
    const std::string padding(width - std::min(width, row.level.size()), ' ');
    if (!row.error.empty()) {
        out << row.level << padding << " error: " << row.error << "\n";
        return;
    }
    char figures[256];
    // The field widths match those of the header; the win rate's 6 places and its percent sign
    // fill the 7 of "win%".
    std::snprintf(figures, sizeof figures, " %6d %6d %6d %6d %6d %6.1f%% %6s %8.2f\n", row.plays,
                  row.stars[0], row.stars[1], row.stars[2], row.stars[3], row.WinRate() * 100,
                  MovesText(row, "-").c_str(), row.seconds);
    out << row.level << padding << figures;
}

void WriteLevelStatTable(std::ostream& out, const std::vector<LevelStatRow>& rows) {
    std::vector<std::string> levels;
    for (const LevelStatRow& row : rows) {
        levels.push_back(row.level);
    }
    const size_t width = LevelStatTableWidth(levels);
    WriteLevelStatTableHeader(out, width);
    for (const LevelStatRow& row : rows) {
        WriteLevelStatTableRow(out, row, width);
    }
}

void WriteLevelStatCsv(std::ostream& out, const std::vector<LevelStatRow>& rows,
                       const std::string& incomplete) {
    out << "level,plays,stars0,stars1,stars2,stars3,win_rate,mean_moves_used,seconds,error\n";
    for (const LevelStatRow& row : rows) {
        out << CsvField(row.level) << ',' << row.plays;
        for (int count : row.stars) {
            out << ',' << count;
        }
        out << ',' << Fixed(row.WinRate(), 4) << ',' << MovesText(row, "") << ','
            << Fixed(row.seconds, 3) << ',' << CsvField(row.error) << "\n";
    }
    if (!incomplete.empty()) {
        // Has the same ten fields as the heading, with the mean left empty, so a reader of the
        // file still finds the reason in the error column.
        out << "(incomplete),0,0,0,0,0,0.0000,,0.000," << CsvField(incomplete) << "\n";
    }
}

void WriteLevelStatJson(std::ostream& out, uint64_t seed, int plays,
                        const std::vector<LevelStatRow>& rows, const std::string& incomplete) {
    Json::Value root(Json::objectValue);
    // The 64-bit type keeps large seeds exact, so a run can be repeated from the file.
    root["seed"] = Json::UInt64(seed);
    root["plays"] = plays;
    root["levels"] = Json::Value(Json::arrayValue);
    for (const LevelStatRow& row : rows) {
        Json::Value level;
        level["level"] = row.level;
        level["plays"] = row.plays;
        level["stars"] = Json::Value(Json::arrayValue);
        for (int count : row.stars) {
            level["stars"].append(count);
        }
        level["win_rate"] = row.WinRate();
        // The key is present in every level, as null without a mean, whereas "error" appears only
        // when there is one.
        level["mean_moves_used"] =
            row.meanMovesUsed ? Json::Value(*row.meanMovesUsed) : Json::Value(Json::nullValue);
        level["seconds"] = row.seconds;
        if (!row.error.empty()) {
            level["error"] = row.error;
        }
        root["levels"].append(level);
    }
    if (!incomplete.empty()) {
        root["incomplete"] = incomplete;
    }
    out << StyledJsonText(root);
}
