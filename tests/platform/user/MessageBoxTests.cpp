// Message boxes: Windows-1251 texts reaching the host as UTF-8, the type bits turned into
// buttons, keys and icon, the host's answer turned into a button identifier, and the owner
// kept disabled while the box is up.
#include <algorithm>
#include <string>
#include <vector>

#include "UserFixture.h"
#include "platform/kernel/CodePage1251.h"
#include "platform/user/MessageBox.h"

namespace {

namespace headless = platform::headless;
using platform::Cp1251ToUtf8;
using platform::MessageButton;
using platform::MessageIcon;
using usertest::UserTest;

// "Результат" in Windows-1251 bytes.
constexpr const char* kResult = "\xD0\xE5\xE7\xF3\xEB\xFC\xF2\xE0\xF2";

class MessageBoxTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    headless::ClearMessageBoxes();
  }
  void TearDown() override {
    headless::ClearMessageBoxes();
    UserTest::TearDown();
  }

  static headless::ShownMessageBox OnlyBox() {
    std::vector<headless::ShownMessageBox> boxes = headless::ShownMessageBoxes();
    EXPECT_EQ(boxes.size(), 1u);
    return boxes.empty() ? headless::ShownMessageBox{} : boxes.front();
  }
};

// Decodes one UTF-8 character that must fill the whole text; -1 when it is not exactly one
// well-formed, shortest-form character.
long DecodeOne(const std::string& text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  if (text.size() == 1) return bytes[0] < 0x80 ? bytes[0] : -1;
  for (std::size_t i = 1; i < text.size(); ++i)
    if ((bytes[i] & 0xC0) != 0x80) return -1;
  if (text.size() == 2 && (bytes[0] & 0xE0) == 0xC0) {
    long value = ((bytes[0] & 0x1FL) << 6) | (bytes[1] & 0x3F);
    return value >= 0x80 ? value : -1;
  }
  if (text.size() == 3 && (bytes[0] & 0xF0) == 0xE0) {
    long value = ((bytes[0] & 0x0FL) << 12) | ((bytes[1] & 0x3FL) << 6) | (bytes[2] & 0x3F);
    return value >= 0x800 && (value < 0xD800 || value > 0xDFFF) ? value : -1;
  }
  return -1;
}

TEST(CodePage1251, EveryByteBecomesOneDistinctWellFormedCharacter) {
  std::vector<long> seen;
  for (int byte = 1; byte < 256; ++byte) {
    const char text[2] = {static_cast<char>(byte), 0};
    const long character = DecodeOne(Cp1251ToUtf8(text));
    ASSERT_GT(character, 0) << "byte " << byte;
    if (byte < 0x80) {
      EXPECT_EQ(character, byte);
    } else if (byte >= 0xC0) {
      EXPECT_EQ(character, 0x0410 + (byte - 0xC0)) << "byte " << byte;  // А … я
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), character), 0) << "byte " << byte;
    seen.push_back(character);
  }
  // The letters outside the run, a few signs, and the byte the code page leaves undefined.
  const std::vector<std::pair<int, long>> spots{{0xA8, 0x0401}, {0xB8, 0x0451}, {0x80, 0x0402}, {0x88, 0x20AC},
                                                {0xB9, 0x2116}, {0xA0, 0x00A0}, {0x98, 0xFFFD}};
  for (const auto& [byte, expected] : spots) {
    const char text[2] = {static_cast<char>(byte), 0};
    EXPECT_EQ(DecodeOne(Cp1251ToUtf8(text)), expected) << "byte " << byte;
  }
}

TEST(CodePage1251, WholeTexts) {
  EXPECT_EQ(Cp1251ToUtf8(kResult), "Результат");
  EXPECT_EQ(Cp1251ToUtf8("Score: 12"), "Score: 12");
  EXPECT_EQ(Cp1251ToUtf8(""), "");
  EXPECT_EQ(Cp1251ToUtf8(nullptr), "");
}

TEST_F(MessageBoxTest, TextsReachTheHostInUtf8) {
  std::string everyByte;
  for (int byte = 1; byte < 256; ++byte) everyByte += static_cast<char>(byte);
  EXPECT_EQ(MessageBoxA(nullptr, everyByte.c_str(), kResult, MB_OK), IDOK);
  const headless::ShownMessageBox box = OnlyBox();
  EXPECT_EQ(box.title, "Результат");
  EXPECT_EQ(box.text, Cp1251ToUtf8(everyByte.c_str()));
  EXPECT_EQ(box.flags, MB_OK);

  // A null caption reads as Windows shows it; a null text is empty.
  headless::ClearMessageBoxes();
  EXPECT_EQ(MessageBoxA(nullptr, nullptr, nullptr, MB_OK), IDOK);
  EXPECT_EQ(OnlyBox().title, "Error");
  EXPECT_EQ(OnlyBox().text, "");
  headless::ClearMessageBoxes();
  EXPECT_EQ(MessageBoxA(nullptr, "", "", MB_ICONERROR), IDOK);
  EXPECT_EQ(OnlyBox().title, "");
}

struct ButtonCase {
  UINT type;
  std::vector<MessageButton> buttons;
  std::vector<int> ids;  // what pressing each button returns
  int returnButton;
  int escapeButton;
};

class ButtonSetTest : public MessageBoxTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonSetTest, OffersTheSetAndReportsThePressedButton) {
  const ButtonCase& expected = GetParam();
  for (int index = 0; index < static_cast<int>(expected.buttons.size()); ++index) {
    headless::ClearMessageBoxes();
    headless::SetMessageBoxReply(index);
    EXPECT_EQ(MessageBoxA(nullptr, "text", "title", expected.type), expected.ids[static_cast<std::size_t>(index)]);
    const headless::ShownMessageBox box = OnlyBox();
    EXPECT_EQ(box.buttons, expected.buttons);
    EXPECT_EQ(box.returnButton, expected.returnButton);
    EXPECT_EQ(box.escapeButton, expected.escapeButton);
  }
  // A host answering with a button the box does not have: no button closed it.
  headless::SetMessageBoxReply(static_cast<int>(expected.buttons.size()));
  EXPECT_EQ(MessageBoxA(nullptr, "text", "title", expected.type), 0);
}

