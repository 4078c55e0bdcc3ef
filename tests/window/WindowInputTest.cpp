// The window's input as the engine and the game see it: the left mouse button as touch 0 in
// design units, Esc as the back key, F1 as the menu key.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/nodes/Layer.h"
#include "support/Engine/WindowPlay.h"
#include "support/Engine/WindowStage.h"

namespace {

// A layer that writes down what reaches it.
class InputJournal : public engine::Layer {
public:
    static InputJournal* create() {
        auto* layer = new InputJournal;
        layer->autorelease();
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        return layer;
    }
    bool onTouchBegan(engine::Touch* touch) override { return note("began", touch); }
    void onTouchMoved(engine::Touch* touch) override { note("moved", touch); }
    void onTouchEnded(engine::Touch* touch) override { note("ended", touch); }
    void onBackKey() override { seen.push_back("back"); }
    void onMenuKey() override { seen.push_back("menu"); }

    std::vector<std::string> seen;

private:
    bool note(const char* what, engine::Touch* touch) {
        const engine::Point at = touch->location();
        seen.push_back(std::string(what) + " " + std::to_string(touch->id()) + " " +
                       std::to_string(static_cast<int>(at.x)) + "," +
                       std::to_string(static_cast<int>(at.y)));
        return true;
    }
};

void Push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void PushButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    Push(event);
}

void PushMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    Push(event);
}

void PushKey(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    Push(event);
}

class WindowInputTest : public testing_support::WindowStage {};

// 640 x 960 pixels (y down) over 320 x 480 design units (y up).
TEST_F(WindowInputTest, TheMouseIsTouchZeroAndEscAndF1AreTheBackAndMenuKeys) {
    InputJournal* journal = InputJournal::create();
    scene()->addChild(journal);
    frames(1);
    PushMotion(10, 10);  // no button held: no touch
    PushButton(SDL_MOUSEBUTTONDOWN, 100, 900);
    PushMotion(200, 800);
    PushButton(SDL_MOUSEBUTTONUP, 300, 700);
    PushKey(SDLK_ESCAPE);
    PushKey(SDLK_F1);
    PushKey(SDLK_a);
    EXPECT_TRUE(window().pumpEvents());
    EXPECT_EQ(journal->seen, (std::vector<std::string>{"began 0 50,30", "moved 0 100,80",
                                                       "ended 0 150,130", "back", "menu"}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(window().pumpEvents());
}

// The window is 320 x 480 pixels over as many design units, y down.
class WindowGameInputTest : public testing_support::WindowPlay {
protected:
    static void Click(int x, int y) {
        PushButton(SDL_MOUSEBUTTONDOWN, x, kHeight - y);
        PushButton(SDL_MOUSEBUTTONUP, x, kHeight - y);
    }
};

// The way of the map scripts out of the first level to the map, by the window's input: a click
// on the guest button, Esc, clicks on "Yes", on the level failed dialog's close and on
// "Later"; then F1 on the map.
TEST_F(WindowGameInputTest, ClicksEscAndF1PlayTheWayFromTheLoginToTheMapsSettings) {
    Play("until dialog Login.ccbi 360\nwait 30\n");
    Click(160, 140);
    Play("until scene GameLoadingScene 120\nuntil scene GameScene 300\nwait 180\n");
    PushKey(SDLK_ESCAPE);
    Play("until dialog KQConfirmLayer.ccbi 2\nwait 30\n");
    Click(95, 170);
    Play("until dialog LevelFailLayer.ccbi 600\nwait 60\n");
    Click(290, 400);
    Play("until dialog PlayWithFriends.ccbi 300\nwait 30\n");
    Click(220, 120);
    Play("wait 60\n");
    PushKey(SDLK_F1);
    Play("until dialog WorldSettingLayer.ccbi 2\n");
}

// A command that would go on for 300 frames: the window's close ends it in its first frame,
// and the run, with its line.
class WindowCloseTest : public WindowGameInputTest,
                        public ::testing::WithParamInterface<const char*> {};

TEST_P(WindowCloseTest, ClosingTheWindowEndsTheCommandAndTheRunWithItsLine) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    std::string error;
    EXPECT_FALSE(TryPlay(GetParam(), error));
    EXPECT_EQ(error, "line 1: the window was closed");
}

INSTANTIATE_TEST_SUITE_P(Commands, WindowCloseTest,
                         ::testing::Values("wait 300\n", "until scene Nowhere 300\n"));

}  // namespace
