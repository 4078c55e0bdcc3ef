#pragma once
// A defect of a row in one of the game's own tables. The game stops on it (the tables ship
// with it, so a defect is the build's fault); the tools that build the tables refuse the row
// with the plain reason, so that no such table ships.
//
//   if (const std::optional<KQRowDefect> defect = CheckRow(row)) {
//       defect->Abort(QOR_CONTEXT());
//   }

#include <string>
#include <utility>
#include <vector>

class Assert;

struct KQRowDefect {
    // The game's fatal message ("Table is wrong!").
    std::string message;
    // For the tools: what is wrong with which member.
    std::string reason;
    // The values the fatal output names, in order.
    std::vector<std::pair<const char*, long long>> values;

    // Names the values at the caller's position and stops with the message.
    [[noreturn]] void Abort(Assert& context) const;
};
