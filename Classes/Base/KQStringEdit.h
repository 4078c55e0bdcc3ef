#pragma once
// Splitting texts at a separator and replacing parts of them.

#include <string>
#include <vector>

// The pieces between separators, in order; empty pieces are dropped. The text is not null.
std::vector<std::string> SplitString(const char* text, char separator);
// SplitString, then atoi on each piece.
std::vector<int> SplitStringToNumber(const char* text, char separator);
// Replaces the first occurrence; false (text unchanged) when there is none or from is empty.
bool ReplaceStr(std::string& text, const std::string& from, const std::string& to);
// Replaces every occurrence, never searching the inserted text; nothing when from is empty.
void ReplaceStrAll(std::string& text, const std::string& from, const std::string& to);
