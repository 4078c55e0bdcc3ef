/*
 * Places a tutorial overlay and dims the screen around its clear rectangles. While the file is
 * loaded, bindMember collects the rectangles in the layer's own space, so they move with the layer
 * when AlignCell or AlignButton shifts it through AlignWorldPosition. FillMasks measures the
 * screen in that same space, so it has to run after the alignment, and again after a later move.
 * Show and Hide switch touch together with visibility, so a hidden overlay takes no touches.
 */
#include "KQIntroLayer.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Levels/KQIntroManager.h"
#include "Classes/MatchKernel/Runtime/Ports/KQViewManager.h"
#include "Classes/MatchKernel/Runtime/Ports/KQWorldMapLayerBase.h"
#include "Classes/View/Level/KQMapLayer.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "engine/app/Director.h"
#include "engine/input/Touch.h"
#include "engine/nodes/ColorLayer.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

constexpr std::uint8_t kMaskOpacity = 127;

// The dialog a target text's layer word stands for.
const std::map<std::string, std::string>& LayerFiles() {
    // Built on the first call and returned by reference, so FindTarget may compare iterators from
    // separate calls. "Level" is not listed because FindTarget handles it before looking here.
    static const std::map<std::string, std::string> files = {
        {"World", "WorldMapUILayer.ccbi"}, {"Target", "TargetLayer.ccbi"},
        {"Item", "ItemLayer.ccbi"},        {"Start", "StartLevelLayer.ccbi"},
        {"Boss", "BossStartLayer.ccbi"},   {"Obstacle", "ObstacleLevelLayer.ccbi"},
        {"Fail", "LevelFailLayer.ccbi"},   {"Success", "LevelSuccessLayer.ccbi"},
        {"DailyBonus", "DailyBonus.ccbi"},
    };
    return files;
}

engine::Point AnchorInWorld(engine::Node* node) {
    return node->toWorld(node->anchorInPoints());
}

}  // namespace

KQIntroLayer* KQIntroLayer::Create(const std::string& sceneFile) {
    GameBaseScene* scene = CurrentScene();
    return scene ? dynamic_cast<KQIntroLayer*>(scene->loadFromFile(sceneFile)) : nullptr;
}

bool KQIntroLayer::init() {
    if (!KQCCBDialog::init()) {
        return false;
    }
    setVisible(false);
    setTouchPriority(kTouchPriority);
    setZOrder(kZOrder);
    return true;
}

void KQIntroLayer::registerTouch() {
    addTouchHandler(kTouchPriority, true);
}

bool KQIntroLayer::bindMember(engine::Object* target, const std::string& name, engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    // "NonInputRect" contains "InputRect", so both kinds pass this test and get a rectangle; the
    // flag is what tells them apart. The two vectors are filled together and share their index.
    if (name.find("InputRect") == std::string::npos || !node) {
        return false;
    }
    const engine::Size size = node->contentSize();
    // Both corners go through world space, so the scales of the nodes in between are taken into
    // account.
    const engine::Point low = toLocal(node->toWorld({0, 0}));
    const engine::Point high = toLocal(node->toWorld({size.width, size.height}));
    m_vecInputRects.push_back({low, {high.x - low.x, high.y - low.y}});
    m_vecInputFlags.push_back(name.find("NonInput") == std::string::npos);
    return false;
}

bool KQIntroLayer::onTouchBegan(engine::Touch* touch) {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    if (const std::shared_ptr<KQIntroManager> intro =
            runtime ? runtime->GetIntroManager() : nullptr) {
        // Reported before the rectangles are checked, so a touch that passes to the views below
        // counts as a tap too.
        intro->Tap();
    }
    const engine::Point point = toLocal(touch->location());
    for (size_t i = 0; i < m_vecInputRects.size(); ++i) {
        if (m_vecInputFlags[i] && m_vecInputRects[i].contains(point)) {
            return false;
        }
    }
    return true;
}

void KQIntroLayer::Show() {
    setVisible(true);
    setTouchEnabled(true);
}

void KQIntroLayer::Hide() {
    setVisible(false);
    setTouchEnabled(false);
}

void KQIntroLayer::AlignWorldPosition(const std::string& controlName, engine::Point worldPoint) {
    engine::Node* control = m_kNodeHelper.GetVar(controlName);
    const engine::Point anchor = AnchorInWorld(control);
    // The shift is measured in world space and added to a position in the parent's space, so it
    // relies on a parent without scale or rotation. With the control's anchor at (100, 200) and a
    // target of (160, 180), the layer moves by (60, -20).
    setPosition(position() + worldPoint - anchor);
}

