#pragma once
// The committed stored form of a saved record (tests/data/records/NAME), against which a
// record's written text is compared byte for byte. With KQ_WRITE_GOLDEN=1 in the
// environment the text is written to the file instead, and the test fails so that the new
// file is looked at before it is committed.
//
//   ExpectGoldenRecord("player_record.json", record->toJSONStream());

#include <string>

namespace testing_support {

// The file's bytes; a test failure and an empty text when it cannot be read.
std::string GoldenRecord(const std::string& name);
void ExpectGoldenRecord(const std::string& name, const std::string& written);

}  // namespace testing_support
