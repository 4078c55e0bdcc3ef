#pragma once
// The scripts of kq_play: one command a line, '#' starts a comment, blank lines are skipped.
//
//   tap X Y               a touch down and up at the point (design units), then one frame
//   down X Y | move X Y | up X Y   one touch's parts, each followed by one frame
//   key back              the back key, then one frame
//   wait N                N frames (1 to 1000000)
//   until scene NAME [N]  frames until the running scene's layer is of the class (at most N,
//   until dialog FILE [N] default 600) / until the dialog's file is on the stack
//   start-level ID        starts the level (1 to 1000000) as the map would, then one frame
//   tap-level ID          a tap at the centre of the level's node on the world map, then one
//                         frame
//   drag X1 Y1 X2 Y2      a touch down at the first point, moved to the second and up there,
//                         each part followed by one frame
//   board on | board off  the board printed after each settled move, or no more
//   auto [N]              plays the level: whenever it waits for a move, drags the move its
//                         hint would show, until the level is over or a dialog asks the
//                         player (at most N frames, default 100000)
//
// Numbers are decimal; coordinates lie within -100000..100000. A bad line is refused with
// its number and what is wrong; nothing of a refused script runs.

#include <optional>
#include <string>
#include <vector>

struct PlayCommand {
    enum class Kind {
        Tap,
        Down,
        Move,
        Up,
        BackKey,
        Wait,
        UntilScene,
        UntilDialog,
        StartLevel,
        TapLevel,
        Drag,
        Board,
        Auto
    };

    Kind kind = Kind::Wait;
    int line = 0;  // 1-based line of the script
    float x = 0;   // touches; a drag's first point
    float y = 0;
    float x2 = 0;  // a drag's second point
    float y2 = 0;
    int frames = 0;    // wait: the count; until, auto: the limit
    int level = 0;     // start-level, tap-level: the level id
    bool on = false;   // board: printing on
    std::string name;  // until: the scene class or the dialog file
};

// The commands of the script text; nothing, with "line N: <reason>" in error, for a bad one.
std::optional<std::vector<PlayCommand>> ParsePlayScript(const std::string& text,
                                                        std::string& error);
