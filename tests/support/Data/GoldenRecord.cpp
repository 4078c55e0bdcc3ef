/*
 * Compares a record's text with a file below KQ_RECORD_GOLDEN_DIR, or overwrites that file when
 * the environment asks for it.
 */
#include "GoldenRecord.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace testing_support {

namespace {

std::string PathOf(const std::string& name) {
    return std::string(KQ_RECORD_GOLDEN_DIR) + "/" + name;
}

}  // namespace

std::string GoldenRecord(const std::string& name) {
    // Binary mode, as in the writing below, keeps line ends untranslated for the byte comparison.
    std::ifstream file(PathOf(name), std::ios::binary);
    if (!file) {
        ADD_FAILURE() << "cannot read " << PathOf(name);
        return std::string();
    }
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void ExpectGoldenRecord(const std::string& name, const std::string& written) {
    const char* rewrite = std::getenv("KQ_WRITE_GOLDEN");
    // The null check must come first; a value other than "1", such as "0", still compares.
    if (rewrite != nullptr && std::string(rewrite) == "1") {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the failure is reported.
        std::ofstream(PathOf(name), std::ios::binary) << written;
        ADD_FAILURE() << "wrote " << PathOf(name) << "; look at it, then run again without "
                      << "KQ_WRITE_GOLDEN";
        return;
    }
    EXPECT_EQ(written, GoldenRecord(name)) << "the stored form of " << name << " changed";
}

}  // namespace testing_support
