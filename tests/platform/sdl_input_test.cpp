/*
 * Hand-built SDL events go into the input source, and the tests read back what the engine's input
 * object makes of them, frame by frame. Each test passes events to handle and then calls step,
 * which opens a new input frame and polls the source into it. Results are therefore read after a
 * step, and events handled between two steps belong to the same frame.
 */
#include <gtest/gtest.h>

#include "platform/core/input.hpp"
#include "platform/input/sdl_input.hpp"

using namespace engine;

namespace {

// Sets the scancode, the key's physical position, and no keycode, so the mapping under test has to
// go by position and not by keyboard layout.
SDL_Event key(SDL_Scancode s, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = s;
    return e;
}
// The default id 3 is also the one in the stick and removal events of the GamePad test, so they
// all speak of one controller.
SDL_Event pad(Uint8 button, bool down, SDL_JoystickID id = 3) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = button;
    e.cbutton.which = id;
    return e;
}

struct Feed {
    SdlInput src;
    Input in;
    unsigned long long frame = 0;
    // beginFrame comes first so that the presses found by poll belong to the new frame. The
    // counter is raised before use, so the first poll gets 1 and no number is passed twice.
    void step() {
        in.beginFrame();
        src.poll(in, ++frame);
    }
};

TEST(SdlInput, KeyboardMapping) {
    struct Case {
        SDL_Scancode key;
        const char* button;
        float axis;
    } cases[] = {
        {SDL_SCANCODE_LEFT, nullptr, -1}, {SDL_SCANCODE_A, nullptr, -1},     {SDL_SCANCODE_RIGHT, nullptr, 1},
        {SDL_SCANCODE_D, nullptr, 1},     {SDL_SCANCODE_SPACE, "Jump", 0},   {SDL_SCANCODE_UP, "Jump", 0},
        {SDL_SCANCODE_W, "Jump", 0},      {SDL_SCANCODE_LCTRL, "Fire1", 0}, {SDL_SCANCODE_X, "Fire1", 0},
        {SDL_SCANCODE_J, "Fire1", 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.key));
        // A fresh source and input for each key, so nothing held in one case reaches the next.
        Feed f;
        f.src.handle(key(c.key, true));
        f.step();
        EXPECT_EQ(f.in.getAxisRaw("Horizontal"), c.axis);
        if (c.button) {
            EXPECT_TRUE(f.in.getButtonDown(c.button));
            // With no new event the button stays held, but its press is over after one frame.
            f.step();
            EXPECT_TRUE(f.in.getButton(c.button));
            EXPECT_FALSE(f.in.getButtonDown(c.button));
        }
        f.src.handle(key(c.key, false));
        f.step();
        EXPECT_EQ(f.in.getAxisRaw("Horizontal"), 0);
        if (c.button) {
            EXPECT_TRUE(f.in.getButtonUp(c.button));
        }
    }
}

TEST(SdlInput, TapsHeldKeysAndNamedKeys) {
    Feed f;
    // Down and up between two frames still counts as a press.
    f.src.handle(key(SDL_SCANCODE_SPACE, true));
    f.src.handle(key(SDL_SCANCODE_SPACE, false));
    f.step();
    EXPECT_TRUE(f.in.getButtonDown("Jump"));
    f.step();
    EXPECT_FALSE(f.in.getButton("Jump"));
    // Two keys on one button: released only when both are up.
    f.src.handle(key(SDL_SCANCODE_W, true));
    f.src.handle(key(SDL_SCANCODE_UP, true));
    f.src.handle(key(SDL_SCANCODE_W, false));
    f.step();
    // UP is still down here, although W, the first of the two, has been released.
    EXPECT_TRUE(f.in.getButton("Jump"));
    // Left and right together cancel out.
    f.src.handle(key(SDL_SCANCODE_LEFT, true));
    f.src.handle(key(SDL_SCANCODE_D, true));
    f.step();
    EXPECT_EQ(f.in.getAxisRaw("Horizontal"), 0);
    f.src.handle(key(SDL_SCANCODE_ESCAPE, true));
    f.src.handle(key(SDL_SCANCODE_P, true));
    f.step();
    EXPECT_TRUE(f.in.keyDown("Escape"));
    EXPECT_TRUE(f.in.keyDown("P"));
    // Escape and P arrived in the same frame, so this holds if either of them gives Pause.
    EXPECT_TRUE(f.in.keyDown("Pause"));
    // Losing focus lets go of everything and says so.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    f.src.handle(focus);
    f.step();
    EXPECT_TRUE(f.in.keyDown("FocusLost"));
    EXPECT_FALSE(f.in.getButton("Jump"));
    EXPECT_EQ(f.in.getAxisRaw("Horizontal"), 0);
}

TEST(SdlInput, GamePad) {
    Feed f;
    f.src.handle(pad(SDL_CONTROLLER_BUTTON_A, true));
    f.src.handle(pad(SDL_CONTROLLER_BUTTON_B, true));
    f.src.handle(pad(SDL_CONTROLLER_BUTTON_START, true));
    f.step();
    EXPECT_TRUE(f.in.getButtonDown("Jump"));
    EXPECT_TRUE(f.in.getButtonDown("Fire1"));
    EXPECT_TRUE(f.in.keyDown("Pause"));
    SDL_Event stick{};
    stick.type = SDL_CONTROLLERAXISMOTION;
    stick.caxis.which = 3;
    stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    stick.caxis.value = 5000; // inside the dead zone
    f.src.handle(stick);
    f.step();
    EXPECT_EQ(f.in.getAxisRaw("Horizontal"), 0);
    stick.caxis.value = -32767;
    f.src.handle(stick);
    f.step();
    // SDL axes run from -32768 to 32767, so dividing by either bound puts this value within 1e-4
    // of -1.
    EXPECT_NEAR(f.in.getAxisRaw("Horizontal"), -1, 1e-4);
    f.src.handle(pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true)); // the d-pad wins over the stick
    f.step();
    EXPECT_EQ(f.in.getAxisRaw("Horizontal"), 1);
    // Unplugged while holding A: released.
    SDL_Event gone{};
    // The d-pad is still held right and the stick still stands at full left, so the axis only
    // comes to 0 if both are dropped.
    gone.type = SDL_CONTROLLERDEVICEREMOVED;
    gone.cdevice.which = 3;
    f.src.handle(gone);
    f.step();
    EXPECT_TRUE(f.in.getButtonUp("Jump"));
    EXPECT_EQ(f.in.getAxisRaw("Horizontal"), 0);
}

} // namespace
