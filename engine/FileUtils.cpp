/*
 * Turns asset names into full paths and reads the files behind them, from a disk folder or an
 * in-memory tree. A lookup has two steps, joined by resolve: refusalReason judges the name, then
 * find looks for the file. The root, the memory flag and the memory files change together under
 * the instance mutex, so a lookup never sees half a switch between trees. Folders are stored
 * absolute, normalised and ending in a slash, because the inside test and the plain joining of
 * root and name both depend on it.
 */
#include "FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "EngineLog.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMemoryPrefix = "memory://";
constexpr const char* kWritableFolderName = "glimmerwood";

// Guards only the creation and dropping of the instance; its state has a mutex of its own.
std::mutex g_sharedMutex;
std::unique_ptr<FileUtils> g_shared;

// Compares whole components, so "a/../b" and "x/.." match while "a..b" does not.
bool hasDotDotComponent(const std::string& name) {
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) {
            end = name.size();
        }
        if (name.compare(start, end - start, "..") == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// What makes a name unusable wherever it points; "" when nothing does.
std::string nameFault(const std::string& name) {
    if (name.empty()) {
        return "empty";
    }
    // System file calls stop at a NUL, so the path opened would differ from the name that was
    // checked.
    if (name.find('\0') != std::string::npos) {
        return "contains a NUL byte";
    }
    if (hasDotDotComponent(name)) {
        return "contains \"..\"";
    }
    return "";
}

bool isMemoryPath(const std::string& name) {
    return name.starts_with(kMemoryPrefix);
}

// "a//b/./c" -> "a/b/c"; names are already free of "..".
std::string normalRelative(const std::string& name) {
    // A trailing slash survives normalising ("dir/." becomes "dir/"), which is how mountMemory
    // recognises folder names.
    std::string normal = fs::path(name).lexically_normal().generic_string();
    return normal == "." ? "" : normal;
}

// A text comparison, so both arguments must be normalised and the folder must end in a slash:
// "/data/" then does not take in "/database/x". The folder itself is not inside, and an empty
// folder, meaning none is set, contains nothing.
bool isInside(const std::string& path, const std::string& folder) {
    return !folder.empty() && path.size() > folder.size() && path.starts_with(folder);
}

std::string withTrailingSlash(std::string dir) {
    if (!dir.ends_with('/')) {
        dir += '/';
    }
    return dir;
}

// Answers "" on failure, which both callers treat as an unusable folder.
std::string absoluteFolder(const std::string& dir) {
    std::error_code error;
    fs::path absolute = fs::absolute(dir, error);
    if (error) {
        return "";
    }
    return withTrailingSlash(absolute.lexically_normal().generic_string());
}

fs::path defaultWritableFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // An empty or relative value is passed over, since the folder would then depend on the current
    // directory.
    if (dataHome != nullptr && fs::path(dataHome).is_absolute()) {
        return fs::path(dataHome) / kWritableFolderName;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && fs::path(home).is_absolute()) {
        return fs::path(home) / ".local" / "share" / kWritableFolderName;
    }
    std::error_code error;
    return fs::temp_directory_path(error) / kWritableFolderName;
}

bool makeFolder(const std::string& dir) {
    std::error_code error;
    fs::create_directories(dir, error);
    // create_directories also answers false for a folder that already exists, so the result comes
    // from looking at the folder afterwards.
    return fs::is_directory(dir, error);
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

void logRefused(const std::string& what, const std::string& name, const std::string& reason) {
    log(kLogError, "FileUtils: refused " + what + " \"" + name + "\": " + reason);
}

}  // namespace

FileUtils& FileUtils::shared() {
    std::lock_guard lock(g_sharedMutex);
    if (!g_shared) {
        g_shared = std::make_unique<FileUtils>();
    }
    return *g_shared;
}

// References handed out by shared() dangle after this, so nobody may still be using one.
void FileUtils::purgeShared() {
    std::lock_guard lock(g_sharedMutex);
    g_shared.reset();
}

