#pragma once
// Finds and reads the game's files. Relative names are looked up in an asset tree (a folder
// on disk, or an in-memory tree for tests) through an ordered list of search paths; absolute
// names are accepted only inside the asset tree or the writable folder.
//
//   FileUtils& files = FileUtils::shared();
//   files.setAssetRoot("assets/demo");
//   files.setSearchPaths({"respub", "data-origin", "origin"});
//   std::optional<std::string> bytes = files.readAll("config/deploy.json");
//
// Lookup of a relative name: root/path/name for each search path in order, then root/name;
// the first regular file wins. Names that are empty, contain a ".." component or a NUL byte,
// or are absolute outside both folders are refused with an error line. A name not found
// gives "" (or nothing) and a warning line.
//
// A memory-mounted file's full path is "memory://" followed by its name in the tree
// ("memory://respub/a.json"); exists, readAll and fullPathFor accept such paths again.
// Paths beginning with "memory://" always mean the memory tree, never a disk folder.
//
// Safe to call from any thread. Log lines may be written with the lock held; it is
// recursive, so a log sink that asks FileUtils again does not deadlock.

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    // The process-wide instance, created on first use; dropped by engine::resetForTests().
    static FileUtils& shared();
    static void purgeShared();

    FileUtils() = default;
    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // Asset tree: either call replaces the other. setAssetRoot answers false (and logs)
    // when the folder does not exist, keeping the previous tree. mountMemory takes
    // relative file names to bytes ("./a" is "a"); empty or absolute names, names with "..",
    // and folder names ("dir/") are logged and skipped.
    bool setAssetRoot(const std::string& dir);
    void mountMemory(const std::map<std::string, std::string>& files);
    // The tree's prefix of full paths: "/abs/root/", "memory://", or "" when none is set.
    std::string assetRoot() const;

    // The packed asset archive the tree stands for ("assets/gameres.001"); only recorded.
    void setArchive(const std::string& name);
    std::string archive() const;

    // Replaces the list; entries are relative to the tree ("" is the tree itself). Entries
    // that are absolute or contain ".." are logged and left out.
    void setSearchPaths(const std::vector<std::string>& paths);
    std::vector<std::string> searchPaths() const;

    // The full path of the first hit, or "" with a log line. An absolute path inside the
    // asset root or the writable folder is answered as itself, even before its file exists.
    std::string fullPathFor(const std::string& name) const;
    // Whether the name resolves; a plain miss is not logged, a refused name is.
    bool exists(const std::string& name) const;
    // Why the name would be refused, without logging; "" when it is acceptable.
    std::string refusalOf(const std::string& name) const;
    // The whole file, or nothing with a log line.
    std::optional<std::string> readAll(const std::string& name) const;

    // The folder for the game's own files, always ending with "/", created when missing.
    // Default: $XDG_DATA_HOME/glimmerwood/, else $HOME/.local/share/glimmerwood/, else
    // glimmerwood/ in the temporary folder. setWritablePath answers false (and logs) when
    // the folder cannot be created, keeping the previous one.
    bool setWritablePath(const std::string& dir);
    std::string writablePath() const;

private:
    // All run with the mutex held.
    std::optional<std::string> resolve(const std::string& name, bool logMiss) const;
    std::string refusalReason(const std::string& name) const;
    std::optional<std::string> find(const std::string& name) const;
    bool hasFile(const std::string& relative) const;
    const std::string& writablePathLocked() const;

    mutable std::recursive_mutex m_mutex;
    std::string m_root;
    bool m_memoryMounted = false;
    std::map<std::string, std::string> m_memoryFiles;
    std::string m_archive;
    std::vector<std::string> m_searchPaths;
    // Filled on first use when no folder was set.
    mutable std::string m_writablePath;
};

}  // namespace engine
