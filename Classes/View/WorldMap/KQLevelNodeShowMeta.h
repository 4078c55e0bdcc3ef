#pragma once
// How a level type looks on a map: the level item's pictures, the animated node's scene file,
// the scale, and whether the node and the level number show.

#include <string>

struct LEVEL_NODE_SHOW_META {
    std::string m_strNormalImage;  // empty: the item has no picture
    std::string m_strDisabledImage;
    std::string m_strNodeFile;  // empty: no animated node
    float m_fScale = 0;
    bool m_bVisible = false;
    bool m_bShowNumber = false;
};
