#pragma once
// JSON files through the engine's file utilities.

#include <json/value.h>

#include <string>

// Writes the value's styled text to the resolved path ("wb"); false, with a log line, when
// the file cannot be opened or written whole.
bool WriteJsonToFile(const char* path, const Json::Value& value);
// The parsed file; a null value when it is missing or does not parse.
Json::Value ReadJsonFromFile(const char* path);

bool IsFileExist(const std::string& path);
std::string GetWritablePath();
