#pragma once
// Directory creation for the game's writable folders.

// Creates the directory (mode 0755 under the process umask, which is left alone). True when it
// was created or already is a directory; false, with a log line, otherwise (also when a file
// that is not a directory stands at the path).
bool KQCreateDirectory(const char* path);
