#pragma once
// Builds a real ZIP file with libzip, optionally with every entry encrypted (traditional
// PKWARE) under one password. Entries keep the order they were added in. No entries give
// an empty archive.
//
//   std::string bytes = ZipBuilder().add("a.json", "{}").password("secret").bytes();
//   ZipBuilder().add("a.json", "{}").writeTo(dir.file("pack.zip"));
//
// Failures throw std::runtime_error.

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class ZipBuilder {
public:
    // A name ending with "/" adds a folder entry (the bytes are ignored).
    ZipBuilder& add(const std::string& name, const std::string& bytes);
    // An empty password stores the entries in the clear.
    ZipBuilder& password(const std::string& password);
    // Deflate (the default) or store.
    ZipBuilder& compressed(bool compressed);

    std::string bytes() const;
    void writeTo(const std::string& path) const;

private:
    std::vector<std::pair<std::string, std::string>> m_entries;
    std::string m_password;
    bool m_compressed = true;
};

}  // namespace testing_support
