#pragma once
// Lenient reads of the progress records' JSON, which comes from stored rows and the game
// server: a missing member, or a value that is not an object, reads as 0, false or empty; a
// member of another kind logs one line and reads the same.

#include <json/value.h>

#include <cstdint>
#include <string>

// Null for a missing member and for a value that is not an object.
const Json::Value& KQUserDataMember(const Json::Value& value, const char* key);
// The integer conversion.
int32_t KQUserDataInt(const Json::Value& value, const char* key);
// The boolean conversion: null false, a non-zero number true.
bool KQUserDataBool(const Json::Value& value, const char* key);
std::string KQUserDataString(const Json::Value& value, const char* key);
// Element of an array by the same conversions; 0 or false past its end or for a non-array.
int32_t KQUserDataElementInt(const Json::Value& array, Json::ArrayIndex index);
bool KQUserDataElementBool(const Json::Value& array, Json::ArrayIndex index);
// A member name that is a whole decimal number in 32 bits; false otherwise.
bool KQUserDataParseId(const std::string& name, int32_t& id);
