#pragma once
// The banner that shows a level's goals on the board as the level starts: one picture per
// collect goal with the number to collect, or, in a boss level, the pictures of the objects
// that hurt the boss; nothing changes for a climber level. The level presentation loads it
// under the goal display's parent, fills it and plays its default timeline. It is never pushed
// on the dialog stack and has no buttons. Render thread only.
//
//   auto* preview = dynamic_cast<KQLevelTargetLayer*>(scene->loadFromFile(kFile, parent));
//   if (preview && preview->InitByLevel(level->GetLevelData())) preview->PlayDefaultAnimation();

#include <array>
#include <cstdint>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/math/Geometry.h"
#include "engine/scenes/LayerKindLoader.h"

class KQLevelData;
namespace engine {
class Sprite;
}

class KQLevelTargetLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "gfx/leveltargetshow.ccbi";
    static constexpr int32_t kSlots = 4;

    static KQLevelTargetLayer* create() { return initialised(new KQLevelTargetLayer()); }
    std::string className() const override { return "KQLevelTargetLayer"; }

    // Every member must be in the file (fatal "Miss control!"); the markers' places are kept.
    void AfterCreate() override;
    // Hidden until its user shows it.
    void OnLoad() override;

    // Fills the slots from the level's goals: the boss's weapons in ascending type (no
    // counts), nothing for a climber level, else the collect goals with their counts. Level
    // files also come from the server, so a level without goals, with more than four or with
    // a goal that is not a collect goal is refused: false, logged, the slots as they were.
    bool InitByLevel(const KQLevelData& level);
    // The middle of slot i's equal share of the span between the two markers.
    engine::Point GetTargetPos(int32_t index) const;
    int32_t GetTargetCount() const { return m_iTargetCount; }

protected:
    KQLevelTargetLayer() = default;

private:
    // Shows the first count slots with the object types' pictures, and the counts when given.
    void ShowSlots(const std::array<int32_t, kSlots>& types,
                   const std::array<int32_t, kSlots>* counts, int32_t count);

    engine::Node* m_pTargetNodeParent = nullptr;
    std::array<engine::Node*, kSlots> m_aTargetNodes{};
    std::array<engine::Sprite*, kSlots> m_aSprites{};
    std::array<engine::Node*, kSlots> m_aLabels{};
    engine::Point m_kLeft;
    engine::Point m_kRight;
    int32_t m_iTargetCount = 0;
};
KQ_DECLARE_NODE_LOADER(KQLevelTargetLayer, engine::LayerKindLoader)
