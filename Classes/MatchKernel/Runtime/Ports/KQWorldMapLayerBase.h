#pragma once
// The world map layer. Only what the player data, the runtime and the view manager call is
// declared here; the view's map base (KQWorldMapLayerBaseImpl) implements it for the world map
// of one scene and the week-event map.

#include <cstdint>
#include <functional>

class KQWorldMapLayerBase {
public:
    virtual ~KQWorldMapLayerBase() = default;

    // Marks the player's obstacle level on the map as ready to pass.
    virtual void showObstacleLevelReady() = 0;
    // Hides the map layer.
    virtual void Hide() = 0;
    virtual void Show() = 0;
    // Enters the map at the level after a level or a dialog: advance asks the map to move the
    // avatar on to the next level, won tells that the level was won.
    virtual void EnterWorldMap(int32_t levelId, bool advance, bool won) = 0;
    // Redraws the avatars on the map.
    virtual void UpdateAvatars() = 0;
    // The map's automatic play step: starts the current level (or the next one) when the
    // automatic play test allows.
    virtual void AutoTest() = 0;
    // Queues the callback; the map runs its queue in order once it takes input.
    virtual void AddDelayCallback(std::function<void()> callback) = 0;
};
