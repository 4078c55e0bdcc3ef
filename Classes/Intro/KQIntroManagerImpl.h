#pragma once
// The tutorial manager: decides when a row of the introduction table starts (by its trigger,
// its condition and whether it was shown), records shown rows in the player data, keeps at
// most one active tutorial and answers the gates the interface asks before the player acts.
// A session object: clearing the session drops the active tutorial. Render thread only.
//
//   manager->Init(table, userData);
//   manager->OnEnterWorldMap();                // the first due "enter_worldmap" row starts
//   if (manager->CanSwitchCell(a, b)) { ...; manager->SwitchCell(a, b); }

#include <memory>
#include <string>

#include "Classes/Base/KQBaseDef.h"
#include "Classes/MatchKernel/Runtime/Core/IGameSession.h"
#include "Classes/MatchKernel/Runtime/Levels/KQIntroManager.h"

struct INTRODUCTION_TABLE_ENTRY;
class KQIntroInstance;

class KQIntroManagerImpl : public KQIntroManager, public IGameSession {
public:
    bool Init(std::shared_ptr<KQIntroductionTable> table,
              std::shared_ptr<KQUserData> userData) override;
    // Drops the active tutorial without hiding it: its overlay goes with the scene.
    void OnSessionCleared() override;

    bool IsIntroShowed() const override;
    // The player data records the row as shown.
    bool IsIntroShowed(const INTRODUCTION_TABLE_ENTRY& row) const;
    // Fatal "Unsupport condition" for a condition the manager does not know.
    bool MatchCondition(const INTRODUCTION_TABLE_ENTRY& row) const;
    bool HasEnterWorldMap() const override;

    // Each starts the first due row of its trigger; true when one started.
    bool OnEnterWorldMap();
    bool OnSuperStarTime() override;
    bool OnDialogShow(const std::string& dialogName) override;
    bool OnStepChanged(int step) override;

    // Starts the row as the active tutorial (the previous one deactivated).
    void TriggerIntroduction(const INTRODUCTION_TABLE_ENTRY& row);
    // The active tutorial is done: its next one starts, unchecked, or none remains.
    void ClearIntroduction();
    void CancelIntroduction() override;

    bool CanSwitchCell(const KQCELLINDEX& first, const KQCELLINDEX& second) const override;
    bool CanTapItem(const KQCELLINDEX& cell) const override;
    bool CanPressButton(const std::string& buttonName) const;
    bool CanPopupDialog() const override;

    // True when the action finished the active tutorial.
    bool SwitchCell(const KQCELLINDEX& first, const KQCELLINDEX& second) override;
    bool TapItem(const KQCELLINDEX& cell) override;
    bool PressButton(const std::string& buttonName) override;
    // A tap on the overlay: it belongs to the tutorial (true) whenever one is active, and
    // finishes a "tap" one.
    bool Tap() override;

    const std::shared_ptr<KQIntroInstance>& GetActiveIntro() const { return m_pCurIntro; }

private:
    // The first row that fits, holds its condition and was not shown; null for none.
    template <class Fits>
    const INTRODUCTION_TABLE_ENTRY* FindDue(const std::string& trigger, Fits fits) const;
    template <class Fits>
    bool TriggerFirstDue(const std::string& trigger, Fits fits);
    bool BoostEmpty(int boostIndex) const;

    std::shared_ptr<KQUserData> m_pUserData;
    std::shared_ptr<KQIntroInstance> m_pCurIntro;
    std::shared_ptr<KQIntroductionTable> m_pTable;
};
