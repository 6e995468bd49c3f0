// SDL's input events, as the window delivers them, become the engine's Input states.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "World.h"
#include "input/Input.h"
#include "sdl/SdlInput.h"

namespace engine {
namespace {

// Plays SDL events into the engine's input and checks the resulting state. The small functions up
// front build single events, and the table groups them into frames. For each row the test passes a
// frame's events to SdlInput::Handle, which writes to the world's input, and then calls
// BeginFrame. After the last frame the row's own check reads the result through the static Input
// functions. A separate test shows that window events are refused.
SDL_Event Key(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// The buttons are a mask of those held during the motion, not the one that changed. The last
// argument is the mouse's id, where SDL_TOUCH_MOUSEID marks motion that SDL derived from a finger.
SDL_Event Motion(int x, int y, Uint32 buttons = 0, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = buttons;
    e.motion.which = which;
    return e;
}

// The mouse id stays 0 from the initialisation, so the event counts as coming from a real mouse
// and not from a finger.
SDL_Event MouseButton(Uint8 button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, unlike the pixel positions of
// the mouse. The id may be any number; the rows use values such as 77 and 900 to show that it is
// not passed on.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The value runs from -32768 to 32767, and SDL counts a stick pushed down as positive. In the
// table -16384 is about half way to the left, while 3000, about a tenth, lies in the dead zone and
// counts as rest.
SDL_Event Stick(SDL_GameControllerAxis axis, Sint16 value, SDL_JoystickID controller = 0) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = controller;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

// The controller id stays 0, the same as the default of Stick, so in a row that mixes both they
// come from one controller.
SDL_Event PadButton(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

SDL_Event ControllerRemoved(SDL_JoystickID controller = 0) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = controller;
    return e;
}

// Copies at most one byte less than the field holds. The event was zeroed first, so the text
// always ends in a zero byte; a longer text would be cut.
SDL_Event Typed(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
    return e;
}

// One row of the table. The outer list holds frames and the inner one the events within a frame,
// so putting two events in one inner list or in two changes what counts as pressed just now. The
// options come last and have a default, so rows that need nothing special leave them out.
struct MappingCase {
    const char* name;
    std::vector<std::vector<SDL_Event>> frames;  // events delivered before each frame
    std::function<void()> expect;                // checked after the last frame
    SdlInput::Options options{};
};

// GoogleTest uses this to print a row when it fails; otherwise it would show the bytes of the
// structure.
std::ostream& operator<<(std::ostream& out, const MappingCase& c) {
    return out << c.name;
}

// The scale multiplies pointer positions: with 2, a motion to (100, 50) is read as (200, 100).
SdlInput::Options WithPointerScale(float scale) {
    SdlInput::Options options;
    options.pointerScale = scale;
    return options;
}

// Asks for a mouse drag to be reported as a touch as well, whatever the default is.
SdlInput::Options WithMouseTouches() {
    SdlInput::Options options;
    options.mouseDragsAsTouches = true;
    return options;
}

const MappingCase kCases[] = {
    {"letter key is held and pressed",
     {{Key(SDLK_a, true)}},
     [] {
         EXPECT_TRUE(Input::GetKey("a"));
         EXPECT_TRUE(Input::GetKeyDown("a"));
     }},
    {"named keys use lower-case names",
     {{Key(SDLK_ESCAPE, true), Key(SDLK_SPACE, true), Key(SDLK_LSHIFT, true), Key(SDLK_LEFT, true),
       Key(SDLK_RETURN, true), Key(SDLK_KP_ENTER, true), Key(SDLK_BACKSPACE, true)}},
     [] {
         for (const char* name :
              {"escape", "space", "left shift", "left", "return", "enter", "backspace"}) {
             EXPECT_TRUE(Input::GetKey(name)) << name;
         }
         EXPECT_TRUE(Input::GetButton("Jump"));  // space
     }},
    {"key repeat is no new press",
     {{Key(SDLK_a, true)}, {Key(SDLK_a, true, true)}},
     [] {
         EXPECT_TRUE(Input::GetKey("a"));
         // The key is still held in the second frame, but the press belongs to the first, and a
         // repeat must not renew it.
         EXPECT_FALSE(Input::GetKeyDown("a"));
     }},
    {"key up releases",
     {{Key(SDLK_d, true)}, {Key(SDLK_d, false)}},
     [] {
         EXPECT_FALSE(Input::GetKey("d"));
         // The release is visible in the frame that received the key up, along with the key no
         // longer being held.
         EXPECT_TRUE(Input::GetKeyUp("d"));
     }},
    {"arrow keys drive the axes",
     {{Key(SDLK_RIGHT, true), Key(SDLK_DOWN, true)}},
     [] {
         EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
         EXPECT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);
     }},
    {"mouse motion moves the pointer and feeds Mouse X and Mouse Y",
     {{Motion(100, 100)}, {Motion(120, 90)}},
     [] {
         EXPECT_EQ(Input::mousePosition(), Vec2(120, 90));
         // Between the frames the pointer moves by 20 to the right and 10 up. Screen y grows
         // downwards, so the vertical change of -10 must have its sign turned.
         EXPECT_GT(Input::GetAxis("Mouse X"), 0.0f);
         EXPECT_GT(Input::GetAxis("Mouse Y"), 0.0f) << "moving up the screen is positive";
     }},
    {"pointer positions are in drawn pixels on high-density displays",
     {{Motion(100, 50)}},
     [] { EXPECT_EQ(Input::mousePosition(), Vec2(200, 100)); },
     WithPointerScale(2.0f)},
    {"mouse buttons map to 0, 1 and 2 and press the UI pointer",
     {{MouseButton(SDL_BUTTON_LEFT, true, 30, 40), MouseButton(SDL_BUTTON_RIGHT, true, 30, 40),
       MouseButton(SDL_BUTTON_MIDDLE, true, 30, 40)}},
     [] {
         EXPECT_TRUE(Input::GetMouseButtonDown(0));
         // The numbers differ from SDL's, where the middle button is 2 and the right one 3: here
         // right is 1 and middle is 2.
         EXPECT_TRUE(Input::GetMouseButton(1));
         EXPECT_TRUE(Input::GetMouseButton(2));
         EXPECT_TRUE(Input::GetButton("Fire1"));
         EXPECT_EQ(Input::mousePosition(), Vec2(30, 40));
         // Three buttons go down, but the UI must see a single press.
         int downs = 0;
         for (const PointerEvent& e : Input::pointerEvents())
             downs += e.kind == PointerEvent::Kind::Down ? 1 : 0;
         EXPECT_EQ(downs, 1);
     }},
    {"finger down is a touch in screen pixels",
     {{Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f)}},
     [] {
         // A failed assertion leaves this lambda, so the touch below is not read when there is
         // none. The other touch rows rely on the same guard.
         ASSERT_EQ(Input::touchCount(), 1);
         const Touch touch = Input::GetTouch(0);
         // SDL's id 77 becomes 0, the first free number.
         EXPECT_EQ(touch.fingerId, 0);
         // Half of 1280 and a quarter of 720, the screen size this row counts on.
         EXPECT_EQ(touch.position, Vec2(640, 180));
         EXPECT_EQ(touch.phase, TouchPhase::Began);
     }},
    {"finger moves and lifts",
     {{Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f)},
      {Finger(SDL_FINGERMOTION, 5, 0.2f, 0.1f)},
      {Finger(SDL_FINGERUP, 5, 0.2f, 0.1f)}},
     [] {
         // A lifted finger stays in the list for the frame in which it was lifted, so that game
         // code can see the end of the touch.
         ASSERT_EQ(Input::touchCount(), 1);
         EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
     }},
    {"second finger gets the next id, a lifted id is reused",
     {{Finger(SDL_FINGERDOWN, 900, 0.1f, 0.1f), Finger(SDL_FINGERDOWN, 901, 0.9f, 0.9f)},
      {Finger(SDL_FINGERUP, 900, 0.1f, 0.1f)},
      {Finger(SDL_FINGERDOWN, 902, 0.5f, 0.5f)}},
     [] {
         // The second finger stays down throughout and keeps id 1. The first one lifts in frame
         // two, which frees id 0 for the finger that lands in frame three.
         ASSERT_EQ(Input::touchCount(), 2);
         EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
         EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
         EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
     }},
    {"an unknown finger lifting is ignored",
     {{Finger(SDL_FINGERUP, 42, 0.5f, 0.5f)}},
     [] { EXPECT_EQ(Input::touchCount(), 0); }},
    {"mouse events that SDL makes from fingers are ignored",
     {{Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Motion(10, 10, SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID)}},
     [] {
         // The motion to (10, 10) is dropped because of its mouse id, so the pointer has not
         // moved.
         EXPECT_EQ(Input::mousePosition(), Vec2(0, 0));
         // The one event comes from the finger itself. Taking the derived mouse event too would
         // make one tap act twice.
         EXPECT_EQ(Input::pointerEvents().size(), 1u);
     }},
    {"a mouse drag reports a touch when asked",
     {{MouseButton(SDL_BUTTON_LEFT, true, 10, 10)}, {Motion(40, 10, SDL_BUTTON_LMASK)}},
     [] {
         ASSERT_EQ(Input::touchCount(), 1);
         // The touch made from the mouse has its own fixed id instead of a number from the
         // fingers' sequence.
         EXPECT_EQ(Input::GetTouch(0).fingerId, SdlInput::kMouseTouchId);
         EXPECT_EQ(Input::GetTouch(0).position, Vec2(40, 10));
     },
     WithMouseTouches()},
    {"a mouse drag ends its touch on release",
     {{MouseButton(SDL_BUTTON_LEFT, true, 10, 10)},
      {Motion(40, 10, SDL_BUTTON_LMASK)},
      {MouseButton(SDL_BUTTON_LEFT, false, 40, 10)}},
     [] {
         ASSERT_EQ(Input::touchCount(), 1);
         // Like a finger, the mouse touch is still listed in the frame of its release, now marked
         // as ended.
         EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
     },
     WithMouseTouches()},
    {"a mouse drag is also a touch, and the UI still sees one press",
     {{MouseButton(SDL_BUTTON_LEFT, true, 10, 10), Motion(40, 10, SDL_BUTTON_LMASK)}},
     [] {
         // This row leaves the options at their defaults, and the drag is reported as a touch
         // there too.
         EXPECT_EQ(Input::touchCount(), 1);
         int downs = 0;
         for (const PointerEvent& e : Input::pointerEvents())
             downs += e.kind == PointerEvent::Kind::Down ? 1 : 0;
         // The same press shows up as a mouse button and as a touch, yet the UI must receive it
         // once.
         EXPECT_EQ(downs, 1);
     }},
    {"left stick feeds the axes",
     {{Stick(SDL_CONTROLLER_AXIS_LEFTX, 32767), Stick(SDL_CONTROLLER_AXIS_LEFTY, -32768)}},
     [] {
         EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
         // SDL reports a stick pushed up as -32768, so the sign is turned. Both ends of the uneven
         // range have to reach a full 1.
         EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f) << "stick up is positive";
     }},
    {"half-pushed stick gives a half axis",
     {{Stick(SDL_CONTROLLER_AXIS_LEFTX, -16384)}},
     [] { EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), -0.5f, 0.01f); }},
    {"stick inside its dead zone gives the axis back to the keys",
     {{Stick(SDL_CONTROLLER_AXIS_LEFTX, 32767)},
      {Stick(SDL_CONTROLLER_AXIS_LEFTX, 3000), Key(SDLK_LEFT, true)}},
     [] { EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f); }},
    {"right stick and triggers leave the axes alone",
     {{Stick(SDL_CONTROLLER_AXIS_RIGHTX, 32767), Stick(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767)}},
     [] { EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f); }},
    {"d-pad feeds the axes over the stick",
     {{Stick(SDL_CONTROLLER_AXIS_LEFTX, 32767), PadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true),
       PadButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true)}},
     [] {
         // The d-pad replaces the stick instead of being added to it: full right plus left would
         // otherwise cancel out to 0.
         EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
         EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
     }},
    {"d-pad buttons are keys too, for menus",
     {{PadButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true),
       PadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true)},
      {PadButton(SDL_CONTROLLER_BUTTON_DPAD_UP, false),
       PadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true),
       PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true)}},
     [] {
         EXPECT_TRUE(Input::GetKeyUp("joystick dpad up"));
         EXPECT_TRUE(Input::GetKeyDown("joystick dpad down"));
         EXPECT_TRUE(Input::GetKeyDown("joystick dpad right"));
         EXPECT_TRUE(Input::GetKey("joystick dpad left"));
         EXPECT_FALSE(Input::GetKeyDown("joystick dpad left"));
         EXPECT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);
     }},
    {"d-pad released returns the axis",
     {{PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true)},
      {PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false)}},
     [] { EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f); }},
    {"an unplugged controller lets go of the axes",
     {{Stick(SDL_CONTROLLER_AXIS_LEFTX, 32767)}, {ControllerRemoved()}},
     [] { EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f); }},
    {"a second controller drives the axes when the first rests",
     {{Stick(SDL_CONTROLLER_AXIS_LEFTX, 0, 0), Stick(SDL_CONTROLLER_AXIS_LEFTX, -32768, 1)}},
     [] { EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f); }},
    {"south button is Jump",
     {{PadButton(SDL_CONTROLLER_BUTTON_A, true)}},
     [] {
         // Jump is the button that the space key also triggers, so game code need not know which
         // device was used.
         EXPECT_TRUE(Input::GetButton("Jump"));
         EXPECT_TRUE(Input::GetButtonDown("Jump"));
     }},
    {"the other face buttons and the shoulders are numbered keys",
     {{PadButton(SDL_CONTROLLER_BUTTON_B, true), PadButton(SDL_CONTROLLER_BUTTON_X, true),
       PadButton(SDL_CONTROLLER_BUTTON_Y, true),
       PadButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true),
       PadButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true)},
      {PadButton(SDL_CONTROLLER_BUTTON_Y, false)}},
     [] {
         for (const char* held :
              {"joystick button 1", "joystick button 2", "joystick button 4", "joystick button 5"})
             EXPECT_TRUE(Input::GetKey(held)) << held;
         EXPECT_TRUE(Input::GetKeyUp("joystick button 3"));
         EXPECT_FALSE(Input::GetKey("escape"));
     }},
    {"start is the back key",
     {{PadButton(SDL_CONTROLLER_BUTTON_START, true)}},
     [] { EXPECT_TRUE(Input::GetKey("escape")); }},
    {"back is the back key",
     {{PadButton(SDL_CONTROLLER_BUTTON_BACK, true)}},
     [] { EXPECT_TRUE(Input::GetKeyDown("escape")); }},
    {"typed text reaches the text input",
     {{Typed("H"), Typed("\xC3\xA9")}},
     [] { EXPECT_EQ(Input::inputString(), "H\xC3\xA9"); }},
};

