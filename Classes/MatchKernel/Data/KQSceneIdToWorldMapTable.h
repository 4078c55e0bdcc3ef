#pragma once
// Which world-map layer scene file and icon a scene uses ("tables/sceneid_to_worldmap.json").
// Rows {"scene_id", "worldmap_layer_ccbi", "worldmap_icon"}; a later row with the same scene
// id replaces the earlier entry.

#include <map>
#include <memory>
#include <string>

#include "Classes/MatchKernel/Data/KQTableBase.h"

class KQSceneIdToWorldMapEntry {
public:
    static std::shared_ptr<KQSceneIdToWorldMapEntry> create(const Json::Value& row);

    const std::string& getWorldMapLayerCcbi() const { return m_strWorldMapLayerCcbi; }
    const std::string& getWorldMapIcon() const { return m_strWorldMapIcon; }

private:
    std::string m_strWorldMapLayerCcbi;
    std::string m_strWorldMapIcon;
};

class KQSceneIdToWorldMapTable : public KQTableBase {
public:
    static constexpr const char* FIELD_SCENE_ID = "scene_id";
    static constexpr const char* FIELD_WORLDMAP_LAYER_CCBI = "worldmap_layer_ccbi";
    static constexpr const char* FIELD_WORLDMAP_ICON = "worldmap_icon";

    bool ReLoadFromJson() override;

    // The scene's layer scene file and icon; for a scene that is not in the table an error
    // line and the first world map's files.
    std::string getWorldMapCcbFileName(int sceneId) const;
    std::string getWorldMapIconFileName(int sceneId) const;

private:
    // The scene's entry, or null with the error line naming the operation.
    const KQSceneIdToWorldMapEntry* FindEntry(int sceneId, const char* operation, int line) const;

    std::map<int, std::shared_ptr<KQSceneIdToWorldMapEntry>> m_mapEntries;
};
