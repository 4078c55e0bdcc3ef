#pragma once
// A frame read back from the window, RGBA rows from the top, and its PNG file (SDL2_image),
// for golden frames.
//
//   FramePicture shot = window.readFrame();
//   shot.save("login.png");
//   std::optional<FramePicture> golden = FramePicture::load("login.png");

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct FramePicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // Nothing (logged) when the file does not read or decode.
    static std::optional<FramePicture> load(const std::string& path);
    // False (logged) when it cannot be written.
    bool save(const std::string& path) const;
};

}  // namespace engine
