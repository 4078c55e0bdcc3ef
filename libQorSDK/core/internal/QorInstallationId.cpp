/*
 * Reads a stored id, checks its form and falls back to a freshly drawn one. A missing file needs
 * no case of its own: ReadId then gives empty text, which IsId refuses.
 */
#include "QorInstallationId.h"

#include <filesystem>
#include <fstream>
#include <random>

#include "QorLog.h"
#include "engine/FileUtils.h"

namespace {

constexpr std::size_t kIdLength = 32;

// The form is exact: a cut-off id or one with upper-case digits is refused and so gets replaced.
bool IsId(const std::string& text) {
    return text.size() == kIdLength &&
           text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::string NewId() {
    std::random_device source;
    // Each digit carries 4 random bits, so 32 digits make 128.
    std::uniform_int_distribution<unsigned> digit(0, 15);
    std::string id;
    for (std::size_t i = 0; i < kIdLength; ++i) {
        id += "0123456789abcdef"[digit(source)];
    }
    return id;
}

std::string ReadId(const std::string& path) {
    std::ifstream file(path);
    std::string text;
    std::getline(file, text);
    return text;
}

// The file is made private before the id goes in.
bool WriteId(const std::string& path, const std::string& id) {
    namespace fs = std::filesystem;
    std::ofstream file(path, std::ios::trunc);
    std::error_code error;
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace,
                    error);
    // Flushing here brings a write error into the result; left to the destructor's close, it would
    // go unnoticed.
    return file && !error && (file << id).flush();
}

}  // namespace

std::string QorInstallationId(const std::string& fileName) {
    const std::string path = engine::FileUtils::shared().writablePath() + fileName;
    std::string id = ReadId(path);
    if (IsId(id)) {
        return id;
    }
    id = NewId();
    if (!WriteId(path, id)) {
        QorLog(2, "Failed to keep the installation id in %s", path.c_str());
    }
    return id;
}
