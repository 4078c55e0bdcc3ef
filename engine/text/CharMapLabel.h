#pragma once
// A one-line text drawn from a character map: an image of equal items, row by row, the first
// showing `firstChar` and each next one the next byte value. Every byte of the text takes one
// item, so the size is (bytes x item width, item height). Anchored at its centre.
//
//   CharMapLabel* digits = CharMapLabel::create("120", "fonts/digits.png", 12, 16, '0');

#include <string>

#include "engine/Rc.h"
#include "engine/nodes/Colored.h"
#include "engine/nodes/Node.h"
#include "engine/text/Label.h"
#include "engine/textures/Texture.h"

namespace engine {

class CharMapLabel : public Node, public Colored, public Label {
public:
    // No map (size 0, drawing nothing) until one is set.
    static CharMapLabel* create();
    // Null when the image cannot be loaded (logged by the texture cache) or an item size is
    // not in 1..4096 (logged).
    static CharMapLabel* create(const std::string& text, const std::string& image, int itemWidth,
                                int itemHeight, char firstChar);

    std::string className() const override { return "CharMapLabel"; }

    void setString(const std::string& text) override;
    const std::string& string() const override { return m_text; }
    Texture* texture() const { return m_texture.get(); }
    // False when the image cannot be loaded (logged by the texture cache); the map stays.
    bool setCharMap(const std::string& image);
    Size itemSize() const { return m_itemSize; }
    // False (logged) when a side is not in 1..4096; the size stays.
    bool setItemSize(int itemWidth, int itemHeight);
    char firstChar() const { return m_firstChar; }
    void setFirstChar(char firstChar) { m_firstChar = firstChar; }

    void draw(Renderer& renderer) override;

protected:
    CharMapLabel() = default;

private:
    std::string m_text;
    Rc<Texture> m_texture;
    Size m_itemSize;
    char m_firstChar = 0;
};

}  // namespace engine
