#pragma once
// printf-style formatting into strings, and the placeholder for localized texts.

#include <string>
#include <vector>

// Formats like printf; the result is cut at 16,383 characters. An encoding error is logged
// and gives an empty string.
std::string FormatStr(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The number as "%d" writes it.
std::string ConvertToStr(int value);
// The key itself (not null); localized texts come from STR.
std::string LocalizedStr(const char* key);
// A translated text with its "%s" and "%d" placeholders replaced in order by the values; a
// translation is data, so it is never used as a format.
std::string FillPlaceholders(std::string text, const std::vector<std::string>& values);
