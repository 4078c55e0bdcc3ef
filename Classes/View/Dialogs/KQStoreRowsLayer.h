#pragma once
// The base of the two stores that sell six rows (crystals for money, fruit for crystals): the
// selection highlight "m_pSelectBack", the row buttons "m_pItemBack1" to "m_pItemBack6" (their
// tags are the row indices 0 to 5) and the labels "m_pNum1".."m_pNum6" and
// "m_pPrice1".."m_pPrice6", all required. A press of a row ("onSelectItem", a control's
// handler) selects it while the store may act. Render thread only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"

namespace engine {
class Button;
}

class KQLabel;

class KQStoreRowsLayer : public KQCCBDialog {
public:
    static constexpr std::size_t kRowCount = 6;
    // The touch priority of the row buttons.
    static constexpr int kRowTouchPriority = 100;

    // Stores the row and puts the highlight, shown, under the row button's parent.
    void SelectItem(int32_t index);
    int32_t GetSelectedIndex() const { return m_iSelectedIndex; }
    void onSelectItem(engine::Node* sender);

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;

    engine::Button* GetRowButton(std::size_t index) const { return m_apItemBack.at(index); }
    KQLabel* GetNumLabel(std::size_t index) const { return m_apNum.at(index); }
    KQLabel* GetPriceLabel(std::size_t index) const { return m_apPrice.at(index); }

protected:
    KQStoreRowsLayer();

    // Every member above bound, in the order named; "miss control" otherwise.
    void CheckRowMembers() const;

private:
    engine::Node* m_pSelectBack = nullptr;
    std::array<engine::Button*, kRowCount> m_apItemBack{};
    std::array<KQLabel*, kRowCount> m_apNum{};
    std::array<KQLabel*, kRowCount> m_apPrice{};
    int32_t m_iSelectedIndex = -1;
};
