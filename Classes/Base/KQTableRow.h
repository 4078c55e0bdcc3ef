#pragma once
// Members of a table row, read leniently as the tables expect: a missing member, or a row
// that is not an object, reads as 0 or the empty text. A member that cannot be converted
// (a text read as an integer, an array read as a text) logs one line and reads the same.

#include <json/value.h>

#include <string>

int KQRowInt(const Json::Value& row, const char* key);
// Numbers and booleans are written as text.
std::string KQRowString(const Json::Value& row, const char* key);
