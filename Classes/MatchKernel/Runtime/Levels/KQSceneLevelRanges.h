#pragma once
// Which levels each map scene holds: scene id -> its first and last world level id, with the
// scene ids in order. Filled from the world table's rows; event levels (ids above 10000) are
// not on a map scene.
//
//   ranges.Populate(row.m_iSceneId, row.m_ID);
//   int32_t scene = ranges.GetSceneId(levelId);   // 0: none

#include <cstdint>
#include <map>
#include <set>
#include <utility>

class KQSceneLevelRanges {
public:
    // The ids that mean no scene and no level.
    static constexpr int32_t kInvalidSceneId = 0;
    static constexpr int32_t kInvalidLevelId = 0;

    // Widens the scene's range to the level (a new scene starts with the level alone).
    void Populate(int32_t sceneId, int32_t levelId);
    void Clear();

    // The scene of the level: the last scene for a level beyond it, else the first scene in
    // id order whose range holds the level; the invalid scene id when none does.
    int32_t GetSceneId(int32_t levelId) const;
    // The scene's first and last level; the invalid level id for a scene without a range.
    int32_t GetStartLevel(int32_t sceneId) const;
    int32_t GetEndLevel(int32_t sceneId) const;
    // The scene after or before the scene, in id order; false at either end, and false, logged,
    // for a scene that is not known.
    bool GetNextSceneId(int32_t sceneId, int32_t& next) const;
    bool GetPreviousSceneId(int32_t sceneId, int32_t& previous) const;
    int32_t GetNumberOfScenes() const { return static_cast<int32_t>(m_setSceneIds.size()); }
    const std::set<int32_t>& GetSceneIds() const { return m_setSceneIds; }

private:
    std::map<int32_t, std::pair<int32_t, int32_t>> m_mapRanges;
    std::set<int32_t> m_setSceneIds;
};
