#pragma once
// Plays the game headless: the engine rooted at an asset tree and a writable folder, no game
// server, the application entered through the native init, the director stepped at exactly
// 1/60 s, the script's touches and keys injected, and one line written for each frame whose
// state changed (see PlayUsage).

#include <iosfwd>
#include <string>
#include <vector>

#include "apps/play/PlayScript.h"

class PlayRunner {
public:
    explicit PlayRunner(std::ostream& out) : m_out(out) {}

    // The engine's roots, the offline network and the launch; false with the reason.
    bool Start(const std::string& assets, const std::string& writable, int width, int height,
               std::string& error);
    // The commands in order; false, with "line N: ..." in error, when a frame limit passed.
    bool Run(const std::vector<PlayCommand>& commands, std::string& error);
    // The application's end.
    void Stop();

    // The state fields of the frame just run: "scene=... state=... dialogs=... clouds=...
    // waiting=...".
    static std::string StateFields();

private:
    void Frame();
    bool Until(const PlayCommand& command, std::string& error);

    std::ostream& m_out;
    int m_iFrame = 0;
    std::string m_strLastState;
};
