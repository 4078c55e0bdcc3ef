#pragma once
// A text drawn with a bitmap font (BitmapFont.h): its size is the font's measure of the
// text, its draw record carries the font's texture. Anchored at its centre.
//
//   BitmapFontLabel* score = BitmapFontLabel::create("1200", "fonts/score.json");  // null when bad

#include <string>

#include "engine/nodes/Colored.h"
#include "engine/nodes/Node.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/Label.h"

namespace engine {

class BitmapFontLabel : public Node, public Colored, public Label {
public:
    // No font (size 0, drawing nothing) until one is set.
    static BitmapFontLabel* create();
    // Null (logged) when the font file is refused.
    static BitmapFontLabel* create(const std::string& text, const std::string& fontFile);

    std::string className() const override { return "BitmapFontLabel"; }

    void setString(const std::string& text) override;
    const std::string& string() const override { return m_text; }
    const std::string& fontFile() const { return m_fontFile; }
    // False (logged) when the file is refused; the label keeps its font.
    bool setFontFile(const std::string& fontFile);
    // Only for a label with a font.
    const BitmapFont& font() const { return m_font.value(); }

    void draw(Renderer& renderer) override;

protected:
    BitmapFontLabel() = default;

private:
    std::string m_text;
    std::string m_fontFile;
    std::optional<BitmapFont> m_font;
};

}  // namespace engine
