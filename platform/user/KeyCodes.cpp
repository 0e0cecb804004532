// The table from classic keyboard scan codes (0xE0-prefixed keys as 0x80 | code) to virtual keys.
#include <array>
#include <utility>

#include "platform/user/Keys.h"

namespace platform {
namespace {

// Pairs of scan code and virtual key. The 0xE0-prefixed code 0x1D (right Control) sits at 0x9D,
// beside the plain 0x1D (left Control), and both give VK_CONTROL. Left and right Shift (0x2A,
// 0x36) both give VK_SHIFT.
constexpr std::array<std::pair<BYTE, BYTE>, 105> kScanCodeKeys{{
    {0x01, VK_ESCAPE},
    {0x02, '1'}, {0x03, '2'}, {0x04, '3'}, {0x05, '4'}, {0x06, '5'},
    {0x07, '6'}, {0x08, '7'}, {0x09, '8'}, {0x0A, '9'}, {0x0B, '0'},
    {0x0C, VK_OEM_MINUS}, {0x0D, VK_OEM_PLUS}, {0x0E, VK_BACK}, {0x0F, VK_TAB},
    {0x10, 'Q'}, {0x11, 'W'}, {0x12, 'E'}, {0x13, 'R'}, {0x14, 'T'},
    {0x15, 'Y'}, {0x16, 'U'}, {0x17, 'I'}, {0x18, 'O'}, {0x19, 'P'},
    {0x1A, VK_OEM_4}, {0x1B, VK_OEM_6}, {0x1C, VK_RETURN}, {0x1D, VK_CONTROL},
    {0x1E, 'A'}, {0x1F, 'S'}, {0x20, 'D'}, {0x21, 'F'}, {0x22, 'G'},
    {0x23, 'H'}, {0x24, 'J'}, {0x25, 'K'}, {0x26, 'L'},
    {0x27, VK_OEM_1}, {0x28, VK_OEM_7}, {0x29, VK_OEM_3}, {0x2A, VK_SHIFT}, {0x2B, VK_OEM_5},
    {0x2C, 'Z'}, {0x2D, 'X'}, {0x2E, 'C'}, {0x2F, 'V'}, {0x30, 'B'}, {0x31, 'N'}, {0x32, 'M'},
    {0x33, VK_OEM_COMMA}, {0x34, VK_OEM_PERIOD}, {0x35, VK_OEM_2}, {0x36, VK_SHIFT},
    {0x37, VK_MULTIPLY}, {0x38, VK_MENU}, {0x39, VK_SPACE}, {0x3A, VK_CAPITAL},
    {0x3B, VK_F1}, {0x3C, VK_F1 + 1}, {0x3D, VK_F1 + 2}, {0x3E, VK_F1 + 3}, {0x3F, VK_F1 + 4},
    {0x40, VK_F1 + 5}, {0x41, VK_F1 + 6}, {0x42, VK_F1 + 7}, {0x43, VK_F1 + 8}, {0x44, VK_F10},
    {0x45, VK_NUMLOCK}, {0x46, VK_SCROLL},
    {0x47, VK_NUMPAD0 + 7}, {0x48, VK_NUMPAD0 + 8}, {0x49, VK_NUMPAD0 + 9}, {0x4A, VK_SUBTRACT},
    {0x4B, VK_NUMPAD0 + 4}, {0x4C, VK_NUMPAD0 + 5}, {0x4D, VK_NUMPAD0 + 6}, {0x4E, VK_ADD},
    {0x4F, VK_NUMPAD0 + 1}, {0x50, VK_NUMPAD0 + 2}, {0x51, VK_NUMPAD0 + 3}, {0x52, VK_NUMPAD0},
    {0x53, VK_DECIMAL}, {0x56, VK_OEM_102}, {0x57, VK_F1 + 10}, {0x58, VK_F12},
    // 0xE0-prefixed keys.
    {0x9C, VK_RETURN}, {0x9D, VK_CONTROL}, {0xB5, VK_DIVIDE}, {0xB7, VK_SNAPSHOT}, {0xB8, VK_MENU},
    {0xC5, VK_PAUSE}, {0xC7, VK_HOME}, {0xC8, VK_UP}, {0xC9, VK_PRIOR}, {0xCB, VK_LEFT},
    {0xCD, VK_RIGHT}, {0xCF, VK_END}, {0xD0, VK_DOWN}, {0xD1, VK_NEXT}, {0xD2, VK_INSERT},
    {0xD3, VK_DELETE}, {0xDB, VK_LWIN}, {0xDC, VK_RWIN}, {0xDD, VK_APPS},
}};

// Every code without an entry stays 0 in the table, so 0 means no virtual key; for a scan code
// listed twice, the later entry wins.
constexpr std::array<BYTE, 256> MakeTable() {
  std::array<BYTE, 256> table{};
  // A BYTE scan code is always below 256, so every index stays inside the table.
  for (const auto& [scanCode, key] : kScanCodeKeys) table[scanCode] = key;
  return table;
}

// Built while compiling, so lookups need no start-up step.
constexpr std::array<BYTE, 256> kTable = MakeTable();

}  // namespace

BYTE VirtualKeyOfScanCode(int scanCode) {
  // Negative codes and codes from 256 up give 0, like unmapped codes. For example, 0x1C and its
  // keypad twin 0x9C both give VK_RETURN.
  return scanCode >= 0 && scanCode < 256 ? kTable[static_cast<std::size_t>(scanCode)] : 0;
}

}  // namespace platform
