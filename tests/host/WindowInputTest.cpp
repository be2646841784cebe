/*
 * Feeds hand-built SDL events to a WindowInput and checks two results: the request it returns to
 * its caller, and the notes a listening layer in a running scene leaves in a shared list. Keys and
 * touches reach that list through the engine, while window changes come back as requests and can
 * also cancel a touch in progress. Most tests call the handler directly with pixels of the 450 x
 * 800 frame. The last one sends its clicks through SDL's own queue, so that a real window's
 * letterbox is part of the path.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/SdlRenderer.h"
#include "engine/scene/Scene.h"
#include "host/desktop/WindowInput.h"
#include "tests/host/ListeningLayer.h"
#include "tests/support/Harness.h"

namespace host {
namespace {

// About 568.9 points: the design width is 320, so one frame pixel is 320 / 450, or about 0.71, of
// a point on both axes.
constexpr float kDesignHeight = 320.f * 800 / 450;  // the game's design size for a 450 x 800 frame

// SDL_Event is a union, so the coordinates must go into the member that matches the type. A motion
// ignores the button argument and reports the left button as held, even where a test means
// hovering; a touch therefore has to begin with a press, not with the motion's state.
SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.button.x = x;
        event.button.y = y;
        event.button.button = button;
    }
    return event;
}

// Builds a key press only; a test that needs a release changes the type of the result to
// SDL_KEYUP.
SDL_Event key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = sym;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

SDL_Event windowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    return event;
}

// The real engine with the game's geometry for a 450 x 800 window and a screen that notes
// what it hears.
class WindowInputTest : public testing::Test {
protected:
    // The input is given the same frame size as the harness, since the expected design points rest
    // on both agreeing. The layer is added in the body, when the list it writes to has been
    // constructed.
    WindowInputTest() : harness_({450, 800}), input_({450, 800}) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(ListeningLayer::create(&heard_));
        harness_.run(scene);
    }

    engine::Harness harness_;
    WindowInput input_;
    std::vector<Heard> heard_;
};

// Scaling pixels to points rounds in float, so positions are compared within a thousandth of a
// point.
void expectNear(engine::Vec2 actual, engine::Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

TEST_F(WindowInputTest, KeysBecomeBackAndMenu) {
    // Six keys leave four notes: Escape and Backspace give back, M and F1 give menu, A and Return
    // give nothing.
    for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_m, SDLK_F1, SDLK_a, SDLK_RETURN})
        EXPECT_EQ(input_.handle(key(sym)), WindowInput::Request::None);
    input_.handle(key(SDLK_ESCAPE, /*repeat=*/true));  // a held key counts once
    std::vector<std::string> heard;
    for (const Heard& h : heard_)
        heard.push_back(h.what);
    EXPECT_EQ(heard, (std::vector<std::string>{"back", "back", "menu", "menu"}));
}

TEST_F(WindowInputTest, AKeyLetGoPressesAgainAndThePadsBIsBack) {
    input_.handle(key(SDLK_ESCAPE));
    // The release between the two presses is what lets the second one count.
    SDL_Event up = key(SDLK_ESCAPE);
    up.type = SDL_KEYUP;
    input_.handle(up);
    input_.handle(key(SDLK_ESCAPE));
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    input_.handle(pad);
    std::vector<std::string> heard;
    for (const Heard& h : heard_)
        heard.push_back(h.what);
    EXPECT_EQ(heard, (std::vector<std::string>{"back", "back", "back"}));
}

TEST_F(WindowInputTest, WindowRequests) {
    EXPECT_EQ(input_.handle(key(SDLK_F11)), WindowInput::Request::ToggleFullscreen);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(input_.handle(quit), WindowInput::Request::Quit);
    // A window out of focus is still seen; a minimised or hidden one is not.
    EXPECT_EQ(input_.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)), WindowInput::Request::Background);
    EXPECT_EQ(input_.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED)), WindowInput::Request::Hidden);
    EXPECT_EQ(input_.handle(windowEvent(SDL_WINDOWEVENT_HIDDEN)), WindowInput::Request::Hidden);
    EXPECT_EQ(input_.handle(windowEvent(SDL_WINDOWEVENT_EXPOSED)), WindowInput::Request::Exposed);
    EXPECT_EQ(input_.handle(windowEvent(SDL_WINDOWEVENT_SHOWN)), WindowInput::Request::Exposed);
    EXPECT_EQ(input_.handle(windowEvent(SDL_WINDOWEVENT_RESTORED)), WindowInput::Request::Foreground);
    EXPECT_EQ(input_.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)), WindowInput::Request::Foreground);
    EXPECT_EQ(input_.handle(windowEvent(SDL_WINDOWEVENT_MOVED)), WindowInput::Request::None);
    // No touch was under way, so even losing the focus or being minimised sends the scene nothing,
    // not even a cancel.
    EXPECT_TRUE(heard_.empty());
}

