#pragma once
// What the benchmarks that play the game headless share: a log sink and a stream buffer that
// drop everything, and a play script read whole.

#include <fstream>
#include <iterator>
#include <streambuf>
#include <string>

inline void BenchSilentLog(int, const char*) {}

class BenchNullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

inline std::string BenchReadScript(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
