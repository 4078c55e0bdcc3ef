#pragma once
// Whole-file reading and writing for the build tools.

#include <filesystem>
#include <optional>
#include <string>

// The file's bytes, or nothing when it cannot be opened or read whole.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Replaces the file with the bytes; false when it cannot be opened, or a write or the close
// fails (a full disk shows only there).
bool WriteWholeFile(const std::filesystem::path& path, const std::string& bytes);
