#pragma once
// Whole-file reading for the build tools.

#include <filesystem>
#include <optional>
#include <string>

// The file's bytes, or nothing when it cannot be opened or read whole.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);
