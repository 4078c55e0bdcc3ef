#include "AppFiles.h"

#include <cstdio>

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

bool WriteWholeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}