// The folder is checked before any member changes, so a failure leaves the previous tree whole.
// Search paths and the archive name carry over to the new tree.
bool FileUtils::setAssetRoot(const std::string& dir) {
    const std::string root = dir.empty() ? "" : absoluteFolder(dir);
    std::error_code error;
    if (root.empty() || !fs::is_directory(root, error)) {
        log(kLogError, "FileUtils: asset root is not a folder: \"" + dir + "\"");
        return false;
    }
    std::lock_guard lock(m_mutex);
    m_root = root;
    m_memoryMounted = false;
    m_memoryFiles.clear();
    return true;
}

// The new tree is built without the lock and swapped in at the end; skipped names do not stop the
// others from being mounted.
void FileUtils::mountMemory(const std::map<std::string, std::string>& files) {
    std::map<std::string, std::string> tree;
    for (const auto& [name, bytes] : files) {
        std::string reason = nameFault(name);
        if (reason.empty() && (name.starts_with('/') || isMemoryPath(name))) {
            reason = "not a relative name";
        }
        // Normalised only once the name has passed, since normalising would fold a ".." away.
        const std::string key = reason.empty() ? normalRelative(name) : "";
        if (reason.empty() && (key.empty() || key.ends_with('/'))) {
            reason = "not a file name";
        }
        if (!reason.empty()) {
            logRefused("memory file", name, reason);
            continue;
        }
        // Two spellings can share a key, and the one later in the map's order wins: "./a" sorts
        // before "a", so the bytes of "a" stay.
        tree[key] = bytes;
    }
    std::lock_guard lock(m_mutex);
    m_root = std::string(kMemoryPrefix);
    m_memoryMounted = true;
    m_memoryFiles = std::move(tree);
}

std::string FileUtils::assetRoot() const {
    std::lock_guard lock(m_mutex);
    return m_root;
}

void FileUtils::setArchive(const std::string& name) {
    std::lock_guard lock(m_mutex);
    m_archive = name;
}

std::string FileUtils::archive() const {
    std::lock_guard lock(m_mutex);
    return m_archive;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::vector<std::string> kept;
    for (const std::string& path : paths) {
        // The empty path is exempt from the fault check because it stands for the tree itself; "."
        // normalises to the same entry.
        std::string reason = path.empty() ? "" : nameFault(path);
        if (reason.empty() && (path.starts_with('/') || isMemoryPath(path))) {
            reason = "not a relative path";
        }
        if (!reason.empty()) {
            logRefused("search path", path, reason);
            continue;
        }
        std::string normal = normalRelative(path);
        // find puts its own slash between path and name, so "respub/" is kept as "respub".
        while (normal.ends_with('/')) {
            normal.pop_back();
        }
        kept.push_back(normal);
    }
    std::lock_guard lock(m_mutex);
    m_searchPaths = std::move(kept);
}

std::vector<std::string> FileUtils::searchPaths() const {
    std::lock_guard lock(m_mutex);
    return m_searchPaths;
}

std::string FileUtils::fullPathFor(const std::string& name) const {
    std::lock_guard lock(m_mutex);
    // An allowed absolute path is already full, whether or not its file exists yet: this is
    // how files to be written in the writable folder are named.
    if (name.starts_with('/') && refusalReason(name).empty()) {
        return fs::path(name).lexically_normal().generic_string();
    }
    // A refused absolute name also arrives here, so that resolve logs the refusal.
    return resolve(name, true).value_or("");
}

bool FileUtils::exists(const std::string& name) const {
    std::lock_guard lock(m_mutex);
    return resolve(name, false).has_value();
}

std::string FileUtils::refusalOf(const std::string& name) const {
    std::lock_guard lock(m_mutex);
    return refusalReason(name);
}

