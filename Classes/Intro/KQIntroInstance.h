#pragma once
// One running tutorial: its table row, its overlay once shown, and the answers to the gates
// while it is active (an inactive one allows everything). Render thread only.
//
//   std::shared_ptr<KQIntroInstance> intro = KQIntroInstance::Create(row);
//   intro->IntroActived();
//   bool allowed = intro->CanSwitchCell({3, 4}, {3, 5});

#include <memory>
#include <string>

#include "Classes/Base/KQBaseDef.h"

struct INTRODUCTION_TABLE_ENTRY;
class KQIntroOverlay;

class KQIntroInstance {
public:
    // The row is the table's and outlives the instance.
    static std::shared_ptr<KQIntroInstance> Create(const INTRODUCTION_TABLE_ENTRY& row);

    const std::string& GetIntroName() const;
    const std::string& GetNextIntroName() const;
    bool HasNextIntro() const;
    const std::string& GetCCBFileName() const;
    const std::string& GetOperation() const;
    const std::string& GetTriggerType() const;
    const INTRODUCTION_TABLE_ENTRY& GetEntry() const { return *m_pEntry; }
    KQIntroOverlay* GetIntroLayer() const { return m_pLayer; }
    bool IsActive() const { return m_bActive; }

    // The operation is "tap".
    bool IsFinishOnTouch() const;
    // Shows the tutorial by its "ccbtype" and makes it active.
    void IntroActived();
    // Hides the overlay, if any, and makes it inactive.
    void IntroDeactived();
    // Keeps the overlay (not owned) and aligns it.
    void SetIntroLayer(KQIntroOverlay* layer);
    // Places the overlay by the row's input area; fatal "invalid intro area pos" for a
    // position of the wrong kind.
    void AlignIntroView(KQIntroOverlay* layer) const;

    // The gates. A "switch" or "tap_item" row whose parameter is not two cells or one cell is
    // fatal "Invalid type of param".
    bool CanSwitchCell(const KQCELLINDEX& first, const KQCELLINDEX& second) const;
    bool CanTapItem(const KQCELLINDEX& cell) const;
    // An empty name allows any button of a "button" row.
    bool CanPressButton(const std::string& buttonName) const;
    bool CanPopupDialog() const;

private:
    explicit KQIntroInstance(const INTRODUCTION_TABLE_ENTRY& row) : m_pEntry(&row) {}

    std::weak_ptr<KQIntroInstance> m_pSelf;
    const INTRODUCTION_TABLE_ENTRY* m_pEntry;
    KQIntroOverlay* m_pLayer = nullptr;
    bool m_bActive = false;
};
