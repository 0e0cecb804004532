// The smaller services of the window system: display settings, user settings, shared system
// cursors and the cursor shape, accelerator tables, session notifications, system colours and
// the start-up calls that prepare nothing.
#include <algorithm>

#include "UserFixture.h"
#include "platform/gdi/PixelDc.h"
#include "platform/kernel/Module.h"
#include "platform/user/Accelerators.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Cursor.h"
#include "platform/user/DisplaySettings.h"
#include "platform/user/Keys.h"
#include "platform/user/LoadImage.h"
#include "platform/user/Metrics.h"
#include "platform/user/Screen.h"
#include "platform/user/SessionNotification.h"

namespace {

using usertest::Log;
using usertest::UserTest;

// SystemServicesTest adds nothing to UserTest; each test starts from the reset window system and
// the fixture's 1024x768, 32-bit, 60 Hz desktop.
class SystemServicesTest : public UserTest {};

// The current mode must match the fixture's desktop, with exactly the four DM_ fields set and the
// device name "DISPLAY". After SetCurrentScreenMode the same call reports the new values. Mode
// index 0, another device name and a null DEVMODE are all refused.
TEST_F(SystemServicesTest, DisplaySettingsReportTheModeInForce) {
  DEVMODEA mode{};
  ASSERT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode));
  EXPECT_EQ(mode.dmBitsPerPel, 32u);
  EXPECT_EQ(mode.dmPelsWidth, 1024u);
  EXPECT_EQ(mode.dmPelsHeight, 768u);
  EXPECT_EQ(mode.dmDisplayFrequency, 60u);
  EXPECT_EQ(mode.dmSize, sizeof(DEVMODEA));
  EXPECT_EQ(mode.dmFields, DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY);
  EXPECT_STREQ(reinterpret_cast<const char*>(mode.dmDeviceName), "DISPLAY");

  // The fields are width, height, bits per pixel and frequency, the same order as the fixture's
  // desktop mode, so 16 and 75 are read back as dmBitsPerPel and dmDisplayFrequency.
  platform::SetCurrentScreenMode({640, 480, 16, 75});
  ASSERT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode));
  EXPECT_EQ(mode.dmBitsPerPel, 16u);
  EXPECT_EQ(mode.dmPelsWidth, 640u);
  EXPECT_EQ(mode.dmDisplayFrequency, 75u);
  EXPECT_FALSE(EnumDisplaySettingsA(nullptr, 0, &mode));  // only the current mode is known
  EXPECT_FALSE(EnumDisplaySettingsA("\\\\.\\DISPLAY2", ENUM_CURRENT_SETTINGS, &mode));
  EXPECT_FALSE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, nullptr));
}

// The setting starts TRUE, follows SetDragFullWindows(false), and is TRUE again after
// ResetWindowSystem, which is why the fixture resets in SetUp and TearDown. A null output and an
// action this code does not handle return FALSE.
TEST_F(SystemServicesTest, DragFullWindowsIsASettingTestsCanSwitch) {
  // Starting at -1, which is neither TRUE nor FALSE, makes a call that wrote nothing fail the
  // first check.
  BOOL full = -1;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &full, 0));
  EXPECT_EQ(full, TRUE);
  platform::SetDragFullWindows(false);
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &full, 0));
  EXPECT_EQ(full, FALSE);
  EXPECT_FALSE(SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, nullptr, 0));
  EXPECT_FALSE(SystemParametersInfoA(0x0027, 0, &full, 0));
  platform::ResetWindowSystem();
  SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &full, 0);
  EXPECT_EQ(full, TRUE);
}

