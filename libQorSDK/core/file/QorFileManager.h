#pragma once
// The platform's file manager: plain file-system operations on absolute paths. On Android
// they are answered by the Java side, on the desktop by std::filesystem. The operations
// return true on success; a failure logs one line and returns false.

#include <string>

class QorFileManager {
public:
    // Whether a file or directory is there (a missing one is not logged).
    static bool fileExistsAtPath(const std::string& path);
    // Creates the directory and any missing parents; true when it exists afterwards.
    static bool createDirectory(const std::string& path);
    // Removes a file (or an empty directory); a missing path is a failure.
    static bool removeFile(const std::string& path);
    // overwrite: replace an existing destination; without it an existing one is a failure.
    static bool moveFile(const std::string& from, const std::string& to, bool overwrite);
    static bool copyFile(const std::string& from, const std::string& to, bool overwrite);
};
