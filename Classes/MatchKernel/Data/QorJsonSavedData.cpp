/*
 * Saves and reloads one JSON record; when the file is missing, the record keeps its present
 * values.
 */
#include "QorJsonSavedData.h"

#include "KQJsonFile.h"

bool QorJsonSavedData::Save() {
    return WriteJsonToFile(GetFilePath().c_str(), toJSON());
}

bool QorJsonSavedData::Load() {
    const std::string path = GetFilePath();
    if (!IsFileExist(path)) {
        return false;
    }
    Parse(ReadJsonFromFile(path.c_str()));
    return true;
}
