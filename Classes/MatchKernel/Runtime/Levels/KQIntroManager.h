#pragma once
// The tutorial manager. Only what the runtime and the dialogs call is declared here; the manager
// comes with the tutorials. It is a session object.

#include <memory>
#include <string>

struct KQCELLINDEX;
class KQIntroductionTable;
class KQUserData;

class KQIntroManager {
public:
    virtual ~KQIntroManager() = default;
    // Binds the manager to the user's progress record; true.
    virtual bool Init(std::shared_ptr<KQIntroductionTable> table,
                      std::shared_ptr<KQUserData> userData) = 0;
    // A tutorial is active.
    virtual bool IsIntroShowed() const = 0;
    // Deactivates and drops the active tutorial.
    virtual void CancelIntroduction() = 0;
    // An enter-world-map tutorial is due.
    virtual bool HasEnterWorldMap() const = 0;
    // A button was pressed (empty name: any button); true when that ended the active step.
    virtual bool PressButton(const std::string& buttonName) = 0;
    // A dialog with the id is shown; true when that started a tutorial.
    virtual bool OnDialogShow(const std::string& dialogName) = 0;
    // Dialogs may pop up: no tutorial runs, or the running one waits for a tap.
    virtual bool CanPopupDialog() const = 0;
    // The board's gates: whether the active tutorial lets the player swap the two cells or
    // tap the cell with an item, and the swap made (true when it finished the active step).
    virtual bool CanSwitchCell(const KQCELLINDEX& first, const KQCELLINDEX& second) const = 0;
    virtual bool CanTapItem(const KQCELLINDEX& cell) const = 0;
    virtual bool SwitchCell(const KQCELLINDEX& first, const KQCELLINDEX& second) = 0;
    // The level's move count as the presentation is about to take input; true when that
    // started a tutorial.
    virtual bool OnStepChanged(int step) = 0;
    // The level's goals are met and hero mode starts; true when that started a tutorial.
    virtual bool OnSuperStarTime() { return false; }
    // A booster was used on the cell; true when that ended the active step.
    virtual bool TapItem(const KQCELLINDEX& cell) = 0;
    // A tap that belongs to the tutorial (an overlay tap, the close of an item's
    // announcement): true whenever one is active; it finishes a "tap" step.
    virtual bool Tap() { return false; }
};
