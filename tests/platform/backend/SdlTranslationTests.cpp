// The SDL backend's view of the host: key positions as classic scan codes, and which SDL
// events reach the platform as what. Checked on hand-made SDL events, without a host.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlEvents.h"
#include "platform/backend/sdl/SdlKeys.h"

namespace {

using platform::HostEvent;
using platform::sdl::ScanCodeOfKey;
using platform::sdl::TranslateEvent;

// One row of the key table: an SDL key position and the scan code ScanCodeOfKey must return for
// it, where 0 means the key has no code.
struct KeyCase {
  SDL_Scancode key;
  int scanCode;  // written out in hex, independently of the key-code constants
};

class KeyTableTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTableTest, KeysMapToTheirClassicScanCodes) {
  // SDL's name for the key labels a failing case.
  EXPECT_EQ(ScanCodeOfKey(GetParam().key), GetParam().scanCode) << SDL_GetScancodeName(GetParam().key);
}

// Keypad and right-hand twins differ from their main-block keys by 0x80 here: Return is 0x1C and
// keypad Enter 0x9C, left Ctrl is 0x1D and right Ctrl 0x9D. F16, the unknown key and
// SDL_NUM_SCANCODES (one past the last position) must all give 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTableTest,
    ::testing::Values(
        KeyCase{SDL_SCANCODE_ESCAPE, 0x01}, KeyCase{SDL_SCANCODE_W, 0x11}, KeyCase{SDL_SCANCODE_A, 0x1E},
        KeyCase{SDL_SCANCODE_S, 0x1F}, KeyCase{SDL_SCANCODE_D, 0x20}, KeyCase{SDL_SCANCODE_Z, 0x2C},
        KeyCase{SDL_SCANCODE_1, 0x02}, KeyCase{SDL_SCANCODE_0, 0x0B}, KeyCase{SDL_SCANCODE_SPACE, 0x39},
        KeyCase{SDL_SCANCODE_RETURN, 0x1C}, KeyCase{SDL_SCANCODE_KP_ENTER, 0x9C}, KeyCase{SDL_SCANCODE_SLASH, 0x35},
        KeyCase{SDL_SCANCODE_KP_DIVIDE, 0xB5}, KeyCase{SDL_SCANCODE_KP_MULTIPLY, 0x37},
        KeyCase{SDL_SCANCODE_KP_0, 0x52}, KeyCase{SDL_SCANCODE_KP_PERIOD, 0x53}, KeyCase{SDL_SCANCODE_LCTRL, 0x1D},
        KeyCase{SDL_SCANCODE_RCTRL, 0x9D}, KeyCase{SDL_SCANCODE_LALT, 0x38}, KeyCase{SDL_SCANCODE_RALT, 0xB8},
        KeyCase{SDL_SCANCODE_LSHIFT, 0x2A}, KeyCase{SDL_SCANCODE_RSHIFT, 0x36}, KeyCase{SDL_SCANCODE_LGUI, 0xDB},
        KeyCase{SDL_SCANCODE_RGUI, 0xDC}, KeyCase{SDL_SCANCODE_APPLICATION, 0xDD}, KeyCase{SDL_SCANCODE_UP, 0xC8},
        KeyCase{SDL_SCANCODE_LEFT, 0xCB}, KeyCase{SDL_SCANCODE_RIGHT, 0xCD}, KeyCase{SDL_SCANCODE_DOWN, 0xD0},
        KeyCase{SDL_SCANCODE_INSERT, 0xD2}, KeyCase{SDL_SCANCODE_DELETE, 0xD3}, KeyCase{SDL_SCANCODE_PAGEUP, 0xC9},
        KeyCase{SDL_SCANCODE_PAGEDOWN, 0xD1}, KeyCase{SDL_SCANCODE_F1, 0x3B}, KeyCase{SDL_SCANCODE_F10, 0x44},
        KeyCase{SDL_SCANCODE_F11, 0x57}, KeyCase{SDL_SCANCODE_F12, 0x58}, KeyCase{SDL_SCANCODE_PRINTSCREEN, 0xB7},
        KeyCase{SDL_SCANCODE_PAUSE, 0xC5}, KeyCase{SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
        KeyCase{SDL_SCANCODE_CAPSLOCK, 0x3A}, KeyCase{SDL_SCANCODE_SCROLLLOCK, 0x46},
        KeyCase{SDL_SCANCODE_NONUSBACKSLASH, 0x56}, KeyCase{SDL_SCANCODE_UNKNOWN, 0}, KeyCase{SDL_SCANCODE_F16, 0},
        KeyCase{SDL_NUM_SCANCODES, 0}));

