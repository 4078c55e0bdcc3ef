#pragma once
// Which pictures to preload for a scene ("tables/sceneid_to_pictures.json"). Each row
// {"scene_id": integer, "pictures": one picture name} adds a picture to its scene.

#include <map>
#include <set>
#include <string>

#include "Classes/MatchKernel/Data/KQTableBase.h"

class KQSceneIdToPicturesTable : public KQTableBase {
public:
    static constexpr const char* FIELD_SCENE_ID = "scene_id";
    static constexpr const char* FIELD_PICTURES = "pictures";

    bool ReLoadFromJson() override;

    // The scene's pictures, in name order; valid while the table lives and is not re-parsed.
    // A scene that is not in the table gives an empty set and an error line.
    const std::set<std::string>& getPictures(int sceneId) const;

private:
    std::map<int, std::set<std::string>> m_mapPictures;
};
