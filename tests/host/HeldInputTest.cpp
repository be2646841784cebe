// What the player holds as a battle begins, followed from the inputs heard before it.
#include "host/desktop/HeldInput.h"

#include <gtest/gtest.h>

#include <SDL.h>

namespace host {
namespace {

InputEvent heard(InputKind kind, int code = 0, bool down = false, float value = 0) {
    InputEvent event;
    event.kind = kind;
    event.code = code;
    event.down = down;
    event.value = value;
    return event;
}

// Keys and buttons let go, and an axis back at its centre, are no longer held; a key pressed
// twice is held once; the finger is followed on its own and never handed on.
TEST(HeldInput, HandsOnWhatIsStillHeldAtTheFrameAsked) {
    HeldInput held;
    for (const InputEvent& event :
         {heard(InputKind::Key, SDLK_UP, true), heard(InputKind::Key, SDLK_LEFT, true),
          heard(InputKind::Key, SDLK_LEFT, true), heard(InputKind::Key, SDLK_UP, false),
          heard(InputKind::Pad, SDL_CONTROLLER_BUTTON_A, true),
          heard(InputKind::Pad, SDL_CONTROLLER_BUTTON_B, true),
          heard(InputKind::Pad, SDL_CONTROLLER_BUTTON_A, false),
          heard(InputKind::Axis, SDL_CONTROLLER_AXIS_LEFTX, false, 0.5f),
          heard(InputKind::Axis, SDL_CONTROLLER_AXIS_LEFTY, false, -0.25f),
          heard(InputKind::Axis, SDL_CONTROLLER_AXIS_LEFTX, false, 0.f), heard(InputKind::Down),
          heard(InputKind::Back)})
        held.hear(event);
    EXPECT_TRUE(held.fingerDown());

    std::vector<InputEvent> events = held.asEvents(7);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, InputKind::Key);
    EXPECT_EQ(events[0].code, SDLK_LEFT);
    EXPECT_TRUE(events[0].down);
    EXPECT_EQ(events[1].kind, InputKind::Pad);
    EXPECT_EQ(events[1].code, SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(events[2].kind, InputKind::Axis);
    EXPECT_EQ(events[2].code, SDL_CONTROLLER_AXIS_LEFTY);
    EXPECT_EQ(events[2].value, -0.25f);
    for (const InputEvent& event : events)
        EXPECT_EQ(event.frame, 7u);
    // The keys and buttons go down without their presses, which came before.
    EXPECT_TRUE(events[0].held);
    EXPECT_TRUE(events[1].held);

    held.hear(heard(InputKind::Up));
    EXPECT_FALSE(held.fingerDown());
}

}  // namespace
}  // namespace host