// Every key of a full-size keyboard: SDL's main block, function keys, editing and arrow keys
// and keypad (A ... keypad period, the ISO key, the application key) and the eight modifiers.
TEST(KeyTableCoverageTest, EveryKeyOfAFullKeyboardHasACode) {
  std::vector<int> keys;
  // Two spans of SDL's scan-code enum taken in order, so every position SDL places between their
  // ends is covered too.
  for (int key = SDL_SCANCODE_A; key <= SDL_SCANCODE_APPLICATION; ++key) keys.push_back(key);
  for (int key = SDL_SCANCODE_LCTRL; key <= SDL_SCANCODE_RGUI; ++key) keys.push_back(key);
  for (int key : keys) {
    const auto scancode = static_cast<SDL_Scancode>(key);
    EXPECT_NE(ScanCodeOfKey(scancode), 0) << SDL_GetScancodeName(scancode);
  }
}

// A scan code reached from two keys is a slip in the table, except where SDL names one key twice.
TEST(KeyTableCoverageTest, OnlyKnownAliasesShareACode) {
  std::map<int, int> keysPerCode;
  // Counts keys per code over every SDL position. Keys without a code are left out, so 0 never
  // shows up as a shared code.
  for (int key = 0; key < SDL_NUM_SCANCODES; ++key)
    if (int code = ScanCodeOfKey(static_cast<SDL_Scancode>(key))) ++keysPerCode[code];
  std::set<int> shared;
  for (const auto& [code, count] : keysPerCode)
    if (count > 1) shared.insert(code);
  // '\' and the ISO '#', the two mute keys, the two web-home keys.
  EXPECT_EQ(shared, (std::set<int>{0x2B, 0xA0, 0xB2}));
}

// A keyboard event whose pressed state agrees with its type; a nonzero repeat marks an
// auto-repeat.
SDL_Event Key(Uint32 type, SDL_Scancode key, Uint8 repeat = 0) {
  SDL_Event event{};
  event.key.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat;
  event.key.keysym.scancode = key;
  return event;
}

