#pragma once
// JSON files through the engine's file utilities, and a whole JSON file from a memory-file
// source read with the reader's own two log lines.
//
//   constexpr KQJsonFileReport kReport{2, {"Failed to open file ", "\n"},
//                                         {"Failed to parse from json file: ", ""}};
//   if (KQReadJsonFile(source, path, root, &kReport) != KQJsonFileStatus::kRead) return false;

#include <json/value.h>

#include <string>

class QorIMemFileSource;

enum class KQJsonFileStatus { kRead, kNotOpened, kNotParsed };

// One line of a report: the text before the path and the text after it.
struct KQJsonFileLine {
    const char* before;
    const char* after;
};

// How a reader reports a file it could not read: the log level and its line for a file that
// does not open and for one that does not parse.
struct KQJsonFileReport {
    int level;
    KQJsonFileLine notOpened;
    KQJsonFileLine notParsed;
};

// Opens the path on the source ("rb") and parses the whole file (QorJsonReader, comments
// kept) into root. A file that does not open or parse is logged by the report (none: the
// status alone tells) and root is then unspecified.
KQJsonFileStatus KQReadJsonFile(QorIMemFileSource& source, const char* path, Json::Value& root,
                                const KQJsonFileReport* report);

// Writes the value's styled text to the resolved path ("wb"); false, with a log line, when
// the file cannot be opened or written whole.
bool WriteJsonToFile(const char* path, const Json::Value& value);
// The parsed file; a null value when it is missing or does not parse.
Json::Value ReadJsonFromFile(const char* path);

bool IsFileExist(const std::string& path);
std::string GetWritablePath();
