/*
 * Small text helpers that scan from left to right. The number splitter runs on the text splitter,
 * and both replacers edit the caller's string in place.
 */
#include "KQStringEdit.h"

#include <cstdlib>

std::vector<std::string> SplitString(const char* text, char separator) {
    std::vector<std::string> pieces;
    std::string piece;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c != separator) {
            piece += *c;
        } else if (!piece.empty()) {
            pieces.push_back(piece);
            piece.clear();
        }
    }
    // The last piece has no separator behind it, so it is stored here: "a,,b" split at ',' gives
    // "a" and "b".
    if (!piece.empty()) {
        pieces.push_back(piece);
    }
    return pieces;
}

std::vector<int> SplitStringToNumber(const char* text, char separator) {
    std::vector<int> numbers;
    for (const std::string& piece : SplitString(text, separator)) {
        // atoi gives 0 for a piece that does not start with a number: "3,x,5" yields 3, 0, 5.
        numbers.push_back(std::atoi(piece.c_str()));
    }
    return numbers;
}

bool ReplaceStr(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t position = from.empty() ? std::string::npos : text.find(from);
    if (position == std::string::npos) {
        return false;
    }
    text.replace(position, from.size(), to);
    return true;
}

void ReplaceStrAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) {
        return;
    }
    // The search resumes behind the inserted text; otherwise replacing "a" with "aa" would never
    // end.
    for (std::size_t position = text.find(from); position != std::string::npos;
         position = text.find(from, position + to.size())) {
        text.replace(position, from.size(), to);
    }
}
