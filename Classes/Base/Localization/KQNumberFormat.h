#pragma once
// Numbers as texts: thousands separators, ranks and comma-joined lists.

#include <string>

// "1,234,567", "-1,000"; any int, the smallest included.
std::string NumberWithThousandSep(int value);
// Groups the digits before the first "." (a leading sign or currency, "-" or "$", stays
// outside the groups); the "." and what follows are kept. "" gives "0"; "-123456.5" gives
// "-123,456.5".
std::string NumberStringWithThousandSep(const std::string& number);
// "0" for 0, else the number with separators and its localized ordinal suffix (STR of
// "st", "nd", "rd" or "th" by the last digit; "th" when the tens digit is 1). The
// magnitude decides for negative numbers: -21 is "-21" and the "st" text.
std::string NumberToRank(int value);
// The count values joined with ","; the separator is not used.
std::string NumberArrayToString(const int* values, int count, char separator);
