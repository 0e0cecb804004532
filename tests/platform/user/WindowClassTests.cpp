// Window classes: registration and its refusals, names without case, atoms, removal.
#include "UserFixture.h"

namespace {

using usertest::UserTest;

// Procedure passes everything to DefWindowProcA, so windows of these classes add nothing to the
// log.
LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

class WindowClassTest : public UserTest {};

// Each copy of good has one field wrong, and each one, like a null pointer, must fail. "testclass"
// fails because names match without case. A successful registration returns an atom of at least
// 0xC000, and registering Fresh a second time fails.
TEST_F(WindowClassTest, RefusesIncompleteDescriptionsAndTakenNames) {
  WNDCLASSEXA good{};
  good.cbSize = sizeof(good);
  good.lpfnWndProc = Procedure;
  good.lpszClassName = "Fresh";

  WNDCLASSEXA wrongSize = good;
  wrongSize.cbSize = 48;
  WNDCLASSEXA noProcedure = good;
  noProcedure.lpfnWndProc = nullptr;
  WNDCLASSEXA noName = good;
  noName.lpszClassName = nullptr;
  WNDCLASSEXA emptyName = good;
  emptyName.lpszClassName = "";
  WNDCLASSEXA takenName = good;
  takenName.lpszClassName = "testclass";  // the fixture's "TestClass", in other letters
  // This builds a 300-character name, which must be refused.
  std::string tooLong(300, 'x');
  WNDCLASSEXA longName = good;
  longName.lpszClassName = tooLong.c_str();

  EXPECT_EQ(RegisterClassExA(nullptr), 0);
  for (const WNDCLASSEXA* bad : {&wrongSize, &noProcedure, &noName, &emptyName, &takenName, &longName})
    EXPECT_EQ(RegisterClassExA(bad), 0) << (bad->lpszClassName ? bad->lpszClassName : "(null)");

  ATOM atom = RegisterClassExA(&good);
  EXPECT_GE(atom, 0xC000);
  EXPECT_EQ(RegisterClassExA(&good), 0);
}

// WNDCLASSA needs no cbSize. Registering the same name twice, or passing null, fails, and "SHORT"
// finds the class because names match without case.
TEST_F(WindowClassTest, RegisterClassATakesTheShortDescription) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = Procedure;
  windowClass.lpszClassName = "Short";
  EXPECT_NE(RegisterClassA(&windowClass), 0);
  EXPECT_EQ(RegisterClassA(&windowClass), 0);
  EXPECT_EQ(RegisterClassA(nullptr), 0);
  EXPECT_NE(CreateWindowExA(0, "SHORT", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
}

// A window can be made with the class name in any case or with MAKEINTRESOURCEA of the atom. An
// unknown name, a null name and an unregistered atom all return null.
TEST_F(WindowClassTest, WindowsAreMadeByNameInAnyCaseOrByAtom) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = Procedure;
  windowClass.lpszClassName = "MultimediaBase Class";
  ATOM atom = RegisterClassExA(&windowClass);
  ASSERT_NE(atom, 0);

  EXPECT_NE(CreateWindowExA(0, "multimediabase CLASS", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_NE(CreateWindowExA(0, MAKEINTRESOURCEA(atom), "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(CreateWindowExA(0, "No Such Class", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(CreateWindowExA(0, nullptr, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(CreateWindowExA(0, MAKEINTRESOURCEA(0xBEEF), "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
}

// Unregistering fails while a window of the class exists, and succeeds in any case once the window
// is destroyed. After that, Create returns null and a second unregister fails.
TEST_F(WindowClassTest, UnregisteringWaitsForTheLastWindowAndFreesTheName) {
  HWND window = Create();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(UnregisterClassA("TestClass", nullptr));
  EXPECT_TRUE(DestroyWindow(window));
  EXPECT_TRUE(UnregisterClassA("TESTCLASS", nullptr));
  EXPECT_FALSE(UnregisterClassA("TestClass", nullptr));
  EXPECT_FALSE(UnregisterClassA(nullptr, nullptr));
  EXPECT_EQ(Create(), nullptr);

  // The name can be registered again, as the runtime does for each window it opens.
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = Procedure;
  windowClass.lpszClassName = "TestClass";
  // Each round registers the freed name again and removes it by atom, so the name and the atom can
  // be reused repeatedly.
  for (int round = 0; round < 3; ++round) {
    ATOM atom = RegisterClassExA(&windowClass);
    ASSERT_NE(atom, 0);
    EXPECT_TRUE(UnregisterClassA(MAKEINTRESOURCEA(atom), nullptr));
  }
}

}  // namespace
