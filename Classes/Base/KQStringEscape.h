#pragma once
// Escaping: URI percent-encoding, backslash escapes of localization texts, and the
// newlines of table texts.

#include <string>

// Keeps A-Z, a-z and 0-9; every other byte becomes "%" and two upper-case hex digits.
std::string UriEncode(const std::string& text);
// Turns "%" and two hex digits (either case) into that byte. A "%" not followed by two hex
// digits is copied unchanged, as is every other character ("+" stays "+").
std::string UriDecode(const std::string& text);
// Resolves \a \b \n \r \t; a backslash before any other character gives that character, and
// a backslash at the end ends the result. The text is not null.
std::string ParseEscapeString(const char* text);
// Turns each backslash-n pair into a newline; every other character is copied.
std::string StringFromTable(const std::string& text);
// The value of a hexadecimal digit of either case, or -1.
int HexValue(char c);
