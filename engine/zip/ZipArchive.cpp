/*
 * Wraps a libzip handle so that archives are opened read-only and entries come back whole or not
 * at all. open and openBuffer both close the previous archive first and set the members only on
 * success, so a null m_archive is the one sign of a closed archive. has and read find entries
 * through locate; read then settles a size limit and lets readToEnd enforce it. An archive opened
 * from memory reads out of m_buffer for as long as it is open.
 */
#include "ZipArchive.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "engine/EngineLog.h"

namespace engine {

namespace {

constexpr std::size_t kChunkSize = 64 * 1024;

std::string describeCode(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // Copied, because the text belongs to the error and goes with zip_error_fini.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

void logFailure(const std::string& what, const std::string& archive, const std::string& why) {
    log(kLogError, "ZipArchive: " + what + " in \"" + archive + "\": " + why);
}

// The entry's index, or -1; a name with a NUL byte never matches (C strings would cut it).
zip_int64_t locate(zip_t* archive, const std::string& entry) {
    if (archive == nullptr || entry.empty() || entry.find('\0') != std::string::npos) {
        return -1;
    }
    // Without flags libzip compares the full name and its case. It also gives -1 for a miss, so
    // callers need only test the sign.
    return zip_name_locate(archive, entry.c_str(), 0);
}

// Reads in chunks: the sizes in an archive are outside input, so none is trusted for one
// large allocation, and more data than the limit is refused.
std::optional<std::string> readToEnd(zip_file_t* file, std::uint64_t limit, std::string& why) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(limit, kChunkSize)));
    while (true) {
        const std::size_t used = bytes.size();
        // Grown by a whole chunk for zip_fread to fill, then cut to what arrived. The limit is
        // checked after each chunk, so at most one chunk is held beyond it. A limit of 100000 is
        // met by 65536 and 34464 bytes; one more read must then give 0, which shows that nothing
        // follows.
        bytes.resize(used + kChunkSize);
        const zip_int64_t count = zip_fread(file, bytes.data() + used, kChunkSize);
        if (count < 0) {
            why = zip_error_strerror(zip_file_get_error(file));
            return std::nullopt;
        }
        bytes.resize(used + static_cast<std::size_t>(count));
        if (bytes.size() > limit) {
            why = "more data than declared or allowed";
            return std::nullopt;
        }
        if (count == 0) {
            return bytes;
        }
    }
}

}  // namespace

ZipArchive::~ZipArchive() {
    close();
}

// The source is left closed, with no handle, so its destructor cannot discard the archive taken
// here.
ZipArchive::ZipArchive(ZipArchive&& other) noexcept
    : m_archive(std::exchange(other.m_archive, nullptr)),
      m_buffer(std::move(other.m_buffer)),
      m_name(std::exchange(other.m_name, "")) {}

ZipArchive& ZipArchive::operator=(ZipArchive&& other) noexcept {
    // Without this test, moving an archive onto itself would close it.
    if (this != &other) {
        close();
        m_archive = std::exchange(other.m_archive, nullptr);
        m_buffer = std::move(other.m_buffer);
        m_name = std::exchange(other.m_name, "");
    }
    return *this;
}

bool ZipArchive::open(const std::string& path) {
    close();
    // c_str() would end at the NUL and name another file.
    if (path.find('\0') != std::string::npos) {
        log(kLogError, "ZipArchive: refused a path with a NUL byte");
        return false;
    }
    // libzip takes an empty file for an empty archive; it is no ZIP file at all.
    std::error_code sizeError;
    // If the size cannot be had, as for a missing file, zip_open goes on to report the reason.
    if (std::filesystem::file_size(path, sizeError) == 0 && !sizeError) {
        log(kLogError, "ZipArchive: cannot open \"" + path + "\": empty file");
        return false;
    }
    int code = 0;
    m_archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (m_archive == nullptr) {
        log(kLogError, "ZipArchive: cannot open \"" + path + "\": " + describeCode(code));
        return false;
    }
    m_name = path;
    return true;
}