// Each of the six cursor ids, loaded shared, must give a non-null handle that equals LoadCursorA's
// handle for the same id and differs from every earlier one. seen collects the handles for that
// last check.
TEST_F(SystemServicesTest, SharedSystemCursorsAndTheCursorShape) {
  std::vector<HCURSOR> seen;
  for (WORD id : {IDC_ARROW, IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS, IDC_SIZEALL}) {
    HANDLE shared = LoadImageA(nullptr, MAKEINTRESOURCEA(id), IMAGE_CURSOR, 0, 0, LR_SHARED | LR_DEFAULTSIZE);
    ASSERT_NE(shared, nullptr) << id;
    EXPECT_EQ(shared, LoadCursorA(nullptr, MAKEINTRESOURCEA(id))) << id;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), shared), 0) << id;
    seen.push_back(static_cast<HCURSOR>(shared));
  }
  struct Refused {
    HINSTANCE instance;
    LPCSTR name;
    UINT type;
    int size;
  } refused[] = {
      {nullptr, MAKEINTRESOURCEA(32000), IMAGE_CURSOR, 0},                        // no such cursor
      {nullptr, "arrow", IMAGE_CURSOR, 0},                                        // no named images
      {GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDC_ARROW), IMAGE_CURSOR, 0},  // the program has none
      {nullptr, MAKEINTRESOURCEA(IDC_ARROW), IMAGE_CURSOR, 48},                   // not resampled
      {nullptr, MAKEINTRESOURCEA(IDC_ARROW), IMAGE_BITMAP, 0},
  };
  // Each refused load must return null.
  for (const Refused& r : refused)
    EXPECT_EQ(LoadImageA(r.instance, r.name, r.type, r.size, r.size, LR_SHARED), nullptr);
  // A shared application icon still loads at 32x32.
  EXPECT_NE(LoadImageA(nullptr, MAKEINTRESOURCEA(IDI_APPLICATION), IMAGE_ICON, 32, 32, LR_SHARED), nullptr);

  HCURSOR arrow = LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW));
  HCURSOR sizing = LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_SIZEWE));
  // With nothing set, the shape is the arrow. SetCursor returns the shape it replaces. A handle
  // that names no cursor returns null and leaves sizing in place, and null is taken, after which
  // GetCursor reports null.
  EXPECT_EQ(GetCursor(), arrow);
  EXPECT_EQ(SetCursor(sizing), arrow);
  EXPECT_EQ(SetCursor(reinterpret_cast<HCURSOR>(0x2300ABCD)), nullptr);  // names no cursor
  EXPECT_EQ(GetCursor(), sizing);
  EXPECT_EQ(SetCursor(nullptr), sizing);
  EXPECT_EQ(GetCursor(), nullptr);
}

// The table holds Tab as a virtual key, Shift+Tab, the character 'a' and Alt with 'x'. Tab's
// key-down gives 1 and its key-up nothing, WM_CHAR 'a' gives 3, and 'x' gives 4 only as
// WM_SYSCHAR.
TEST_F(SystemServicesTest, AcceleratorsTranslateMatchingKeysIntoCommands) {
  HWND window = Create(WS_POPUP | WS_VISIBLE);
  const ACCEL entries[] = {
      {FVIRTKEY | FNOINVERT, VK_TAB, 1},
      {FVIRTKEY | FNOINVERT | FSHIFT, VK_TAB, 2},
      {0, 'a', 3},
      {FALT, 'x', 4},
  };
  HACCEL table = CreateAcceleratorTableA(entries, 4);
  ASSERT_NE(table, nullptr);
  // translate clears the log, sends one message through the table and reads the single WM_COMMAND
  // heard. It returns 0 when nothing was translated and nothing heard, and -1 for any other
  // mismatch. For a match, lParam must be 0 and the high word of wParam 1, so wParam 0x00010002
  // yields 2.
  auto translate = [&](UINT message, WPARAM key) -> int {
    Log().clear();
    MSG msg{window, message, key, 0, 0, {}};
    int translated = TranslateAcceleratorA(window, table, &msg);
    auto commands = Heard({WM_COMMAND});
    if (translated == 0) return commands.empty() ? 0 : -1;
    return commands.size() == 1 && Log().back().lParam == 0 && (Log().back().wParam >> 16) == 1
               ? static_cast<int>(Log().back().wParam & 0xFFFF)
               : -1;
  };
  EXPECT_EQ(translate(WM_KEYDOWN, VK_TAB), 1);
  EXPECT_EQ(translate(WM_KEYUP, VK_TAB), 0);
  EXPECT_EQ(translate(WM_CHAR, 'a'), 3);
  EXPECT_EQ(translate(WM_CHAR, 'x'), 0);
  EXPECT_EQ(translate(WM_SYSCHAR, 'x'), 4);
  // Shift as the program has taken it from the queue.
  platform::headless::QueueKey(0x2A, true);
  // Pump takes the queued key-down, so the Shift state is in force and Tab now matches the FSHIFT
  // entry.
  Pump();
  EXPECT_EQ(translate(WM_KEYDOWN, VK_TAB), 2);

  // An unknown window with a null MSG translates nothing.
  EXPECT_EQ(TranslateAcceleratorA(reinterpret_cast<HWND>(0x2000ABCD), table, nullptr), 0);
  EXPECT_TRUE(DestroyAcceleratorTable(table));
  // Destroying the same table a second time returns FALSE.
  EXPECT_FALSE(DestroyAcceleratorTable(table));
  EXPECT_EQ(translate(WM_KEYDOWN, VK_TAB), 0);  // a stale table translates nothing
  // Zero entries, or a null entry array, make no table.
  EXPECT_EQ(CreateAcceleratorTableA(entries, 0), nullptr);
  EXPECT_EQ(CreateAcceleratorTableA(nullptr, 1), nullptr);
}