// A window event with only its sub-kind set.
SDL_Event Window(Uint8 what) {
  SDL_Event event{};
  event.window.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

// Relative movement plus absolute position, set exactly as given.
SDL_Event Motion(int xrel, int yrel, int x, int y) {
  SDL_Event event{};
  event.motion.type = SDL_MOUSEMOTION;
  event.motion.xrel = xrel;
  event.motion.yrel = yrel;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

// x is sideways scroll and y is vertical scroll, in SDL's wheel units.
SDL_Event Wheel(int x, int y) {
  SDL_Event event{};
  event.wheel.type = SDL_MOUSEWHEEL;
  event.wheel.x = x;
  event.wheel.y = y;
  return event;
}

// A mouse button event whose state agrees with its type.
SDL_Event Button(Uint32 type, Uint8 button) {
  SDL_Event event{};
  event.button.type = type;
  event.button.button = button;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  return event;
}

SDL_Event Plain(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

// Expected host events set only the fields their kind uses. The other fields stay at their
// defaults, and the test compares those too.
HostEvent Host(HostEvent::Kind kind) { return HostEvent{kind}; }
HostEvent KeyHost(HostEvent::Kind kind, int scanCode) {
  HostEvent event{kind};
  event.scanCode = scanCode;
  return event;
}
HostEvent MotionHost(int dx, int dy, int x, int y) {
  HostEvent event{HostEvent::Kind::MouseMotion};
  event.dx = dx;
  event.dy = dy;
  event.x = x;
  event.y = y;
  return event;
}
HostEvent WheelHost(int dz) {
  HostEvent event{HostEvent::Kind::MouseWheel};
  event.dz = dz;
  return event;
}
HostEvent ButtonHost(int button, bool down) {
  HostEvent event{HostEvent::Kind::MouseButton};
  event.button = button;
  event.down = down;
  return event;
}

struct EventCase {
  std::string name;
  SDL_Event in;
  std::optional<HostEvent> out;  // none: the platform never sees the event
};

// Prints only the case name, so a failure names the case instead of dumping the SDL_Event.
void PrintTo(const EventCase& c, std::ostream* out) { *out << c.name; }

class EventTranslationTest : public ::testing::TestWithParam<EventCase> {};

TEST_P(EventTranslationTest, TranslatesOrSkips) {
  const EventCase& c = GetParam();
  // Starts as Quit, so a translation that writes nothing is caught unless Quit was expected.
  HostEvent got{HostEvent::Kind::Quit};
  const bool translated = TranslateEvent(c.in, got);
  // A skipped event must report false, and its out-parameter is then not compared.
  ASSERT_EQ(translated, c.out.has_value());
  if (!translated) return;
  const HostEvent& want = *c.out;
  EXPECT_EQ(got.kind, want.kind);
  EXPECT_EQ(got.scanCode, want.scanCode);
  EXPECT_EQ(got.dx, want.dx);
  EXPECT_EQ(got.dy, want.dy);
  EXPECT_EQ(got.dz, want.dz);
  EXPECT_EQ(got.x, want.x);
  EXPECT_EQ(got.y, want.y);
  EXPECT_EQ(got.button, want.button);
  EXPECT_EQ(got.down, want.down);
}

// Wheel steps are scaled by 120 with the sign kept: 2 gives 240 and -1 gives -120. 0x7FFFFFFF
// steps times 120 does not fit in an int, so the expected dz is the largest multiple of 120 not
// above it: 17'895'697 × 120 = 2'147'483'640. Buttons are renumbered from 0 as left, right,
// middle, X1, and X2 gets no host number. Repeats, sideways scrolls, window moves, text input and
// keys without a code are skipped.
INSTANTIATE_TEST_SUITE_P(
    Events, EventTranslationTest,
    ::testing::Values(EventCase{"FocusGained", Window(SDL_WINDOWEVENT_FOCUS_GAINED),
                                Host(HostEvent::Kind::FocusGained)},
                      EventCase{"FocusLost", Window(SDL_WINDOWEVENT_FOCUS_LOST), Host(HostEvent::Kind::FocusLost)},
                      EventCase{"WindowMoved", Window(SDL_WINDOWEVENT_MOVED), std::nullopt},
                      EventCase{"KeyDown", Key(SDL_KEYDOWN, SDL_SCANCODE_W), KeyHost(HostEvent::Kind::KeyDown, 0x11)},
                      EventCase{"KeyUp", Key(SDL_KEYUP, SDL_SCANCODE_RIGHT), KeyHost(HostEvent::Kind::KeyUp, 0xCD)},
                      EventCase{"KeyRepeat", Key(SDL_KEYDOWN, SDL_SCANCODE_W, 1), std::nullopt},
                      EventCase{"KeyWithoutCode", Key(SDL_KEYDOWN, SDL_SCANCODE_F20), std::nullopt},
                      EventCase{"Motion", Motion(3, -2, 100, 50), MotionHost(3, -2, 100, 50)},
                      EventCase{"WheelAway", Wheel(0, 2), WheelHost(240)},
                      EventCase{"WheelToward", Wheel(0, -1), WheelHost(-120)},
                      EventCase{"WheelSideways", Wheel(1, 0), std::nullopt},
                      EventCase{"WheelHuge", Wheel(0, 0x7FFFFFFF), WheelHost(0x7FFFFFFF / 120 * 120)},
                      EventCase{"LeftDown", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), ButtonHost(0, true)},
                      EventCase{"RightUp", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT), ButtonHost(1, false)},
                      EventCase{"MiddleDown", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE), ButtonHost(2, true)},
                      EventCase{"FourthDown", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1), ButtonHost(3, true)},
                      EventCase{"FifthDown", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X2), std::nullopt},
                      EventCase{"Quit", Plain(SDL_QUIT), Host(HostEvent::Kind::Quit)},
                      EventCase{"TextInput", Plain(SDL_TEXTINPUT), std::nullopt}),
    [](const ::testing::TestParamInfo<EventCase>& param) { return param.param.name; });

}  // namespace