// GoogleTest makes a new fixture for each row, so keys, touches and axes held at the end of one
// row are gone in the next.
class InputMappingTest : public ::testing::TestWithParam<MappingCase> {
  protected:
    World world;  // the expectations read its input through Input
};

TEST_P(InputMappingTest, EventsBecomeInputState) {
    const MappingCase& mapping = GetParam();
    // Made once per row and kept over its frames, because finger ids, held sticks and a running
    // mouse drag have to survive from one frame to the next.
    SdlInput input(mapping.options);
    for (const std::vector<SDL_Event>& frame : mapping.frames) {
        // True means that the event is of an input kind, not that it changed something: the
        // unknown finger and the mouse motion derived from a touch return true as well.
        for (const SDL_Event& event : frame) EXPECT_TRUE(input.Handle(event, world.input()));
        // Called after the frame's events, so that they count as new in the frame now starting. In
        // the key repeat row, the second call is what ends the "just pressed" state from the
        // first.
        world.input().BeginFrame(0.02f);
    }
    // Runs once, so a row sees the state after its last frame and not the ones in between.
    mapping.expect();
}

INSTANTIATE_TEST_SUITE_P(SdlEvents, InputMappingTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MappingCase>& param) {
                             // A copy, since the row itself is constant.
                             std::string name = param.param.name;
                             for (char& c : name) {
                                 // GoogleTest allows only letters, digits and underscores in these
                                 // names, so "key up releases" becomes "key_up_releases". Two rows
                                 // must therefore differ in more than spaces and punctuation. The
                                 // cast is needed because isalnum is undefined for negative
                                 // values.
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

TEST(InputMappingOther, WindowEventsAreNotInput) {
    SdlInput input;
    InputState state;
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    // False tells the caller that the event is not input and is left for other code to deal with.
    EXPECT_FALSE(input.Handle(event, state));
}

}  // namespace
}  // namespace engine
