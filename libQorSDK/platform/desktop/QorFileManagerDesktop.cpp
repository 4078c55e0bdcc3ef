/*
 * Carries out the file operations with std::filesystem in its error_code form, so file system
 * failures come back as false with a log line instead of an exception. Moving and copying first
 * pass through DestinationFree.
 */
#include <filesystem>
#include <system_error>

#include "libQorSDK/core/file/QorFileManager.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace fs = std::filesystem;

namespace {

// Always returns false, so callers can log and fail in one return expression.
bool Failed(const char* operation, const std::string& path, const std::string& reason) {
    QorLog(2, "QorFileManager::%s, %s: %s", operation, path.c_str(), reason.c_str());
    return false;
}

bool Failed(const char* operation, const std::string& path, const std::error_code& error) {
    return Failed(operation, path, error.message());
}

// An existing destination is refused unless the caller allows overwriting it.
bool DestinationFree(const char* operation, const std::string& to, bool overwrite) {
    std::error_code error;
    if (!overwrite && fs::exists(to, error)) {
        return Failed(operation, to, "destination exists");
    }
    // With overwriting allowed nothing was queried, so error is still clear and the answer is
    // true.
    return !error || Failed(operation, to, error);
}

}  // namespace

bool QorFileManager::fileExistsAtPath(const std::string& path) {
    std::error_code error;
    // A missing path is a plain false here, not an error, and is not logged.
    const bool exists = fs::exists(path, error);
    return error ? Failed("fileExistsAtPath", path, error) : exists;
}

bool QorFileManager::createDirectory(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    // The returned bool is ignored because it is also false when the directory already exists.
    if (error) {
        return Failed("createDirectory", path, error);
    }
    return fs::is_directory(path, error) || Failed("createDirectory", path, "not a directory");
}

bool QorFileManager::removeFile(const std::string& path) {
    std::error_code error;
    // False means either an error or nothing to remove; the error code tells them apart below.
    if (fs::remove(path, error)) {
        return true;
    }
    return error ? Failed("removeFile", path, error) : Failed("removeFile", path, "no such file");
}

bool QorFileManager::moveFile(const std::string& from, const std::string& to, bool overwrite) {
    if (!DestinationFree("moveFile", to, overwrite)) {
        return false;
    }
    std::error_code error;
    fs::rename(from, to, error);
    return !error || Failed("moveFile", from + " -> " + to, error);
}

bool QorFileManager::copyFile(const std::string& from, const std::string& to, bool overwrite) {
    if (!DestinationFree("copyFile", to, overwrite)) {
        return false;
    }
    std::error_code error;
    // Overwriting can be requested unconditionally, since an unwanted one was refused above.
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    return !error || Failed("copyFile", from + " -> " + to, error);
}
