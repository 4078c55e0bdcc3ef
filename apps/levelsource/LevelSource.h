#pragma once
// Level sources: the readable JSON form of a level kept in assets-src/levels/, a small header
// with the board drawn as rows of text. kq_levels writes each as a binary level file of the
// newest version; kq_levelstat plays one directly, through the same bytes.
//
//   std::string error;
//   if (const std::optional<std::string> bytes = LevelFileOfSource(source, error)) ...
//
// A source is an object (required: "gameType", "moves", "weights", "board", and "targets" or
// "boss"):
//   "gameType"      0 normal, 2 boss, 3 obstacle, 5 climber, 6 bonus
//   "mode"          0 moves (default), 1 seconds; "seconds" the time limit
//   "moves"         initial moves
//   "stars"         three progress thresholds (percent of the targets; default 100 150 200)
//   "weights"       {"type": weight} of generated pieces; "angryWeights" the same for angry ones
//   "steps"         {"type": [[begin, end], ...]} steps in which that type is generated
//   "targets"       [{"type", "count", "climber"}]; type 37 with climber true: climbers
//   "boss"          {"hp", "weapons": [types]}: the single target of a boss level
//   "wolf"          true: a wolf comes when the level starts
//   "climbers"      {"weights": {"type": weight}, "numbers": [n, ...], "steps": [[b, e], ...]}
//   "drops"         rows of object types: row i is the i-th object that drops into each column
//   "board"         one row of text per board row, as many rows as squares in a row
// A board square is [floor][object][flags]:
//   floor   "." no square (alone); "#" grass, "&" angry floor, "@" soil, "*" grove,
//           ">" conveyor; none: an ordinary square
//   object  an object type number, 0 a random piece; "_" no object
//   flags   "f" frozen, "c" collectible, "g" generating, "G" climber generator, "a" angry,
//           "C" climber, "U" "R" "D" "L" conveyor direction (default up)

#include <optional>
#include <string>

#include "libQorSDK/core/internal/QorJsonText.h"

class KQLevelData;

// An object with a "board": a level source, not the level file's own JSON form (which has no
// board member).
bool IsLevelSource(const Json::Value& value);

// The bytes of the binary level file the source describes, written by the level record's own
// writer. Nothing, with the reason naming the member ("targets[1] must be an object"), when
// the source is of the wrong shape or breaks a rule.
std::optional<std::string> LevelFileOfSource(const Json::Value& source, std::string& error);

// The level of those bytes, read back as a binary level file is read: the level kq_levels'
// file would load. Nothing, with the reason, as above.
std::optional<KQLevelData> LevelOfSource(const Json::Value& source, std::string& error);
