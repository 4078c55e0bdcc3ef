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

// Replaces the file with the bytes through a temporary file beside it, renamed over it once
// whole, so that a failed or interrupted run leaves no half file. A target that is a symbolic
// link, or exists and is not a regular file (a device, a pipe), is written in place. False, with
// the reason, when the temporary file cannot be made, or a write, the close or the rename fails.
bool ReplaceFile(const std::filesystem::path& path, const std::string& bytes, std::string& error);
