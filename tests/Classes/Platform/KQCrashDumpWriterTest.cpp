/*
 * Crashes forked children on purpose and checks what the dump writer leaves behind. A child
 * installs the writer, raises a fatal signal and dies, while the parent checks the signal or exit
 * code, the text on standard error, the dump directory and the captured standard output. Temporary
 * directories are made before the fork so that both processes know the same paths. Install takes
 * effect in the children only, apart from the last test, where it must refuse.
 */
#include "Classes/Platform/KQCrashDumpWriter.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::LogCapture;
using testing_support::TempDir;

#if defined(__SANITIZE_ADDRESS__)
// GCC defines the macro, Clang answers through __has_feature. The inner check is nested because a
// preprocessor without __has_feature could not parse the call.
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// The activity's callback, with its answer told on standard error for the death test's match.
bool ReportingCallback(const KQCrashDumpDescriptor& descriptor, void* context, bool succeeded) {
    const bool answer = DumpCallback(descriptor, context, succeeded);
    // Uses write rather than stdio: it may be called from a signal handler, and nothing is left in
    // a buffer when the process dies.
    const char* line = answer ? "callback answered true\n" : "callback answered false\n";
    (void)!write(STDERR_FILENO, line, std::char_traits<char>::length(line));
    return answer;
}

// The volatile access keeps the compiler from dropping the store.
void NullWrite() {
    *static_cast<volatile int*>(nullptr) = 1;
}
// Volatile operands force the division to happen at run time. The signal depends on a processor
// that traps on integer division by zero, as x86 does.
void DivideByZero() {
    volatile int dividend = 7;
    volatile int zero = 0;
    volatile int result = dividend / zero;
    (void)result;
}
void IllegalInstruction() {
    __builtin_trap();
}
// A read of a mapped page past the end of its file.
void ReadPastMappedFile() {
    // A writable array, since mkstemp replaces the X characters in place.
    char path[] = "/tmp/kq-bus-XXXXXX";
    const int fd = mkstemp(path);
    // The open descriptor keeps the file usable, and nothing is left in /tmp when the process
    // dies. The file is empty, so even its first mapped page lies past the end and reading it
    // raises SIGBUS.
    unlink(path);
    const auto* page =
        static_cast<volatile char*>(mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0));
    (void)page[0];
}
void Abort() {
    std::abort();
}
void Breakpoint() {
    std::raise(SIGTRAP);
}

struct CrashCase {
    const char* name;
    int signal;
    void (*crash)();
    // True where AddressSanitizer handles the signal itself, so the case is skipped in such
    // builds.
    bool sanitizerOwnsSignal;
};

// GoogleTest finds this by its name and argument type, and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const CrashCase& crash, std::ostream* out) {
    *out << crash.name;
}

const CrashCase kCrashes[] = {
    {"NullWrite", SIGSEGV, NullWrite, true},
    {"ReadPastMappedFile", SIGBUS, ReadPastMappedFile, true},
    {"DivideByZero", SIGFPE, DivideByZero, true},
    {"IllegalInstruction", SIGILL, IllegalInstruction, false},
    {"Abort", SIGABRT, Abort, false},
    {"Breakpoint", SIGTRAP, Breakpoint, false},
};

// A file that cannot be opened reads as empty text, so the comparisons on it fail rather than the
// read.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The order of the entries is unspecified, so callers rely on the count or on a single file.
std::vector<fs::path> FilesIn(const fs::path& directory) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(directory)) {
        files.push_back(entry.path());
    }
    return files;
}

// The child's standard output goes to a file the parent reads after the child died.
void SendStdoutTo(const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Standard output now refers to the file itself, so the extra descriptor can be closed.
    dup2(fd, STDOUT_FILENO);
    close(fd);
}

// The crashing child must write into the parent's temporary directories, so it is forked
// from the running test rather than started afresh.
class ForkedDeathTest : public testing::Test {
protected:
    void SetUp() override {
        // The flag is shared by the whole test program, so the old style is kept for TearDown to
        // put back.
        m_style = GTEST_FLAG_GET(death_test_style);
        GTEST_FLAG_SET(death_test_style, "fast");
    }
    void TearDown() override { GTEST_FLAG_SET(death_test_style, m_style); }

private:
    std::string m_style;
};

class KQCrashDumpWriterTest : public ForkedDeathTest {};

class KQCrashDumpWriterCrashTest : public ForkedDeathTest,
                                   public testing::WithParamInterface<CrashCase> {
protected:
    // Dumps and captured output have separate directories, so the count of dumps is not disturbed
    // by the stdout file.
    TempDir m_dumps;
    TempDir m_output;
};

