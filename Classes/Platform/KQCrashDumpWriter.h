#pragma once
// The process-wide crash-dump writer: on a fatal signal it writes one small record of the
// crash (KQCrashDump.md) into a directory, hands the file's path to a completion callback and
// lets the process die of its signal. Installed once; a later install only moves it to a new
// directory.

#include <string>

struct KQCrashDumpDescriptor {
    // The dump file's full path, also when the file could not be written.
    const char* m_path;
};

// Called from the signal handler: only async-signal-safe calls are allowed in it.
using KQCrashDumpCallback = bool (*)(const KQCrashDumpDescriptor& descriptor, void* context,
                                     bool succeeded);

class KQCrashDumpWriter {
public:
    // Starts writing dumps into the directory with the callback (may be null), for the fatal
    // signals that have no handler yet. An empty or over-long directory is refused with a log
    // line and changes nothing. Returns whether the
    // writer now writes into that directory.
    static bool Install(const std::string& directory, KQCrashDumpCallback callback, void* context);
    // The directory dumps go to; empty until an install succeeds.
    static std::string Directory();
};

// The activity's completion callback: prints "Dump path: <path>" to standard output and
// answers the success flag unchanged.
bool DumpCallback(const KQCrashDumpDescriptor& descriptor, void* context, bool succeeded);
