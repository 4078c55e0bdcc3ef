#pragma once
// A fresh directory under the system's temporary folder, removed with its contents
// when the object goes.

#include <filesystem>
#include <string>

namespace testing_support {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // The path of a name inside the directory, as text.
    std::string file(const std::string& name) const;
    // Writes the bytes to the name (parents created) and returns its path.
    std::string write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;

private:
    std::filesystem::path m_path;
};

}  // namespace testing_support