bool ZipArchive::openBuffer(std::string bytes) {
    close();
    if (bytes.empty()) {
        log(kLogError, "ZipArchive: cannot open a buffer: empty");
        return false;
    }
    // Moved to its final place before libzip is given the address. The 0 passed below tells libzip
    // not to free the bytes, so m_buffer stays their owner.
    auto buffer = std::make_unique<std::string>(std::move(bytes));
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(buffer->data(), buffer->size(), 0, &error);
    zip_t* archive = source == nullptr ? nullptr : zip_open_from_source(source, ZIP_RDONLY, &error);
    if (archive == nullptr) {
        log(kLogError,
            std::string("ZipArchive: cannot open a buffer: ") + zip_error_strerror(&error));
        zip_error_fini(&error);
        // Opening takes the source over only when it succeeds; after a failure it must be freed
        // here.
        if (source != nullptr) {
            zip_source_free(source);
        }
        return false;
    }
    zip_error_fini(&error);
    m_archive = archive;
    m_buffer = std::move(buffer);
    m_name = "(buffer)";
    return true;
}

void ZipArchive::close() {
    // The archive goes before the buffer it reads from. A second call finds nothing to discard.
    if (m_archive != nullptr) {
        // Read-only: nothing to write back.
        zip_discard(m_archive);
        m_archive = nullptr;
    }
    m_buffer.reset();
    m_name.clear();
}

bool ZipArchive::has(const std::string& entry) const {
    return locate(m_archive, entry) >= 0;
}

std::optional<std::string> ZipArchive::read(const std::string& entry,
                                            const std::string& password) const {
    const std::string what = "entry \"" + entry + "\"";
    // Tested apart from locate, which gives -1 here too, so that the log tells a closed archive
    // from a missing entry.
    if (m_archive == nullptr) {
        log(kLogError, "ZipArchive: no archive open to read " + what);
        return std::nullopt;
    }
    const zip_int64_t index = locate(m_archive, entry);
    if (index < 0) {
        logFailure("no " + what, m_name, "missing");
        return std::nullopt;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
        logFailure("cannot inspect " + what, m_name, zip_strerror(m_archive));
        return std::nullopt;
    }
    // The limit is the declared size when libzip knows it, else kMaxEntrySize. An entry that
    // declares 10 bytes is thus refused once it delivers 11.
    std::uint64_t limit = kMaxEntrySize;
    if ((stat.valid & ZIP_STAT_SIZE) != 0) {
        if (stat.size > kMaxEntrySize) {
            logFailure(what + " declares " + std::to_string(stat.size) + " bytes", m_name,
                       "more than " + std::to_string(kMaxEntrySize));
            return std::nullopt;
        }
        limit = stat.size;
    }
    // Null tells libzip that no password is given.
    zip_file_t* file = zip_fopen_index_encrypted(m_archive, static_cast<zip_uint64_t>(index), 0,
                                                 password.empty() ? nullptr : password.c_str());
    if (file == nullptr) {
        logFailure("cannot open " + what, m_name, zip_strerror(m_archive));
        return std::nullopt;
    }
    std::string why;
    std::optional<std::string> bytes = readToEnd(file, limit, why);
    // Closed whether or not the read succeeded; why holds its own copy of the error text, so it
    // can still be logged.
    zip_fclose(file);
    if (!bytes) {
        logFailure("cannot read " + what, m_name, why);
    }
    return bytes;
}

std::vector<std::string> ZipArchive::entries() const {
    std::vector<std::string> names;
    if (m_archive == nullptr) {
        return names;
    }
    const zip_int64_t count = zip_get_num_entries(m_archive, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* name = zip_get_name(m_archive, static_cast<zip_uint64_t>(index), 0);
        // An entry whose name cannot be had is logged and skipped, so the list can be shorter than
        // the archive's count.
        if (name == nullptr) {
            logFailure("no name for entry " + std::to_string(index), m_name,
                       zip_strerror(m_archive));
            continue;
        }
        names.emplace_back(name);
    }
    return names;
}

}  // namespace engine