// Memory bytes are copied under the lock. For a disk file only the path is taken under it, so a
// slow read does not hold up other threads.
std::optional<std::string> FileUtils::readAll(const std::string& name) const {
    std::string path;
    {
        std::lock_guard lock(m_mutex);
        std::optional<std::string> resolved = resolve(name, true);
        if (!resolved) {
            return std::nullopt;
        }
        if (isMemoryPath(*resolved)) {
            // The key must be present: resolve has just found it under this same lock.
            return m_memoryFiles.at(resolved->substr(kMemoryPrefix.size()));
        }
        path = *resolved;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty file is a success with an empty string. A file deleted since the lookup fails to
    // open and ends here.
    if (!in.is_open() || in.bad()) {
        log(kLogError, "FileUtils: cannot read \"" + path + "\"");
        return std::nullopt;
    }
    return bytes;
}

bool FileUtils::setWritablePath(const std::string& dir) {
    const std::string folder = dir.empty() ? "" : absoluteFolder(dir);
    if (folder.empty() || !makeFolder(folder)) {
        log(kLogError, "FileUtils: cannot create the writable folder \"" + dir + "\"");
        return false;
    }
    std::lock_guard lock(m_mutex);
    m_writablePath = folder;
    return true;
}

std::string FileUtils::writablePath() const {
    std::lock_guard lock(m_mutex);
    return writablePathLocked();
}

// Expects the mutex to be held. A refusal is logged whatever logMiss says; the flag silences only
// plain misses.
std::optional<std::string> FileUtils::resolve(const std::string& name, bool logMiss) const {
    const std::string reason = refusalReason(name);
    if (!reason.empty()) {
        logRefused("file name", name, reason);
        return std::nullopt;
    }
    std::optional<std::string> found = find(name);
    if (!found && logMiss) {
        log(kLogWarning, "FileUtils: file not found: " + name);
    }
    return found;
}

// The fault check comes first, because normalising an absolute name would hide its "..". An
// absolute name outside the disk root goes on to the writable folder, which may create the default
// one as a side effect.
std::string FileUtils::refusalReason(const std::string& name) const {
    std::string reason = nameFault(name);
    if (!reason.empty()) {
        return reason;
    }
    if (isMemoryPath(name) && !m_memoryMounted) {
        return "no memory tree is mounted";
    }
    if (name.starts_with('/')) {
        const std::string normal = fs::path(name).lexically_normal().generic_string();
        // With a memory tree mounted, only the writable folder admits absolute names.
        const bool diskRoot = !m_memoryMounted;
        if (!(diskRoot && isInside(normal, m_root)) && !isInside(normal, writablePathLocked())) {
            return "outside the asset root and the writable folder";
        }
    }
    return "";
}

// Memory and absolute names skip the search paths. With the paths "respub" and "origin", "a.json"
// is tried as "respub/a.json", "origin/a.json" and then "a.json".
std::optional<std::string> FileUtils::find(const std::string& name) const {
    if (isMemoryPath(name)) {
        const std::string relative = normalRelative(name.substr(kMemoryPrefix.size()));
        return hasFile(relative) ? std::optional(m_root + relative) : std::nullopt;
    }
    if (name.starts_with('/')) {
        const std::string normal = fs::path(name).lexically_normal().generic_string();
        return isRegularFile(normal) ? std::optional(normal) : std::nullopt;
    }
    const std::string relative = normalRelative(name);
    if (relative.empty()) {
        return std::nullopt;
    }
    for (const std::string& searchPath : m_searchPaths) {
        // An empty search path adds no slash, since "/a.json" would match no key of the memory
        // tree.
        const std::string candidate = searchPath.empty() ? relative : searchPath + "/" + relative;
        if (hasFile(candidate)) {
            return m_root + candidate;
        }
    }
    return hasFile(relative) ? std::optional(m_root + relative) : std::nullopt;
}

// Expects a normalised name, as the keys of the memory tree are. Without a root it answers false;
// otherwise a disk lookup would fall back on the current directory.
bool FileUtils::hasFile(const std::string& relative) const {
    if (relative.empty() || m_root.empty()) {
        return false;
    }
    if (m_memoryMounted) {
        return m_memoryFiles.contains(relative);
    }
    return isRegularFile(m_root + relative);
}

const std::string& FileUtils::writablePathLocked() const {
    if (m_writablePath.empty()) {
        const std::string folder = withTrailingSlash(defaultWritableFolder().generic_string());
        if (!makeFolder(folder)) {
            log(kLogError, "FileUtils: cannot create the writable folder \"" + folder + "\"");
        }
        // Kept even when the folder could not be made, so later calls do not try again;
        // setWritablePath can still replace it.
        m_writablePath = folder;
    }
    return m_writablePath;
}

}  // namespace engine
