#pragma once
// A record kept as one JSON file: the subclass gives its JSON form and its file path.

#include <string>

#include "libQorSDK/core/internal/IJsonSerializable.h"

class QorJsonSavedData : public IJsonSerializable {
public:
    // Writes toJSON to the file; the result of WriteJsonToFile.
    bool Save();
    // False when the file does not exist; otherwise hands the parsed file to Parse.
    bool Load();

protected:
    virtual std::string GetFilePath() const = 0;
};
