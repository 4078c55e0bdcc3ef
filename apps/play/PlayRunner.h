#pragma once
// Plays the game headless: the engine rooted at an asset tree and a writable folder, no game
// server, the application entered through the native init, the director stepped at exactly
// 1/60 s and the game's clock with it (PlayClock), the script's touches and keys injected,
// and one line written for each frame whose state changed, with its draw list when asked, and
// the board after each settled move while board printing is on (see PlayUsage).

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "apps/play/PlayClock.h"
#include "apps/play/PlayScript.h"

class PlayRunner {
public:
    // board: board printing on from the start; draw: each printed frame's draw list.
    explicit PlayRunner(std::ostream& out, bool board = false, bool draw = false)
        : m_out(out), m_bBoard(board), m_bDraw(draw) {}

    // The engine's roots, the offline network and the launch, then the game's random numbers
    // seeded (the launch seeds them from the clock); false with the reason.
    bool Start(const std::string& assets, const std::string& writable, int width, int height,
               long seed, std::string& error);
    // The commands in order; false, with "line N: ..." in error, when a frame limit passed or
    // the window was closed (which ends the command at once).
    bool Run(const std::vector<PlayCommand>& commands, std::string& error);
    // The application's end, then the clock in use before Start back.
    void Stop();
    // Called after each frame (a window presents it and hands its input to the engine);
    // false ends the run: the window was closed.
    void SetFrameHook(std::function<bool()> hook) { m_fnFrameHook = std::move(hook); }
    // Frames until the hook says the window was closed (none without a hook).
    void PlayOn();

    // The state fields of the frame just run: "scene=... state=... dialogs=... clouds=...
    // waiting=..." and, while a level is played, "level=... pstate=... goals=...", while the
    // map walks the avatar on, "walk=...".
    static std::string StateFields();

private:
    void Frame();
    bool Until(const PlayCommand& command, std::string& error);
    bool StartLevel(const PlayCommand& command, std::string& error);
    // A tap on the level's node where the world map shows it.
    bool TapLevel(const PlayCommand& command, std::string& error);
    void Drag(const PlayCommand& command);
    // Plays the hint's moves until the level is over or a dialog asks the player.
    bool Auto(const PlayCommand& command, std::string& error);
    // The board, when a print is due and the presentation waits for input.
    void PrintSettledBoard();

    std::ostream& m_out;
    bool m_bBoard;
    bool m_bDraw;
    bool m_bBoardDue = false;
    int m_iFrame = 0;
    std::string m_strLastState;
    std::function<bool()> m_fnFrameHook;
    bool m_bClosed = false;
    std::unique_ptr<PlayClock> m_pClock;
};
