#pragma once

// Copies a file that the engine's file utilities can read (so asset-archive names work) to
// a plain path; false, with a log line, when the source cannot be read or the copy written.
bool KQCopyFile(const char* from, const char* to);