TEST_F(WindowInputTest, LeftButtonDragIsTheFingerInDesignPoints) {
    input_.handle(mouse(SDL_MOUSEMOTION, 10, 10));  // hovering is not touching
    input_.handle(mouse(SDL_MOUSEBUTTONDOWN, 225, 400, SDL_BUTTON_RIGHT));
    EXPECT_TRUE(heard_.empty());

    input_.handle(mouse(SDL_MOUSEBUTTONDOWN, 225, 400));
    // Pixel 405 across gives 405 x 320 / 450 = 288 points; 80 down from the top leaves 720 of 800,
    // which is 0.9 of the height.
    input_.handle(mouse(SDL_MOUSEMOTION, 450 - 45, 80));
    input_.handle(mouse(SDL_MOUSEBUTTONUP, 0, 800));
    ASSERT_EQ(heard_.size(), 3u);
    EXPECT_EQ(heard_[0].what, "down");
    expectNear(heard_[0].at, {160, kDesignHeight / 2});  // window y runs down, design y up
    EXPECT_EQ(heard_[1].what, "move");
    expectNear(heard_[1].at, {288, kDesignHeight * 0.9f});
    EXPECT_EQ(heard_[2].what, "up");
    expectNear(heard_[2].at, {0, 0});
    EXPECT_FALSE(input_.fingerIsDown());
}

TEST_F(WindowInputTest, PressOnABarIsNoTouchAndDragsSlideAlongTheEdge) {
    // SDL reports a pointer on the bars outside the frame.
    input_.handle(mouse(SDL_MOUSEBUTTONDOWN, -20, 400));
    // Rows run from 0 to 799, so 800 is already outside. As neither press began a touch, the
    // motion and release that follow inside the frame are ignored too.
    input_.handle(mouse(SDL_MOUSEBUTTONDOWN, 225, 800));
    input_.handle(mouse(SDL_MOUSEMOTION, 225, 400));
    input_.handle(mouse(SDL_MOUSEBUTTONUP, 225, 400));
    EXPECT_TRUE(heard_.empty());

    input_.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    // Clamped to the frame's top right corner, pixel (450, 0), which is (320, full height) in
    // design points. The release at (-30, 900) is clamped to the bottom left in the same way.
    input_.handle(mouse(SDL_MOUSEMOTION, 600, -50));
    input_.handle(mouse(SDL_MOUSEMOTION, 700, -80));  // still the same corner: no new move
    input_.handle(mouse(SDL_MOUSEBUTTONUP, -30, 900));
    ASSERT_EQ(heard_.size(), 3u);
    expectNear(heard_[1].at, {320, kDesignHeight});
    expectNear(heard_[2].at, {0, 0});
}

TEST_F(WindowInputTest, MinimisingMidDragCancelsTheTouch) {
    input_.handle(mouse(SDL_MOUSEBUTTONDOWN, 225, 400));
    EXPECT_EQ(input_.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED)), WindowInput::Request::Hidden);
    ASSERT_EQ(heard_.size(), 2u);
    EXPECT_EQ(heard_[1].what, "cancel");
    EXPECT_FALSE(input_.fingerIsDown());
}

TEST_F(WindowInputTest, LosingFocusMidDragCancelsTheTouch) {
    input_.handle(mouse(SDL_MOUSEBUTTONDOWN, 225, 400));
    input_.handle(mouse(SDL_MOUSEMOTION, 225, 200));
    EXPECT_EQ(input_.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)), WindowInput::Request::Background);
    input_.handle(mouse(SDL_MOUSEBUTTONUP, 225, 200));  // the release no longer belongs to a touch
    ASSERT_EQ(heard_.size(), 3u);
    EXPECT_EQ(heard_[2].what, "cancel");
    // The cancel carries the last place the finger was: pixel row 200 leaves 600 of 800 below it,
    // or 0.75 of the height.
    expectNear(heard_[2].at, {160, kDesignHeight * 0.75f});
    EXPECT_FALSE(input_.fingerIsDown());
}

// The whole way from a window pixel: a window made twice as wide as its frame shows the
// frame in the middle with a bar on each side, and SDL's own letterbox mapping hands the
// click over in frame pixels.
TEST_F(WindowInputTest, ClickInAWideWindowLandsWhereThePictureShowsIt) {
    // Must come before the video subsystem starts, as SDL picks its driver then; the dummy one
    // needs no screen.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) GTEST_SKIP() << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 900, 800, SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        // The inner block ends before the window is destroyed, so the renderer goes out of scope
        // first.
        auto renderer = engine::SdlRenderer::create(window, false);
        ASSERT_NE(renderer, nullptr);
        renderer->setLetterbox(450, 800);  // the picture spans window x 225 to 675

        auto click = [&](int x, int y) {
            SDL_Event down = mouse(SDL_MOUSEBUTTONDOWN, x, y);
            // SDL maps a click into frame pixels only when it names the renderer's own window.
            down.button.windowID = SDL_GetWindowID(window);
            // Copied before the push, because SDL's mapping rewrites the pushed event in place and
            // a later copy would be mapped twice.
            SDL_Event up = down;
            up.type = SDL_MOUSEBUTTONUP;
            // Clears what creating the window queued, so only the click reaches the input.
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
            SDL_PushEvent(&down);
            SDL_PushEvent(&up);
            SDL_Event event;
            while (SDL_PollEvent(&event))
                input_.handle(event);
        };
        click(100, 400);  // the left bar
        EXPECT_TRUE(heard_.empty());
        click(450, 400);  // the middle of the picture
        // Window pixel 630 less the 225 of the left bar is frame pixel 405, so 288 points; row 720
        // leaves 80 of 800, a tenth of the height.
        click(675 - 45, 800 - 80);
        // Two clicks give a down and an up each, so notes 0 and 2 are the presses.
        ASSERT_EQ(heard_.size(), 4u);
        expectNear(heard_[0].at, {160, kDesignHeight / 2});
        expectNear(heard_[2].at, {288, kDesignHeight * 0.1f});
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace host
