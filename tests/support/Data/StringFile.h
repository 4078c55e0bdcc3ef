#pragma once
// The SDK's file over a byte string (QorStringFile) under the tests' name.
//
//   StringFile file("level.bin", bytes);
//   level.LoadBinary(&file);

#include <string>

#include "libQorSDK/core/file/QorStringFile.h"

namespace testing_support {

class StringFile : public QorStringFile {
public:
    using QorStringFile::QorStringFile;

    const std::string& bytes() const { return GetBytes(); }
};

}  // namespace testing_support
