/*
 * Reads the whole source into memory before opening the destination, so an unreadable source
 * leaves an existing destination untouched.
 */
#include "KQCopyFile.h"

#include <cstdio>
#include <optional>
#include <string>

#include "engine/FileUtils.h"
#include "libQorSDK/core/internal/QorLog.h"

bool KQCopyFile(const char* from, const char* to) {
    const std::optional<std::string> bytes = engine::FileUtils::shared().readAll(from);
    if (!bytes) {
        QorLog("Read file %s failed", from);
        return false;
    }
    std::FILE* file = std::fopen(to, "wb");
    bool written = file != nullptr;
    if (file != nullptr) {
        written = std::fwrite(bytes->data(), 1, bytes->size(), file) == bytes->size();
        // Closing flushes buffered bytes and can itself fail, so its result counts; fclose stands
        // first so that it runs even after a short write.
        written = std::fclose(file) == 0 && written;
    }
    if (!written) {
        QorLog("Write file %s failed", to);
        return false;
    }
    return true;
}
