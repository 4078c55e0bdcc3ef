#pragma once
// The screenshot launch mode's helper: the running scene drawn off-screen at a scale and
// saved as a PNG file.

#include <string>

// With w x h the visible size: an image int(scale * w + 0.5) wide and as high (square) or
// int(scale * h + 0.5) high, the scene scaled to the image's width, centred on it and moved
// up by yOffset. The scene gets back its position and scale. False (logged) without a
// running scene, for a scale giving no image of 1..16384 pixels a side, or when the file
// cannot be written.
bool SaveScreenShot(const std::string& path, float scale, bool square, float yOffset);
