/*
 * Groups the picture names of the table's rows by scene id; the set drops a name repeated for the
 * same scene.
 */
#include "KQSceneIdToPicturesTable.h"

#include "Classes/Base/KQTableRow.h"
#include "libQorSDK/core/internal/QorLog.h"

bool KQSceneIdToPicturesTable::ReLoadFromJson() {
    m_mapPictures.clear();
    if (!m_jsonRows.isArray()) {
        return false;
    }
    for (const Json::Value& row : m_jsonRows) {
        if (row.isObject()) {
            m_mapPictures[KQRowInt(row, FIELD_SCENE_ID)].insert(KQRowString(row, FIELD_PICTURES));
        }
    }
    return true;
}

const std::set<std::string>& KQSceneIdToPicturesTable::getPictures(int sceneId) const {
    // Static because the function returns a reference, which must outlive the call when the scene
    // is unknown.
    static const std::set<std::string> none;
    const auto found = m_mapPictures.find(sceneId);
    if (found == m_mapPictures.end()) {
        QorLog(2, "%s:%d, %s", "getPictures", 53, "can not file the pictures of a specific scene");
        return none;
    }
    return found->second;
}
