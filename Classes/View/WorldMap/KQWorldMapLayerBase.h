#pragma once
// The world map layer. Only what the player data calls is declared here; the map comes with
// the world map.

class KQWorldMapLayerBase {
public:
    virtual ~KQWorldMapLayerBase() = default;

    // Marks the player's obstacle level on the map as ready to pass.
    virtual void showObstacleLevelReady() = 0;
};
