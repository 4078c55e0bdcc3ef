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

std::string MovesText(const LevelStatRow& row, const char* none) {
    return row.meanMovesUsed ? Fixed(*row.meanMovesUsed, 1) : none;
}

// A CSV field, quoted when it holds a separator, a quote or a line break.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\n\r") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

}  // namespace

double LevelStatRow::WinRate() const {
    return plays > 0 ? static_cast<double>(wins) / plays : 0.0;
}

void WriteLevelStatTable(std::ostream& out, const std::vector<LevelStatRow>& rows) {
    size_t width = 5;
    for (const LevelStatRow& row : rows) {
        width = std::max(width, row.level.size());
    }
    char line[256];
    std::snprintf(line, sizeof line, "%-*s %6s %6s %6s %6s %6s %7s %6s %8s\n",
                  static_cast<int>(width), "level", "plays", "0*", "1*", "2*", "3*", "win%",
                  "moves", "seconds");
    out << line;
    for (const LevelStatRow& row : rows) {
        if (!row.error.empty()) {
            out << row.level << std::string(width - row.level.size(), ' ')
                << " error: " << row.error << "\n";
            continue;
        }
        std::snprintf(line, sizeof line, "%-*s %6d %6d %6d %6d %6d %6.1f%% %6s %8.2f\n",
                      static_cast<int>(width), row.level.c_str(), row.plays, row.stars[0],
                      row.stars[1], row.stars[2], row.stars[3], row.WinRate() * 100,
                      MovesText(row, "-").c_str(), row.seconds);
        out << line;
    }
}

void WriteLevelStatCsv(std::ostream& out, const std::vector<LevelStatRow>& rows) {
    out << "level,plays,stars0,stars1,stars2,stars3,win_rate,mean_moves_used,seconds,error\n";
    for (const LevelStatRow& row : rows) {
        out << CsvField(row.level) << ',' << row.plays;
        for (int count : row.stars) {
            out << ',' << count;
        }
        out << ',' << Fixed(row.WinRate(), 4) << ',' << MovesText(row, "") << ','
            << Fixed(row.seconds, 3) << ',' << CsvField(row.error) << "\n";
    }
}

void WriteLevelStatJson(std::ostream& out, uint64_t seed, int plays,
                        const std::vector<LevelStatRow>& rows) {
    Json::Value root(Json::objectValue);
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
        level["mean_moves_used"] =
            row.meanMovesUsed ? Json::Value(*row.meanMovesUsed) : Json::Value(Json::nullValue);
        level["seconds"] = row.seconds;
        if (!row.error.empty()) {
            level["error"] = row.error;
        }
        root["levels"].append(level);
    }
    out << StyledJsonText(root);
}