void KQIntroLayer::AlignCell(const std::string& controlName, int32_t firstCell,
                             int32_t secondCell) {
    const std::shared_ptr<KQViewManager> manager = KQViewManager::GetInstance();
    const std::shared_ptr<KQAnimation> animation = manager ? manager->GetAnimation() : nullptr;
    KQMapLayer* map = animation ? animation->m_pMapLayer : nullptr;
    QOR_REQUIRE(map != nullptr, "map layer is null!");
    const engine::Point a = map->GetCellCenterInWorld(firstCell);
    const engine::Point b = map->GetCellCenterInWorld(secondCell);
    AlignWorldPosition(controlName, a * 0.5f + b * 0.5f);
}

engine::Node* KQIntroLayer::FindTarget(const std::string& targetText) const {
    const size_t separator = targetText.find('_');
    QOR_REQUIRE(separator != std::string::npos, "Button name must contain '_'");
    // Only the first '_' separates, so the control may hold more of them: "Item_m_pItem1" gives
    // the layer "Item" and the control "m_pItem1".
    const std::string strLayer = targetText.substr(0, separator);
    const std::string control = targetText.substr(separator + 1);
    if (strLayer == "Level") {
        const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
        KQWorldMapLayerBase* worldMap = runtime ? runtime->GetWorldMapLayer() : nullptr;
        return worldMap ? worldMap->GetLevelNode(std::atoi(control.c_str())) : nullptr;
    }
    const auto file = LayerFiles().find(strLayer);
    if (file == LayerFiles().end()) {
        QOR_CONTEXT().print_current_val(strLayer, "strLayer");
        AbortWithError("Layer not supported");
    }
    GameBaseScene* scene = CurrentScene();
    KQCCBDialog* dialog = scene ? scene->findCachedDialog(file->second) : nullptr;
    return dialog ? dialog->GetNodeHelper().GetVar(control) : nullptr;
}

void KQIntroLayer::AlignButton(const std::string& controlName, const std::string& targetText) {
    engine::Node* target = FindTarget(targetText);
    engine::Point point;
    if (target) {
        point = AnchorInWorld(target);
    } else {
        const engine::Director& director = engine::Director::shared();
        const engine::Size visible = director.visibleSize();
        // The visible area need not start at zero, so half its size alone could miss the centre.
        point = director.visibleOrigin() + engine::Point{visible.width / 2, visible.height / 2};
    }
    AlignWorldPosition(controlName, point);
}

void KQIntroLayer::FillMasks() {
    for (engine::ColorLayer* mask : m_vecMasks) {
        mask->removeFromParent();
    }
    m_vecMasks.clear();
    const engine::Director& director = engine::Director::shared();
    const engine::Point origin = director.visibleOrigin();
    const engine::Size visible = director.visibleSize();
    const engine::Point low = toLocal(origin);
    const engine::Point high = toLocal(origin + engine::Point{visible.width, visible.height});
    // Each rectangle edge and screen edge becomes a grid line; the sets sort them and drop equal
    // ones. On an unmoved layer, a screen of 640 x 960 with one rectangle from (200, 400) to (300,
    // 500) gives columns 0, 200, 300, 640 and rows 0, 400, 500, 960: nine cells, of which the
    // middle one stays clear and eight get a mask. No cell lies partly in a rectangle and no two
    // masks overlap, so the dimming is even.
    std::set<float> xs = {low.x, high.x};
    std::set<float> ys = {low.y, high.y};
    for (const engine::Rect& rect : m_vecInputRects) {
        xs.insert({rect.minX(), rect.maxX()});
        ys.insert({rect.minY(), rect.maxY()});
    }
    const std::vector<float> columns(xs.begin(), xs.end());
    const std::vector<float> rows(ys.begin(), ys.end());
    for (size_t row = 0; row + 1 < rows.size(); ++row) {
        for (size_t column = 0; column + 1 < columns.size(); ++column) {
            const engine::Rect cell{
                {columns[column], rows[row]},
                {columns[column + 1] - columns[column], rows[row + 1] - rows[row]}};
            // Neighbouring cells share an edge with the rectangle; shrinking by 1 on each side
            // keeps such contact, and small rounding errors, from counting as overlap.
            const engine::Rect shrunk{{cell.minX() + 1, cell.minY() + 1},
                                      {cell.size.width - 2, cell.size.height - 2}};
            const bool clear = std::any_of(
                m_vecInputRects.begin(), m_vecInputRects.end(),
                [&](const engine::Rect& rect) { return rect.intersection(shrunk).size.width > 0; });
            if (clear) {
                continue;
            }
            engine::ColorLayer* mask = engine::ColorLayer::create(
                {0, 0, 0}, kMaskOpacity, cell.size.width, cell.size.height);
            mask->setPosition(cell.origin);
            // The order of -1 places the mask behind the overlay's children at 0 or above.
            addChild(mask, -1);
            m_vecMasks.push_back(mask);
        }
    }
}
