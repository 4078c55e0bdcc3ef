// Fixed frames of a scripted run drawn by Mesa's software renderer, against PNG files under
// data/ (compared as support/Engine/GoldenFrame says): the login dialog, the world map and a
// board in play.

#include <gtest/gtest.h>

#include <string>

#include "support/Engine/GoldenFrame.h"
#include "support/Engine/WindowPlay.h"

namespace {

class GoldenFramesTest : public testing_support::WindowPlay {
protected:
    void ExpectFrame(const std::string& name) {
        testing_support::ExpectGoldenFrame(window().readFrame(), KQ_WINDOW_TEST_DATA, name);
    }
};

TEST_F(GoldenFramesTest, TheLoginDialogTheMapAndABoardInPlayDrawAsBefore) {
    Play("until dialog Login.ccbi 360\nwait 30\n");
    ExpectFrame("login");
    Play("tap 160 140\nuntil scene GameScene 420\nwait 60\n");
    ExpectFrame("map");
    Play("start-level 1\nwait 240\n");
    ExpectFrame("board");
}

}  // namespace