using B = MessageButton;
INSTANTIATE_TEST_SUITE_P(
    Sets, ButtonSetTest,
    ::testing::Values(
        ButtonCase{MB_OK, {B::Ok}, {IDOK}, 0, 0}, ButtonCase{MB_OKCANCEL, {B::Ok, B::Cancel}, {IDOK, IDCANCEL}, 0, 1},
        ButtonCase{MB_ABORTRETRYIGNORE, {B::Abort, B::Retry, B::Ignore}, {IDABORT, IDRETRY, IDIGNORE}, 0, 0},
        ButtonCase{MB_YESNOCANCEL, {B::Yes, B::No, B::Cancel}, {IDYES, IDNO, IDCANCEL}, 0, 2},
        ButtonCase{MB_YESNO, {B::Yes, B::No}, {IDYES, IDNO}, 0, 1},
        ButtonCase{MB_RETRYCANCEL, {B::Retry, B::Cancel}, {IDRETRY, IDCANCEL}, 0, 1},
        // The default button moves Return; one past the set falls back to the first.
        ButtonCase{MB_YESNOCANCEL | MB_DEFBUTTON3, {B::Yes, B::No, B::Cancel}, {IDYES, IDNO, IDCANCEL}, 2, 2},
        ButtonCase{MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION, {B::Ok, B::Cancel}, {IDOK, IDCANCEL}, 1, 1},
        ButtonCase{MB_YESNO | MB_DEFBUTTON3, {B::Yes, B::No}, {IDYES, IDNO}, 0, 1},
        ButtonCase{MB_OK | MB_DEFBUTTON4 | MB_SYSTEMMODAL | MB_TOPMOST | MB_SETFOREGROUND, {B::Ok}, {IDOK}, 0, 0}));

TEST_F(MessageBoxTest, IconFromTheTypeBits) {
  const std::vector<std::pair<UINT, MessageIcon>> cases{
      {0, MessageIcon::None},
      {MB_ICONERROR, MessageIcon::Error},
      {MB_ICONQUESTION, MessageIcon::Question},
      {MB_ICONWARNING, MessageIcon::Warning},
      {MB_ICONINFORMATION, MessageIcon::Information},
      {0x50, MessageIcon::None},
      {MB_YESNO | MB_ICONWARNING | MB_TASKMODAL, MessageIcon::Warning}};
  for (const auto& [type, icon] : cases) {
    headless::ClearMessageBoxes();
    MessageBoxA(nullptr, "text", "title", type);
    EXPECT_EQ(OnlyBox().icon, icon) << "type " << type;
    EXPECT_EQ(OnlyBox().flags, type);
  }
}

TEST_F(MessageBoxTest, RefusedWithoutAskingTheHost) {
  EXPECT_EQ(MessageBoxA(nullptr, "text", "title", 6), 0);  // a button set this system does not have
  EXPECT_EQ(MessageBoxA(nullptr, "text", "title", MB_TYPEMASK), 0);
  HWND gone = Create(WS_POPUP | WS_VISIBLE);
  DestroyWindow(gone);
  EXPECT_EQ(MessageBoxA(gone, "text", "title", MB_OK), 0);
  EXPECT_TRUE(headless::ShownMessageBoxes().empty());
}

TEST_F(MessageBoxTest, OwnerIsDisabledOnlyWhileTheBoxIsUp) {
  HWND owner = Create(WS_POPUP | WS_VISIBLE);
  HWND child = Create(WS_CHILD | WS_VISIBLE, owner);
  HWND other = Create(WS_POPUP | WS_VISIBLE);
  std::vector<std::pair<BOOL, BOOL>> during;  // (owner enabled, other enabled) inside each box
  headless::SetMessageBoxHook(
      [&](const headless::ShownMessageBox&) { during.emplace_back(IsWindowEnabled(owner), IsWindowEnabled(other)); });

  EXPECT_EQ(MessageBoxA(owner, "text", "title", MB_OK), IDOK);
  // A child as the owner stands for its top-level window.
  EXPECT_EQ(MessageBoxA(child, "text", "title", MB_OK), IDOK);
  // Re-enabled after a host that could not show the box as well.
  headless::SetMessageBoxReply(-1);
  EXPECT_EQ(MessageBoxA(owner, "text", "title", MB_OK), 0);

  const std::pair<BOOL, BOOL> ownerOff{FALSE, TRUE};
  EXPECT_EQ(during, (std::vector<std::pair<BOOL, BOOL>>{ownerOff, ownerOff, ownerOff}));
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_TRUE(IsWindowEnabled(child));
  EXPECT_EQ(headless::ShownMessageBoxes().size(), 3u);
}

TEST_F(MessageBoxTest, AnOwnerDisabledBeforeStaysDisabled) {
  HWND owner = Create(WS_POPUP | WS_VISIBLE | WS_DISABLED);
  BOOL enabledDuring = TRUE;
  headless::SetMessageBoxHook([&](const headless::ShownMessageBox&) { enabledDuring = IsWindowEnabled(owner); });
  EXPECT_EQ(MessageBoxA(owner, "text", "title", MB_OK), IDOK);
  EXPECT_FALSE(enabledDuring);
  EXPECT_FALSE(IsWindowEnabled(owner));
}

}  // namespace