TEST_P(KQCrashDumpWriterCrashTest, TheChildDiesOfItsSignalLeavingOneDumpAndItsPath) {
    const CrashCase& crash = GetParam();
    if (kAddressSanitizer && crash.sanitizerOwnsSignal) {
        GTEST_SKIP() << "AddressSanitizer's own handler takes this signal ahead of the writer";
    }
    const std::string stdoutPath = m_output.file("stdout");
    // The block runs in the child alone, so its redirected output and signal handlers do not reach
    // the parent. The last argument is matched against the child's standard error.
    EXPECT_EXIT(
        {
            SendStdoutTo(stdoutPath);
            KQCrashDumpWriter::Install(m_dumps.path().string(), ReportingCallback, nullptr);
            crash.crash();
        },
        testing::KilledBySignal(crash.signal), "callback answered true");

    const std::vector<fs::path> dumps = FilesIn(m_dumps.path());
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0].extension(), ".dmp");
    const std::string record = ReadFile(dumps[0]);
    // Searching backwards from position 0 can match only at the start, so 0 means the record
    // begins with this header. For SIGSEGV on Linux the second line is "signal 11".
    EXPECT_EQ(record.rfind("KQCRASHDUMP 1\nsignal " + std::to_string(crash.signal) + "\n", 0), 0u)
        << record;
    EXPECT_NE(record.find("\nip 0x"), std::string::npos) << record;
    EXPECT_NE(record.find("\nframe 0x"), std::string::npos) << record;
    // The closing line shows that the record was written to its end.
    EXPECT_TRUE(record.ends_with("\nend\n")) << record;
    // An exact match, so the path is printed once and nothing else is.
    EXPECT_EQ(ReadFile(stdoutPath), "Dump path: " + dumps[0].string() + "\n");
}

// The generator names each test after its crash instead of a number. GoogleTest wants such names
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(FatalSignals, KQCrashDumpWriterCrashTest, testing::ValuesIn(kCrashes),
                         [](const testing::TestParamInfo<CrashCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(KQCrashDumpWriterTest, WhenTheDumpCannotBeWrittenTheCallbackSaysSoAndTheChildStillDies) {
    TempDir temp;
    // A regular file where the directory should be: no dump can be created in it, even as root.
    const std::string notADirectory = temp.write("not-a-directory", "");
    const std::string stdoutPath = temp.file("stdout");
    EXPECT_EXIT(
        {
            SendStdoutTo(stdoutPath);
            KQCrashDumpWriter::Install(notADirectory, ReportingCallback, nullptr);
            Abort();
        },
        testing::KilledBySignal(SIGABRT), "callback answered false");
    // Only the start is compared because the dump's file name is not known here. The path is
    // printed even though the write failed.
    EXPECT_EQ(ReadFile(stdoutPath).rfind("Dump path: " + notADirectory + "/", 0), 0u);
}

TEST_F(KQCrashDumpWriterTest, ALaterInstallMovesTheDumpsToTheNewDirectory) {
    TempDir first;
    TempDir second;
    EXPECT_EXIT(
        {
            KQCrashDumpWriter::Install(first.path().string(), ReportingCallback, nullptr);
            KQCrashDumpWriter::Install(second.path().string(), ReportingCallback, nullptr);
            Abort();
        },
        testing::KilledBySignal(SIGABRT), "callback answered true");
    // Both installs happen in the same child, so an empty first directory shows that the later one
    // replaced it.
    EXPECT_EQ(FilesIn(first.path()).size(), 0u);
    EXPECT_EQ(FilesIn(second.path()).size(), 1u);
}

void PreviousHandler(int) {
    constexpr char kLine[] = "the previous handler ran\n";
    (void)!write(STDERR_FILENO, kLine, sizeof(kLine) - 1);
    // Ends the process from inside the handler. Exit code 3 tells this end apart from a death by
    // SIGTRAP.
    _exit(3);
}

// A handler from before the writer (the Java VM's) keeps its signal and decides alone.
TEST_F(KQCrashDumpWriterTest, AHandlerInstalledBeforeTheWriterKeepsItsSignal) {
    TempDir dumps;
    // The order matters: the handler has to be in place before Install runs.
    EXPECT_EXIT(
        {
            std::signal(SIGTRAP, PreviousHandler);
            KQCrashDumpWriter::Install(dumps.path().string(), ReportingCallback, nullptr);
            Breakpoint();
        },
        testing::ExitedWithCode(3), "the previous handler ran");
    EXPECT_EQ(FilesIn(dumps.path()).size(), 0u);
}

TEST_F(KQCrashDumpWriterTest, AnUnusableDirectoryIsRefusedWithOneLineAndInstallsNothing) {
    // Empty, longer than Linux's limit of 4096 bytes for a path, and with a zero byte inside. The
    // explicit length 6 keeps that byte in the string.
    const std::string cases[] = {"", std::string(5000, 'd'), std::string("/tmp\0x", 6)};
    for (const std::string& directory : cases) {
        LogCapture log;
        EXPECT_FALSE(KQCrashDumpWriter::Install(directory, ReportingCallback, nullptr));
        EXPECT_EQ(log.texts().size(), 1u) << directory.size();
        // Holds because the other tests install the writer only in their children, so this process
        // has never had a directory set.
        EXPECT_EQ(KQCrashDumpWriter::Directory(), "");
    }
}

}  // namespace
