/*
 * Collects named byte strings and turns them into ZIP bytes in memory; nothing touches the disk
 * until writeTo. The setters only store state, so the password and compression in force when
 * bytes() runs apply to all file entries, whatever the order of the calls. bytes() opens an
 * archive over a growing memory source, adds the entries, closes the archive and reads the source
 * back. Each call builds afresh from the stored entries.
 */
#include "ZipBuilder.h"

#include <zip.h>

#include <fstream>
#include <memory>
#include <stdexcept>

namespace testing_support {

namespace {

// libzip writes nothing for an archive without entries; this is its end record alone.
const std::string kEmptyArchive = std::string("PK\x05\x06", 4) + std::string(18, '\0');

using SourcePtr = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using ArchivePtr = std::unique_ptr<zip_t, decltype(&zip_discard)>;

[[noreturn]] void fail(const std::string& what, zip_error_t* error) {
    // The text belongs to the error, so it is copied before zip_error_fini releases it.
    const std::string why = zip_error_strerror(error);
    zip_error_fini(error);
    throw std::runtime_error("ZipBuilder: " + what + ": " + why);
}

void addEntry(zip_t* archive, const std::string& name, const std::string& bytes,
              const std::string& password, bool compressed) {
    if (name.ends_with('/')) {
        if (zip_dir_add(archive, name.c_str(), ZIP_FL_ENC_UTF_8) < 0) {
            fail("add " + name, zip_get_error(archive));
        }
        return;
    }
    // The 0 means libzip neither copies nor frees the bytes. They are read only in zip_close, so
    // the string must live until then; bytes() passes references into m_entries, which does.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (source == nullptr) {
        fail("source for " + name, zip_get_error(archive));
    }
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // A successful zip_file_add takes over the source; after a failed one it still belongs to
        // the caller.
        zip_source_free(source);
        fail("add " + name, zip_get_error(archive));
    }
    // No fixed entry time: with one, libzip 1.7 writes a PKWARE check byte no reader accepts.
    const auto entry = static_cast<zip_uint64_t>(index);
    const zip_int32_t method = compressed ? ZIP_CM_DEFLATE : ZIP_CM_STORE;
    if (zip_set_file_compression(archive, entry, method, 0) != 0 ||
        (!password.empty() &&
         zip_file_set_encryption(archive, entry, ZIP_EM_TRAD_PKWARE, password.c_str()) != 0)) {
        fail("set up " + name, zip_get_error(archive));
    }
}

std::string readSource(zip_source_t* source) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(source, &stat) != 0 || zip_source_open(source) != 0) {
        fail("read back", zip_source_error(source));
    }
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    // A failed read gives -1 and a short one fewer bytes than the stat promised; the one
    // comparison below catches both.
    const zip_int64_t count = zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    if (count != static_cast<zip_int64_t>(bytes.size())) {
        fail("read back", zip_source_error(source));
    }
    return bytes;
}

}  // namespace

ZipBuilder& ZipBuilder::add(const std::string& name, const std::string& bytes) {
    m_entries.emplace_back(name, bytes);
    return *this;
}

ZipBuilder& ZipBuilder::password(const std::string& password) {
    m_password = password;
    return *this;
}

ZipBuilder& ZipBuilder::compressed(bool compressed) {
    m_compressed = compressed;
    return *this;
}

std::string ZipBuilder::bytes() const {
    if (m_entries.empty()) {
        return kEmptyArchive;
    }
    zip_error_t error;
    zip_error_init(&error);
    SourcePtr source(zip_source_buffer_create(nullptr, 0, 0, &error), &zip_source_free);
    if (!source) {
        fail("buffer", &error);
    }
    // Declared after the source, so when an exception unwinds, the archive is discarded before the
    // last reference to its source goes.
    ArchivePtr archive(zip_open_from_source(source.get(), ZIP_TRUNCATE, &error), &zip_discard);
    if (!archive) {
        fail("open", &error);
    }
    // The archive now holds one reference; this one keeps the written bytes past zip_close.
    zip_source_keep(source.get());
    for (const auto& [name, bytes] : m_entries) {
        addEntry(archive.get(), name, bytes, m_password, m_compressed);
    }
    if (zip_close(archive.get()) != 0) {
        fail("close", zip_get_error(archive.get()));
    }
    // A successful zip_close has already freed the archive, so the pointer gives it up here, or
    // zip_discard would free it a second time. After a failed close the archive still exists and
    // ArchivePtr discards it.
    archive.release();
    return readSource(source.get());
}

void ZipBuilder::writeTo(const std::string& path) const {
    // Built before the file is opened, so a failure in libzip leaves an existing file at the path
    // untouched.
    const std::string zipBytes = bytes();
    std::ofstream out(path, std::ios::binary);
    out << zipBytes;
    if (!out) {
        throw std::runtime_error("ZipBuilder: cannot write " + path);
    }
}

}  // namespace testing_support
