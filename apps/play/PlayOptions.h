#pragma once
// The command line of kq_play.

#include <optional>
#include <string>
#include <vector>

struct PlayOptions {
    std::string script = "-";  // a file, or "-" for standard input
    int width = 640;           // the frame size in pixels
    int height = 960;
    std::string writable;  // empty: a fresh temporary folder, removed at the end
    std::string assets;    // empty: the staged demo tree
    bool verbose = false;
    bool board = false;  // the board after each settled move, from the start
    bool draw = false;   // each printed frame's draw list
    long seed = 1;       // the game's random numbers, after its launch
    bool help = false;
    bool window = false;  // play in a window as well (a build with the window backend)
    bool stay = false;    // with window: after the script, play on until the window closes
    bool fast = false;    // with window: frames as fast as they are drawn, not 60 a second
};

// Nothing, with the reason in error, for a bad command line.
std::optional<PlayOptions> ParsePlayOptions(const std::vector<std::string>& args,
                                            std::string& error);
std::string PlayUsage();
