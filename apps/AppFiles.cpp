#include "AppFiles.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "libQorSDK/core/file/QorNativeFile.h"

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    QorNativeFile file;
    if (!file.Open(path.c_str(), "rb")) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(file.GetLength()), '\0');
    const auto length = static_cast<unsigned>(bytes.size());
    if (file.Read(bytes.data(), length, length) != length) {
        return std::nullopt;
    }
    return bytes;
}

namespace {

// Empty when the bytes are written and the file closed; else the system's reason.
std::string WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return std::strerror(errno);
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int writeError = errno;
    // A full disk often shows only when the buffer is flushed at the close.
    if (std::fclose(file) != 0) {
        return std::strerror(errno);
    }
    return written ? "" : std::strerror(writeError);
}

}  // namespace

bool WriteWholeFile(const std::filesystem::path& path, const std::string& bytes) {
    return WriteBytes(path, bytes).empty();
}

bool ReplaceFile(const std::filesystem::path& path, const std::string& bytes, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code status;
    // A rename would replace the link itself, or a file that others hold open (/dev/stdout).
    if (fs::is_symlink(path, status) ||
        (fs::exists(path, status) && !fs::is_regular_file(path, status))) {
        error = WriteBytes(path, bytes);
        return error.empty();
    }
    fs::path temporary = path;
    temporary += ".tmp" + std::to_string(getpid());
    error = WriteBytes(temporary, bytes);
    if (error.empty()) {
        fs::rename(temporary, path, status);
        error = status ? status.message() : "";
    }
    if (!error.empty()) {
        fs::remove(temporary, status);
    }
    return error.empty();
}
