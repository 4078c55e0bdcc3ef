/*
 * Writes numbers for display. NumberWithThousandSep groups an int by arithmetic,
 * NumberStringWithThousandSep groups the characters of a text already written, and NumberToRank
 * adds a localized suffix to the former's result.
 */
#include "KQNumberFormat.h"

#include <cctype>

#include "Classes/Base/KQStringFormat.h"
#include "QorLocalization.h"

std::string NumberWithThousandSep(int value) {
    if (value == 0) {
        return "0";
    }
    // The magnitude of the smallest int does not fit an int.
    long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    std::string digits;
    while (magnitude >= 1000) {
        // Groups are put in front from the right: 1234567 gives ",567", then ",234", and the
        // remaining 1 completes "1,234,567". The padding keeps zeros, so 1005 becomes "1,005".
        digits = FormatStr(",%03lld", magnitude % 1000) + digits;
        magnitude /= 1000;
    }
    digits = FormatStr("%lld", magnitude) + digits;
    return value < 0 ? "-" + digits : digits;
}

std::string NumberStringWithThousandSep(const std::string& number) {
    if (number.empty()) {
        return "0";
    }
    const std::size_t point = number.find('.');
    const std::size_t end = point == std::string::npos ? number.size() : point;
    // A sign or a currency ("-", "$") stays in front of the grouped digits.
    std::size_t sign = 0;
    while (sign < end && !std::isdigit(static_cast<unsigned char>(number[sign]))) {
        ++sign;
    }
    // With no digit before the point, sign equals end, the loop is skipped and the text comes back
    // unchanged.
    std::string result = number.substr(0, sign);
    for (std::size_t i = sign; i < end; ++i) {
        // A comma goes where the digits left are a multiple of three: in "-123456.5" sign is 1 and
        // end is 7, so it stands before index 4. The first test prevents "-,123".
        if (i > sign && (end - i) % 3 == 0) {
            result += ',';
        }
        result += number[i];
    }
    return result + number.substr(end);
}

std::string NumberToRank(int value) {
    if (value == 0) {
        return "0";
    }
    const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    const char* suffix = "th";
    // The tens digit is checked first: 111 has tens digit 1 and keeps "th", while 121 has 2 and
    // gets "st".
    if (magnitude / 10 % 10 != 1) {
        switch (magnitude % 10) {
            case 1:
                suffix = "st";
                break;
            case 2:
                suffix = "nd";
                break;
            case 3:
                suffix = "rd";
                break;
            default:
                break;
        }
    }
    return NumberWithThousandSep(value) + STR(suffix);
}

std::string NumberArrayToString(const int* values, int count, [[maybe_unused]] char separator) {
    std::string result;
    for (int i = 0; i < count; ++i) {
        // The comma belongs to the format of each value after the first; a count of 0 or less
        // gives an empty text.
        result += FormatStr(i == 0 ? "%d" : ",%d", values[i]);
    }
    return result;
}
