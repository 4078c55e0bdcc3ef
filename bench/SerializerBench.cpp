// Reading level-file sized streams of ints and length-prefixed strings from a memory file.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "libQorSDK/core/file/QorFileSerializer.h"
#include "libQorSDK/core/file/QorMemoryFile.h"

namespace {

// Hands out a copy of one prepared byte string, as the data package hands out a file.
class PreparedSource : public QorIMemFileSource {
public:
    explicit PreparedSource(std::string bytes) : m_bytes(std::move(bytes)) {}

    std::unique_ptr<unsigned char[]> getFileData(const char*, const char*,
                                                 unsigned long* size) override {
        // The caller owns what it gets, so each call needs its own buffer; m_bytes stays intact
        // for the next Open. This copy is part of every timed iteration.
        auto data = std::make_unique<unsigned char[]>(m_bytes.size());
        std::memcpy(data.get(), m_bytes.data(), m_bytes.size());
        *size = m_bytes.size();
        return data;
    }

private:
    std::string m_bytes;
};

// Appends the value's bytes as they lie in memory, so the stream has the byte order and type sizes
// of the machine running the benchmark.
void Append(std::string& bytes, const void* value, std::size_t size) {
    bytes.append(static_cast<const char*>(value), size);
}

std::string Ints(int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        Append(bytes, &i, sizeof i);
    }
    return bytes;
}

// Each string is its length as a raw unsigned, then its characters with no terminator. With a
// four-byte unsigned, "cell_0" takes 4 + 6 = 10 bytes and "cell_10" takes 4 + 7 = 11.
std::string Strings(int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        const std::string text = "cell_" + std::to_string(i);
        const auto length = static_cast<unsigned>(text.size());
        Append(bytes, &length, sizeof length);
        bytes += text;
    }
    return bytes;
}

// Opens the prepared file afresh each iteration and reads count values with read.
template <typename Read>
void ReadAll(benchmark::State& state, const std::string& bytes, Read read) {
    // The bytes must hold at least this many values; callers build them from the same range(0), so
    // the reads end exactly at the end of the data.
    const int count = static_cast<int>(state.range(0));
    PreparedSource source(bytes);
    for (auto _ : state) {
        // Reading uses up the stream, so a new file starts again at the first value. Opening and
        // closing it are timed along with the reads.
        QorMemFile file(&source);
        file.Open("level.bin", "rb");
        const QorFileReader reader(&file);
        for (int i = 0; i < count; ++i) {
            benchmark::DoNotOptimize(read(reader));
        }
    }
    // Counts values, not passes, so the rates for 1000 and 5000 can be compared.
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_ReadInts(benchmark::State& state) {
    ReadAll(state, Ints(static_cast<int>(state.range(0))),
            [](const QorFileReader& reader) { return reader.ReadInt(); });
}
BENCHMARK(BM_ReadInts)->Arg(1000)->Arg(5000);

void BM_ReadStrings(benchmark::State& state) {
    ReadAll(state, Strings(static_cast<int>(state.range(0))),
            [](const QorFileReader& reader) { return reader.ReadString(); });
}
BENCHMARK(BM_ReadStrings)->Arg(1000)->Arg(5000);

}  // namespace
