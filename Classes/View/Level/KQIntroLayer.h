#pragma once
// The overlay of a tutorial step: a scene file whose members named "...InputRect..." mark the
// places left clear; everything else on screen is dimmed by black masks (opacity 127) that
// meet edge to edge. A touch inside a clear place passes to the views below unless the
// member's name also holds "NonInput"; every other touch is claimed. Every touch is reported
// to the tutorial manager. The tutorial moves the overlay so that one of its controls sits on
// two board cells or on a control of another dialog. It is loaded under the scene's root,
// never stacked, and kept in the scene's cache for the next tutorial of the same file. Render
// thread only.
//
//   KQIntroLayer* overlay = KQIntroLayer::Create("intro/swap.ccbi");
//   intro->SetIntroLayer(overlay);   // aligns it
//   overlay->FillMasks();
//   overlay->Show();

#include <string>
#include <vector>

#include "Classes/Intro/KQIntroView.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/math/Geometry.h"
#include "engine/scenes/LayerKindLoader.h"

namespace engine {
class ColorLayer;
}

class KQIntroLayer : public KQCCBDialog, public KQIntroOverlay {
public:
    static constexpr int kZOrder = 100000;
    static constexpr int kTouchPriority = -100000;

    static KQIntroLayer* create() { return initialised(new KQIntroLayer()); }
    // The file loaded on the current scene when it is an overlay; else null.
    static KQIntroLayer* Create(const std::string& sceneFile);
    std::string className() const override { return "KQIntroLayer"; }

    // Hidden, at its touch priority and z order.
    bool init() override;
    // Records every member with the node helper and each input rectangle; never takes one.
    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    engine::MenuHandler resolveMenuHandler(engine::Object*, const std::string&) override {
        return {};
    }
    engine::ControlHandler resolveControlHandler(engine::Object*, const std::string&) override {
        return {};
    }
    // Tells the tutorial manager, then claims the touch unless an input rectangle passes it.
    bool onTouchBegan(engine::Touch* touch) override;

    void Show();
    void Hide() override;
    // Moves the overlay so that the control's anchor lands on the world point; a control the
    // file lacks is fatal "miss var".
    void AlignWorldPosition(const std::string& controlName, engine::Point worldPoint);
    // To the midpoint of the two board cells' centres.
    void AlignCell(const std::string& controlName, int32_t firstCell, int32_t secondCell) override;
    // To the control a "<layer>_<control>" text names ("Level_<id>" a level of the world
    // map); the screen centre when that dialog is not cached.
    void AlignButton(const std::string& controlName, const std::string& targetText) override;
    // Rebuilds the masks around the input rectangles.
    void FillMasks();

    const std::vector<engine::Rect>& GetInputRects() const { return m_vecInputRects; }
    const std::vector<bool>& GetInputFlags() const { return m_vecInputFlags; }
    const std::vector<engine::ColorLayer*>& GetMasks() const { return m_vecMasks; }

protected:
    KQIntroLayer() = default;
    void registerTouch() override;

private:
    // The node AlignButton's target text names; null when its dialog is not cached.
    engine::Node* FindTarget(const std::string& targetText) const;

    std::vector<engine::Rect> m_vecInputRects;
    std::vector<engine::ColorLayer*> m_vecMasks;  // children
    std::vector<bool> m_vecInputFlags;
};
KQ_DECLARE_NODE_LOADER(KQIntroLayer, engine::LayerKindLoader)
