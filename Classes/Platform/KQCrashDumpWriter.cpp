#include "Classes/Platform/KQCrashDumpWriter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <mutex>

#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP};
constexpr std::size_t kMaxDirectory = 3072;
constexpr int kMaxFrames = 64;

// Everything the handler reads is set up before the handler is installed: it may not allocate.
struct WriterState {
    char m_directory[kMaxDirectory + 1] = {};
    KQCrashDumpCallback m_callback = nullptr;
    void* m_context = nullptr;
    bool m_installed = false;
};

WriterState g_state;
std::mutex g_installMutex;
alignas(16) char g_alternateStack[64 * 1024];
std::atomic_flag g_handling = ATOMIC_FLAG_INIT;

// A fixed-size text buffer filled by hand, since stdio is not async-signal-safe.
class SignalSafeText {
public:
    void Append(const char* text) {
        while (*text != '\0' && m_length < sizeof(m_bytes) - 1) {
            m_bytes[m_length++] = *text++;
        }
        m_bytes[m_length] = '\0';
    }
    void AppendDecimal(std::uint64_t value) {
        char digits[21];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        AppendReversed(digits, count);
    }
    void AppendHex(std::uintptr_t value) {
        char digits[17];
        int count = 0;
        do {
            digits[count++] = "0123456789abcdef"[value & 0xf];
            value >>= 4;
        } while (value != 0);
        Append("0x");
        AppendReversed(digits, count);
    }
    const char* Bytes() const { return m_bytes; }
    std::size_t Length() const { return m_length; }
    // Whether nothing was cut off.
    bool Complete() const { return m_length < sizeof(m_bytes) - 1; }

private:
    void AppendReversed(const char* digits, int count) {
        char ordered[2] = {};
        while (count > 0) {
            ordered[0] = digits[--count];
            Append(ordered);
        }
    }

    char m_bytes[kMaxDirectory + 2048] = {};
    std::size_t m_length = 0;
};

std::uintptr_t InstructionPointer(const void* context) {
    if (context == nullptr) {
        return 0;
    }
    const auto* machine = &static_cast<const ucontext_t*>(context)->uc_mcontext;
#if defined(__x86_64__)
    return static_cast<std::uintptr_t>(machine->gregs[REG_RIP]);
#elif defined(__aarch64__)
    return static_cast<std::uintptr_t>(machine->pc);
#elif defined(__arm__)
    return static_cast<std::uintptr_t>(machine->arm_pc);
#else
    (void)machine;
    return 0;
#endif
}

bool WriteAll(int fd, const char* bytes, std::size_t length) {
    while (length > 0) {
        ssize_t written = write(fd, bytes, length);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

bool WriteDump(const char* path, int signal, const siginfo_t* info, const void* context) {
    SignalSafeText record;
    record.Append("KQCRASHDUMP 1\nsignal ");
    record.AppendDecimal(static_cast<std::uint64_t>(signal));
    record.Append("\naddress ");
    record.AppendHex(reinterpret_cast<std::uintptr_t>(info != nullptr ? info->si_addr : nullptr));
    record.Append("\nip ");
    record.AppendHex(InstructionPointer(context));
    record.Append("\n");
    void* frames[kMaxFrames];
    const int frameCount = backtrace(frames, kMaxFrames);
    for (int i = 0; i < frameCount; ++i) {
        record.Append("frame ");
        record.AppendHex(reinterpret_cast<std::uintptr_t>(frames[i]));
        record.Append("\n");
    }
    record.Append("end\n");

    const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    const bool written = WriteAll(fd, record.Bytes(), record.Length()) && record.Complete();
    return close(fd) == 0 && written;
}

void HandleFatalSignal(int signal, siginfo_t* info, void* context) {
    // A second crash while the first is being written goes straight to the default action.
    if (!g_handling.test_and_set()) {
        SignalSafeText path;
        path.Append(g_state.m_directory);
        path.Append("/");
        path.AppendDecimal(static_cast<std::uint64_t>(getpid()));
        path.Append("-");
        path.AppendDecimal(static_cast<std::uint64_t>(time(nullptr)));
        path.Append(".dmp");
        const bool succeeded = WriteDump(path.Bytes(), signal, info, context);
        if (g_state.m_callback != nullptr) {
            g_state.m_callback(KQCrashDumpDescriptor{path.Bytes()}, g_state.m_context, succeeded);
        }
    }

    // The signal stays blocked until this handler returns; then the default action ends the
    // process (a fault also recurs at the same instruction).
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

void InstallHandlers() {
    stack_t alternate = {};
    alternate.ss_sp = g_alternateStack;
    alternate.ss_size = sizeof(g_alternateStack);
    if (sigaltstack(&alternate, nullptr) != 0) {
        QorLog(2, "KQCrashDumpWriter: no alternate signal stack; dumps use the crashing stack");
    }
    // The unwinder is loaded now, since loading it inside the handler would allocate.
    void* frames[1];
    backtrace(frames, 1);

    struct sigaction action = {};
    action.sa_sigaction = HandleFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals) {
        // A handler already there (the Java VM's) keeps its signal: the VM takes faults of its
        // own through it, ends the process on one it does not own, and that abort is dumped.
        struct sigaction current = {};
        sigaction(signal, nullptr, &current);
        const bool handled = (current.sa_flags & SA_SIGINFO) != 0
                                 ? current.sa_sigaction != nullptr
                                 : current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN;
        if (handled) {
            QorLog(1, "KQCrashDumpWriter: signal %d stays with the handler installed before",
                   signal);
            continue;
        }
        sigaction(signal, &action, nullptr);
    }
}

}  // namespace

bool KQCrashDumpWriter::Install(const std::string& directory, KQCrashDumpCallback callback,
                                void* context) {
    if (directory.empty() || directory.size() > kMaxDirectory ||
        directory.find('\0') != std::string::npos) {
        QorLog(2, "KQCrashDumpWriter: unusable dump directory (%zu bytes); no dump writer",
               directory.size());
        return false;
    }
    std::lock_guard<std::mutex> lock(g_installMutex);
    // The handler may run at any moment: with the signals blocked on this thread the new
    // directory is never seen half-written here, and other threads crash rarely enough.
    sigset_t fatal;
    sigset_t previousMask;
    sigemptyset(&fatal);
    for (int signal : kSignals) {
        sigaddset(&fatal, signal);
    }
    pthread_sigmask(SIG_BLOCK, &fatal, &previousMask);
    directory.copy(g_state.m_directory, directory.size());
    g_state.m_directory[directory.size()] = '\0';
    g_state.m_callback = callback;
    g_state.m_context = context;
    if (!g_state.m_installed) {
        InstallHandlers();
        g_state.m_installed = true;
    }
    pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    return true;
}

std::string KQCrashDumpWriter::Directory() {
    std::lock_guard<std::mutex> lock(g_installMutex);
    return g_state.m_installed ? std::string(g_state.m_directory) : std::string();
}

bool DumpCallback(const KQCrashDumpDescriptor& descriptor, void*, bool succeeded) {
    SignalSafeText line;
    line.Append("Dump path: ");
    line.Append(descriptor.m_path);
    line.Append("\n");
    WriteAll(STDOUT_FILENO, line.Bytes(), line.Length());
    return succeeded;
}
