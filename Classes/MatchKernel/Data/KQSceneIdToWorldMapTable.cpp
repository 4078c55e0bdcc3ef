/*
 * Maps a scene id to the layer file and icon its row names. ReLoadFromJson builds an entry from
 * each object row, and both file name getters go through FindEntry, falling back to fixed names
 * when it returns null.
 */
#include "KQSceneIdToWorldMapTable.h"

#include "Classes/Base/KQTableRow.h"
#include "libQorSDK/core/internal/QorLog.h"

std::shared_ptr<KQSceneIdToWorldMapEntry> KQSceneIdToWorldMapEntry::create(const Json::Value& row) {
    auto entry = std::make_shared<KQSceneIdToWorldMapEntry>();
    entry->m_strWorldMapLayerCcbi =
        KQRowString(row, KQSceneIdToWorldMapTable::FIELD_WORLDMAP_LAYER_CCBI);
    entry->m_strWorldMapIcon = KQRowString(row, KQSceneIdToWorldMapTable::FIELD_WORLDMAP_ICON);
    return entry;
}

bool KQSceneIdToWorldMapTable::ReLoadFromJson() {
    // Cleared before the array check, so rows that are not an array leave the table empty as well
    // as returning false; single rows that are not objects are skipped without a log line.
    m_mapEntries.clear();
    if (!m_jsonRows.isArray()) {
        return false;
    }
    for (const Json::Value& row : m_jsonRows) {
        if (row.isObject()) {
            m_mapEntries[KQRowInt(row, FIELD_SCENE_ID)] = KQSceneIdToWorldMapEntry::create(row);
        }
    }
    return true;
}

std::string KQSceneIdToWorldMapTable::getWorldMapCcbFileName(int sceneId) const {
    const KQSceneIdToWorldMapEntry* entry = FindEntry(sceneId, "getWorldMapCcbFileName", 86);
    return entry != nullptr ? entry->getWorldMapLayerCcbi() : "WorldMapLayer1.ccbi";
}

std::string KQSceneIdToWorldMapTable::getWorldMapIconFileName(int sceneId) const {
    const KQSceneIdToWorldMapEntry* entry = FindEntry(sceneId, "getWorldMapIconFileName", 98);
    return entry != nullptr ? entry->getWorldMapIcon() : "ui/maplist/maplist_1.png";
}

const KQSceneIdToWorldMapEntry* KQSceneIdToWorldMapTable::FindEntry(int sceneId,
                                                                    const char* operation,
                                                                    int line) const {
    const auto found = m_mapEntries.find(sceneId);
    if (found == m_mapEntries.end()) {
        QorLog(2, "%s:%d, %s", operation, line, "can not file the world map layer ccb file name");
        return nullptr;
    }
    // The map keeps ownership, so the pointer holds only until the next reload; the getters copy
    // the text out at once.
    return found->second.get();
}