// The two session functions are found by name in wtsapi32.dll, and the test calls them after
// FreeLibrary. kept registers twice but hears one message, dropped unregisters, and destroyed is
// gone, so only kept hears WTS_SESSION_LOCK. A flags value of 2 and a handle naming no window are
// refused.
TEST_F(SystemServicesTest, SessionChangesReachRegisteredWindowsThroughTheModule) {
  using Register = BOOL (*)(HWND, DWORD);
  using Unregister = BOOL (*)(HWND);
  HMODULE module = LoadLibraryA("wtsapi32.dll");
  ASSERT_NE(module, nullptr);
  auto registerWindow = reinterpret_cast<Register>(GetProcAddress(module, "WTSRegisterSessionNotification"));
  auto unregisterWindow = reinterpret_cast<Unregister>(GetProcAddress(module, "WTSUnRegisterSessionNotification"));
  ASSERT_NE(registerWindow, nullptr);
  ASSERT_NE(unregisterWindow, nullptr);
  FreeLibrary(module);

  HWND kept = Create();
  HWND dropped = Create();
  HWND destroyed = Create();
  for (HWND window : {kept, dropped, destroyed}) ASSERT_TRUE(registerWindow(window, NOTIFY_FOR_THIS_SESSION));
  ASSERT_TRUE(registerWindow(kept, NOTIFY_FOR_ALL_SESSIONS));  // again: still one message
  EXPECT_FALSE(registerWindow(kept, 2));
  EXPECT_FALSE(registerWindow(reinterpret_cast<HWND>(0x2000ABCD), 0));
  ASSERT_TRUE(unregisterWindow(dropped));
  DestroyWindow(destroyed);
  Log().clear();
  platform::PostSessionChange(WTS_SESSION_LOCK);
  Pump();
  ASSERT_EQ(Heard({WM_WTSSESSION_CHANGE}), (std::vector<std::pair<HWND, UINT>>{{kept, WM_WTSSESSION_CHANGE}}));
  EXPECT_EQ(Log().back().wParam, WTS_SESSION_LOCK);
  EXPECT_EQ(Log().back().lParam, 1);
}

// A class background of COLOR_BTNFACE + 1 names a system colour instead of a brush. The erase
// fills the 4x2 client area of the 6x3 buffer with GetSysColor(COLOR_BTNFACE).
TEST_F(SystemServicesTest, ASystemColourBackgroundErasesWithThatColour) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = usertest::RecordingProc;
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
  windowClass.lpszClassName = "FaceClass";
  ASSERT_NE(RegisterClassA(&windowClass), 0);
  HWND window = CreateWindowExA(0, "FaceClass", "", WS_POPUP, 0, 0, 4, 2, nullptr, nullptr, nullptr, nullptr);
  std::vector<std::uint32_t> pixels(6 * 3, 0x00123456);
  HDC dc = platform::CreatePixelDc({reinterpret_cast<BYTE*>(pixels.data()), 6, 3, 24, 32, 0xFF0000, 0xFF00, 0xFF});
  EXPECT_EQ(SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
  platform::DeletePixelDc(dc);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0x00F0F0F0u);
  EXPECT_EQ(pixels[0], 0x00F0F0F0u);
  // Index 6+3 is pixel (3,1), the last one inside the client area. Index 4 is (4,0) and index 12
  // is (0,2), both outside.
  EXPECT_EQ(pixels[6 + 3], 0x00F0F0F0u);
  EXPECT_EQ(pixels[4], 0x00123456u);  // outside the client area
  EXPECT_EQ(pixels[12], 0x00123456u);
}

// InitCommonControlsEx accepts the full-size struct and refuses a wrong dwSize or a null pointer.
// RevokeDragDrop gives one error for a real window that never registered and another for a handle
// that names no window.
TEST_F(SystemServicesTest, StartUpCallsPrepareNothingAndRefuseBadInput) {
  InitCommonControls();
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_TAB_CLASSES | ICC_DATE_CLASSES};
  EXPECT_TRUE(InitCommonControlsEx(&controls));
  controls.dwSize = 4;
  EXPECT_FALSE(InitCommonControlsEx(&controls));
  EXPECT_FALSE(InitCommonControlsEx(nullptr));
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  EXPECT_EQ(RevokeDragDrop(Create()), DRAGDROP_E_NOTREGISTERED);
  EXPECT_EQ(RevokeDragDrop(reinterpret_cast<HWND>(0x2000ABCD)), DRAGDROP_E_INVALIDHWND);
}

}  // namespace
