#pragma once
// What the tutorials need of the view, declared here and implemented there: the overlay of a
// running tutorial, and the view operations that make one, show the item-unlocked dialog and
// answer which level is selected or played. Without a view in place nothing is shown and no
// level is selected. Render thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class KQIntroInstance;

// The overlay scene of a tutorial (its masks, the hand, the text).
class KQIntroOverlay {
public:
    virtual ~KQIntroOverlay() = default;
    virtual void Hide() = 0;
    // Moves the overlay so that its control sits at the midpoint of the two cells (linear
    // numbers, column plus 8 times row).
    virtual void AlignCell(const std::string& controlName, int32_t firstCell,
                           int32_t secondCell) = 0;
    // Moves the overlay so that its control sits on the dialog control of that name.
    virtual void AlignButton(const std::string& controlName, const std::string& buttonName) = 0;
};

class KQIntroView {
public:
    virtual ~KQIntroView() = default;

    // The view in place; null while there is none.
    static std::shared_ptr<KQIntroView> GetInstance() { return Instance(); }
    static void SetInstance(std::shared_ptr<KQIntroView> view) { Instance() = std::move(view); }

    // Makes the overlay from the instance's scene file, hands it to the instance (which aligns
    // it), fills its masks and shows it.
    virtual void ShowIntroView(const std::shared_ptr<KQIntroInstance>& intro) = 0;
    // Pushes the item-unlocked dialog of the item type on the current scene.
    virtual void ShowItemUnlock(int32_t itemType) = 0;
    // The level chosen on the map (-1 for none).
    virtual int32_t GetCurSelLevelID() const = 0;
    // The table id of the level being played; none between levels.
    virtual std::optional<int32_t> GetPlayingLevelId() const = 0;

private:
    static std::shared_ptr<KQIntroView>& Instance() {
        static std::shared_ptr<KQIntroView> instance;
        return instance;
    }
};
