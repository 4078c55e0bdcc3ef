#pragma once
// The two JSON text forms the system stores and compares: the JSON library's styled text
// (indented, one member per line, ending with a newline) and its reader.

#include <json/json.h>

#include <string>

// Styled text of the value; stored records are compared by these exact bytes.
std::string StyledJsonText(const Json::Value& value);

// Single-line text of the value, for JSON kept inside another record; comments are dropped.
std::string CompactJsonText(const Json::Value& value);
// The same text with one line feed at the end: the form of the servers' payloads and of the
// social records that go with them. Readers take either form (the line feed is whitespace).
std::string CompactJsonLine(const Json::Value& value);

// Parses the bytes into out; false, out untouched, when they do not parse or nest deeper than
// the reader's limit of about a thousand arrays and objects.
bool ParseJsonText(const char* begin, const char* end, Json::Value& out, bool collectComments);
bool ParseJsonText(const std::string& text, Json::Value& out, bool collectComments);

// The object's member as text, or empty text when it is missing or not a string (or the value
// is not an object); the member as a flag, false unless it is a boolean true.
std::string JsonMemberText(const Json::Value& object, const char* key);
bool JsonMemberFlag(const Json::Value& object, const char* key);
