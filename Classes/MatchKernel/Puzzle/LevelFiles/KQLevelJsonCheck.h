#pragma once
// The members of the JSON level form held to their types and ranges before the form is read,
// so that a wrong member is refused by its name instead of leaving a default in its place:
// whole numbers in 32 bits, flags true or false, a game type and a mode the level knows, rows
// and columns of 1 to 8, records of the right shape. A member the form leaves out keeps its
// default, and the form's documented leniencies stay: fewer than three star thresholds (the
// others 0), an odd last step (dropped), drop columns that are no array and drop records that
// are no object (skipped). The climber data is not read from the form and not checked.
//
// The level's own members are listed once, with their rules, in the form's table
// (KQLevelData.cpp); the rules of the members and of the records within them are here.
//
//   KQLevelJsonCheck::Count(form["initMoveCount"], "initMoveCount");
//   // throws KQLevelFileRefusal("initMoveCount must be a whole number from 0, not -1")

#include <json/value.h>

#include <string>

class KQLevelJsonCheck {
public:
    // Each throws KQLevelFileRefusal naming the member by its path
    // ("targets.collectTargets[1].count") and what it must be.
    using Rule = void (*)(const Json::Value& member, const std::string& path);

    static void GameType(const Json::Value& member, const std::string& path);
    static void Mode(const Json::Value& member, const std::string& path);
    // A whole number from 0.
    static void Count(const Json::Value& member, const std::string& path);
    // Rows and columns: 1 to 8.
    static void BoardSide(const Json::Value& member, const std::string& path);
    static void WholeNumber(const Json::Value& member, const std::string& path);
    static void Number(const Json::Value& member, const std::string& path);
    static void Stars(const Json::Value& member, const std::string& path);
    static void Cells(const Json::Value& member, const std::string& path);
    static void Objects(const Json::Value& member, const std::string& path);
    static void Probs(const Json::Value& member, const std::string& path);
    static void Targets(const Json::Value& member, const std::string& path);
    static void DropColumns(const Json::Value& member, const std::string& path);
};
