// Stock objects, brushes, selection into device contexts, and a device context's drawing state.
#include <gtest/gtest.h>

#include <set>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/InfoDc.h"

namespace {

TEST(GetStockObject, GivesOneLastingHandlePerStockObject) {
  // Each id must give one lasting handle that survives DeleteObject and differs from every other
  // id's handle, so the set ends with 10 entries; the other ids tried give null.
  std::set<HGDIOBJ> seen;
  for (int id : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN,
                 BLACK_PEN, NULL_PEN, SYSTEM_FONT}) {
    HGDIOBJ object = GetStockObject(id);
    ASSERT_NE(object, nullptr) << id;
    EXPECT_EQ(GetStockObject(id), object) << id;
    seen.insert(object);
    EXPECT_TRUE(DeleteObject(object)) << id;  // deleting a stock object does nothing
    EXPECT_EQ(GetStockObject(id), object) << id;
  }
  EXPECT_EQ(seen.size(), 10u);
  for (int id : {-1, 9, 12, 14, 1000}) EXPECT_EQ(GetStockObject(id), nullptr) << id;
}

TEST(DeleteObject, FreesABrushOnceAndNeverWhileSelected) {
  HDC dc = platform::CreateInfoDc(10, 10, 32);
  HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
  ASSERT_NE(brush, nullptr);
  // A new information context starts with the white stock brush selected.
  HGDIOBJ previous = SelectObject(dc, brush);
  EXPECT_EQ(previous, GetStockObject(WHITE_BRUSH));
  EXPECT_FALSE(DeleteObject(brush));  // still selected: the context keeps using it
  EXPECT_EQ(SelectObject(dc, previous), brush);
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(brush));
  // A freed brush can no longer be selected, and a context handle is not an object that
  // DeleteObject accepts.
  EXPECT_EQ(SelectObject(dc, brush), nullptr);
  EXPECT_FALSE(DeleteObject(nullptr));
  EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(dc)));
  platform::DeleteInfoDc(dc);
}

TEST(SelectObject, KeepsOneObjectOfEachKind) {
  HDC dc = platform::CreateInfoDc(10, 10, 32);
  // Pens, brushes and fonts each have their own slot: the context starts with the black pen, the
  // white brush and the system font. Selecting the white pen returns the null pen picked earlier,
  // untouched by the brush and font selected in between. A null context or an unknown handle gives
  // null.
  EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_PEN)), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FONT)), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_PEN)), GetStockObject(NULL_PEN));
  EXPECT_EQ(SelectObject(nullptr, GetStockObject(WHITE_PEN)), nullptr);
  EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(0x22000000)), nullptr);
  platform::DeleteInfoDc(dc);
}

// Each setter answers with the previous value, so the first call shows the start state.
TEST(DeviceContextState, StartsAsGetDcGivesItAndRefusesBadValues) {
  HDC dc = platform::CreateInfoDc(10, 10, 32);
  EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
  EXPECT_EQ(SetTextColor(dc, 0), RGB(1, 2, 3));
  EXPECT_EQ(SetBkColor(dc, RGB(0, 0, 0)), RGB(255, 255, 255));
  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
  // An unknown mode is refused with 0 and not stored, as the next call returns TRANSPARENT.
  EXPECT_EQ(SetBkMode(dc, 3), 0);
  EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
  EXPECT_EQ(SetROP2(dc, R2_NOT), R2_COPYPEN);
  // ROP2 codes 0 and 17 are refused with 0 and leave R2_NOT in place.
  EXPECT_EQ(SetROP2(dc, 0), 0);
  EXPECT_EQ(SetROP2(dc, 17), 0);
  EXPECT_EQ(SetROP2(dc, R2_COPYPEN), R2_NOT);
  EXPECT_EQ(SetTextAlign(dc, TA_UPDATECP), TA_LEFT | TA_TOP | TA_NOUPDATECP);
  // Bit 0x100 gives GDI_ERROR and leaves TA_UPDATECP as it was.
  EXPECT_EQ(SetTextAlign(dc, 0x100), GDI_ERROR);
  EXPECT_EQ(SetTextAlign(dc, TA_CENTER | TA_BASELINE), TA_UPDATECP);

  // Preset to -1 so the checks prove that MoveToEx wrote the start position (0, 0); a null out
  // pointer is allowed.
  POINT previous{-1, -1};
  EXPECT_TRUE(MoveToEx(dc, 5, 6, &previous));
  EXPECT_EQ(previous.x, 0);
  EXPECT_EQ(previous.y, 0);
  EXPECT_TRUE(MoveToEx(dc, 0, 0, nullptr));
  EXPECT_TRUE(MoveToEx(dc, 1, 1, &previous));
  EXPECT_EQ(previous.x, 0);

  // Once the context is deleted, the handle gets each function's failure value.
  platform::DeleteInfoDc(dc);
  EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
  EXPECT_EQ(SetBkColor(dc, 0), CLR_INVALID);
  EXPECT_EQ(SetBkMode(dc, OPAQUE), 0);
  EXPECT_EQ(SetROP2(dc, R2_NOT), 0);
  EXPECT_EQ(SetTextAlign(dc, 0), GDI_ERROR);
  EXPECT_FALSE(MoveToEx(dc, 0, 0, &previous));
}

}  // namespace
