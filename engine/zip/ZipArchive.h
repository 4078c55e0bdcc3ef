#pragma once
// A read-only ZIP archive (libzip), opened from a file or from a whole file held in memory.
// Entries are read whole; encrypted ones (traditional PKWARE) with their password.
//
//   ZipArchive archive;
//   if (archive.open(path)) {
//       std::optional<std::string> bytes = archive.read("tables/items.json", password);
//   }
//
// Failures (unreadable archive, missing entry, wrong password, damaged data) give false or
// nothing and an error line naming the archive and the entry; the password is never logged.
// An entry that declares or delivers more than kMaxEntrySize bytes is refused. Move-only;
// the archive closes on destruction. One thread at a time.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct zip;

namespace engine {

class ZipArchive {
public:
    static constexpr std::uint64_t kMaxEntrySize = 256u * 1024u * 1024u;

    ZipArchive() = default;
    ~ZipArchive();
    ZipArchive(ZipArchive&& other) noexcept;
    ZipArchive& operator=(ZipArchive&& other) noexcept;
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Opening closes what was open first; on failure the archive stays closed.
    bool open(const std::string& path);
    // The bytes of a whole ZIP file; the archive keeps them.
    bool openBuffer(std::string bytes);
    void close();
    bool isOpen() const { return m_archive != nullptr; }
    // The path given to open, "(buffer)" for openBuffer, "" when closed.
    const std::string& name() const { return m_name; }

    // Entry names are exact, with "/" between folders ("config/a.json").
    bool has(const std::string& entry) const;
    // The entry's bytes; an empty password means none (for entries stored in the clear).
    std::optional<std::string> read(const std::string& entry,
                                    const std::string& password = "") const;
    // Every entry's name in archive order, folders ("dir/") included.
    std::vector<std::string> entries() const;

private:
    zip* m_archive = nullptr;
    // Behind a pointer so that the bytes libzip reads stay put when the archive moves.
    std::unique_ptr<std::string> m_buffer;
    std::string m_name;
};

}  // namespace engine
