#pragma once
// The growing row list of the live events' rank lists: rows of a row scene file, 105 apart on
// a vertical scroll view in the place of the dialog's list area, made on demand while the
// player scrolls. Each step (once a second) works out how deep the player looks, rebuilds the
// rows when the shown list was replaced (its version moved), and makes at most 10 new rows,
// never beyond the 100th or the rows the list holds: the last index is
// min(depth, n + 9, 99, |L| - 1) with n the rows made so far. Render thread only.
//
//   m_kRows.Attach(m_pScroll);
//   m_kRows.Grow(list.GetVersion(), list.size(), [&] { logic->UpdateWorldRecord(); },
//                [&](KQCCBAnimNode* row, std::size_t i) { ... fill row i ... });

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Node;
}

class KQCCBAnimNode;
class KQScrollView;

class KQEventRankRows {
public:
    static constexpr float kRowPitch = 105;
    static constexpr std::size_t kMaxRows = 100;
    static constexpr std::size_t kRowsPerStep = 10;
    // Once the player looks at the last row made, at least this many more are wanted.
    static constexpr std::size_t kLookAhead = 5;

    explicit KQEventRankRows(std::string rowFile) : m_strRowFile(std::move(rowFile)) {}

    // The scroll view in the area's place, the area as its container.
    void Attach(engine::Node* area);
    KQScrollView* GetScrollView() const { return m_pScrollView; }
    engine::Node* GetContainer() const { return m_pContainer; }
    const std::vector<KQCCBAnimNode*>& GetRows() const { return m_vRows; }

    // The selected tab (0 top players, 1 friends) and its stamp of the list shown.
    int32_t GetTab() const { return m_iTab; }
    // Selects the tab and clears its stamp, so the next step rebuilds the rows.
    void SelectTab(int32_t tab);

    // One step over the selected tab's list of `size` rows at `version`. On the top-players
    // tab, `nextPage` is asked when the rows wanted pass the list and the list is not
    // complete. `fill` fills each new row (taken from the node cache) before it is placed.
    void Grow(int32_t version, std::size_t size, bool complete,
              const std::function<void()>& nextPage,
              const std::function<void(KQCCBAnimNode* row, std::size_t index)>& fill);

private:
    std::string m_strRowFile;
    engine::Node* m_pContainer = nullptr;
    KQScrollView* m_pScrollView = nullptr;
    std::vector<KQCCBAnimNode*> m_vRows;
    int32_t m_iTab = 0;
    int32_t m_aStamps[2] = {0, 0};
};
