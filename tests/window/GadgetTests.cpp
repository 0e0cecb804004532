// Gadgets: control windows whose messages their library window hands to the gadget kind's
// handler, and only for the very control the gadget was made of.
#include "WindowFixture.h"

namespace {

using windowtest::WindowTest;

struct Forwarded {
  GadgetRecord* gadget;
  HWND parent;
  UINT message;
  WPARAM wParam;
};

std::vector<Forwarded>& ForwardLog() {
  static std::vector<Forwarded> log;
  return log;
}

// Answers colour requests with 77 and leaves scrolls to the parent.
LRESULT RecordingHandler(GadgetRecord* gadget, HWND parent, UINT message, WPARAM wParam, LPARAM) {
  ForwardLog().push_back({gadget, parent, message, wParam});
  if (message == WM_VSCROLL) return NotHandled;
  return message == WM_CTLCOLORBTN ? 77 : 0;
}

constexpr GadgetKind kRecordingKind{{nullptr, nullptr}, RecordingHandler};
constexpr GadgetKind kSilentKind{{nullptr, nullptr}, nullptr};

class GadgetTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ForwardLog().clear();
    handle_ = OpenWindowObject(AnyNumber, 0, 0, 200, 100, "gadgets", WS_POPUP);
    window_ = WindowHandleOf(handle_);
  }

  LRESULT SendFrom(HWND control, UINT message, WPARAM wParam = 0) const {
    return SendMessageA(window_, message, wParam, reinterpret_cast<LPARAM>(control));
  }

  std::intptr_t handle_ = 0;
  HWND window_ = nullptr;
};

TEST_F(GadgetTest, MessagesOfAGadgetsControlReachItsHandler) {
  HWND control = Plain(WS_CHILD | WS_VISIBLE, window_);
  const std::intptr_t gadget = AttachGadget(AnyNumber, control, &kRecordingKind);
  ASSERT_NE(gadget, 0);
  EXPECT_EQ(GetWindowLongA(control, GWL_ID), gadget);
  auto* record = LookupObjectAs<GadgetRecord>(GadgetTable, gadget);

  WindowLibrary->eventCode = 0;
  EXPECT_EQ(SendFrom(control, WM_COMMAND, MAKEWPARAM(1, 2)), 0);
  EXPECT_EQ(WindowLibrary->eventCode, 0);  // taken by the gadget: no command recorded
  EXPECT_EQ(SendFrom(control, WM_CTLCOLORBTN), 77);
  EXPECT_EQ(SendFrom(control, WM_VSCROLL), 0);  // the handler left it: the default answers
  NMHDR header{control, 0, 0};
  SendMessageA(window_, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
  ASSERT_EQ(ForwardLog().size(), 4u);
  for (const Forwarded& forwarded : ForwardLog()) {
    EXPECT_EQ(forwarded.gadget, record);
    EXPECT_EQ(forwarded.parent, window_);
  }
  EXPECT_EQ(ForwardLog()[0].wParam, MAKEWPARAM(1, 2));
  EXPECT_EQ(ForwardLog()[3].message, WM_NOTIFY);
}

TEST_F(GadgetTest, OnlyTheGadgetsOwnControlIsForwarded) {
  HWND control = Plain(WS_CHILD, window_);
  ASSERT_EQ(AttachGadget(0, control, &kRecordingKind), reinterpret_cast<std::intptr_t>(control));
  HWND impostor = Plain(WS_CHILD, window_);  // identifier 0, no "Rx_ID": the same look
  HWND silent = Plain(WS_CHILD, window_);
  ASSERT_NE(AttachGadget(1, silent, &kSilentKind), 0);

  SendFrom(impostor, WM_COMMAND, MAKEWPARAM(0, 3));
  EXPECT_EQ(WindowLibrary->eventCode, kGadgetEvent);  // an ordinary control's command
  EXPECT_EQ(SendFrom(silent, WM_CTLCOLORBTN), 0);     // a kind without a handler
  SetWindowLongA(control, GWL_ID, 5);                 // identifier and "Rx_ID" disagree
  SendFrom(control, WM_CTLCOLORBTN);
  NMHDR header{nullptr, 0, 0};
  SendMessageA(window_, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
  SendMessageA(window_, WM_NOTIFY, 0, 0);
  EXPECT_TRUE(ForwardLog().empty());
}

TEST_F(GadgetTest, FreeingAGadgetDestroysItsControl) {
  HWND control = Plain(WS_CHILD, window_);
  const std::intptr_t gadget = AttachGadget(AnyNumber, control, &kRecordingKind);
  FreeGadget(gadget);
  EXPECT_FALSE(IsWindow(control));
  EXPECT_EQ(LookupObject(GadgetTable, gadget), nullptr);
  FreeGadget(gadget);  // twice is harmless

  // A slot in use is freed first, control and all.
  HWND first = Plain(WS_CHILD, window_);
  HWND second = Plain(WS_CHILD, window_);
  AttachGadget(4, first, &kRecordingKind);
  AttachGadget(4, second, &kRecordingKind);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_TRUE(IsWindow(second));

  EXPECT_EQ(AttachGadget(AnyNumber, reinterpret_cast<HWND>(0x2000ABCD), &kRecordingKind), 0);
  EXPECT_EQ(AttachGadget(AnyNumber, second, nullptr), 0);
}

}  // namespace
