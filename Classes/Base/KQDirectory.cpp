/*
 * Creates a single directory, without missing parents, and inspects the path only when mkdir says
 * it exists.
 */
#include "KQDirectory.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "libQorSDK/core/internal/QorLog.h"

bool KQCreateDirectory(const char* path) {
    if (path == nullptr) {
        QorLog(2, "KQCreateDirectory: no path");
        return false;
    }
    if (mkdir(path, 0755) == 0) {
        return true;
    }
    // Saved at once, because later calls may overwrite errno.
    const int error = errno;
    if (error == EEXIST) {
        struct stat info {};
        // stat follows symbolic links, so a link to a directory is accepted.
        if (stat(path, &info) == 0 && S_ISDIR(info.st_mode)) {
            return true;
        }
        QorLog(2, "KQCreateDirectory: %s exists and is not a directory", path);
        return false;
    }
    QorLog(2, "KQCreateDirectory: cannot create %s: %s", path, std::strerror(error));
    return false;
}
