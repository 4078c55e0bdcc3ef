#pragma once
// A text in a system font, measured by TextMetrics. Lines are split at "\n"; with dimensions
// of a width above 0 each line wraps within it (at spaces, else between characters). The
// content size is the dimensions unless they are 0 x 0, else textSize(). An empty font name
// means the default "Arial". Anchored at its centre.
//
//   SystemFontLabel* title = SystemFontLabel::create("Level 12", "", 20);   // 80 x 25

#include <string>

#include "engine/nodes/Colored.h"
#include "engine/nodes/Node.h"
#include "engine/text/Label.h"

namespace engine {

class SystemFontLabel : public Node, public Colored, public Label {
public:
    static constexpr const char* kDefaultFont = "Arial";

    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Center, Bottom };

    static SystemFontLabel* create(const std::string& text, const std::string& font, float size,
                                   Size dimensions = {}, HAlign hAlign = HAlign::Center,
                                   VAlign vAlign = VAlign::Top);

    std::string className() const override { return "SystemFontLabel"; }

    void setString(const std::string& text) override;
    const std::string& string() const override { return m_text; }
    const std::string& font() const { return m_font; }
    void setFont(const std::string& font);
    float fontSize() const { return m_size; }
    void setFontSize(float size);
    Size dimensions() const { return m_dimensions; }
    void setDimensions(Size dimensions);
    HAlign hAlign() const { return m_hAlign; }
    void setHAlign(HAlign align) { m_hAlign = align; }
    VAlign vAlign() const { return m_vAlign; }
    void setVAlign(VAlign align) { m_vAlign = align; }

    // The text's size as drawn: wrapped within the dimensions' width when it is above 0.
    Size textSize() const;

    void draw(Renderer& renderer) override;

protected:
    SystemFontLabel() = default;

private:
    void updateSize();

    std::string m_text;
    std::string m_font = kDefaultFont;
    float m_size = 0;
    Size m_dimensions;
    HAlign m_hAlign = HAlign::Center;
    VAlign m_vAlign = VAlign::Top;
};

}  // namespace engine
