/*
 * Creates a uniquely named directory, resolves names against it and deletes the whole tree at the
 * end.
 */
#include "TempDir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kqtest-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so on success pattern holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed for " + pattern);
    }
    m_path = pattern;
}

TempDir::~TempDir() {
    // Taking the error code keeps remove_all from throwing file system errors out of the
    // destructor; a failed removal is ignored.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempDir::file(const std::string& name) const {
    return (m_path / name).string();
}

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path target = m_path / name;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary);
    out << bytes;
    if (!out) {
        throw std::runtime_error("cannot write " + target.string());
    }
    return target.string();
}

std::string TempDir::read(const std::string& name) const {
    // A missing file is not reported: it reads as empty text, just like an empty file.
    std::ifstream in(m_path / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace testing_support
