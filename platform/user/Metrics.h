// System metrics: the screen's size (the current screen mode), the sizes of window frames and
// the sizes windows may be dragged to; and the user's settings the program may read.
#pragma once

#include "platform/kernel/Types.h"

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXMINTRACK = 34;
constexpr int SM_CYMINTRACK = 35;
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
constexpr int SM_CXMAXTRACK = 59;
constexpr int SM_CYMAXTRACK = 60;
constexpr int SM_CXMAXIMIZED = 61;
constexpr int SM_CYMAXIMIZED = 62;

// The metric's value, 0 for one we do not know. A window may be dragged down to 112 × 27 (a
// caption and its sizing frame) and up to the screen with a sizing frame around it; a
// maximized window with a sizing frame is as large.
int GetSystemMetrics(int index);

// Settings SystemParametersInfoA reads.
constexpr UINT SPI_GETDRAGFULLWINDOWS = 0x0026;

// SPI_GETDRAGFULLWINDOWS writes to the BOOL `value` points to whether windows show their
// contents while the user drags or sizes them (on, until a test changes it). FALSE for a null
// value and for any other setting.
BOOL SystemParametersInfoA(UINT action, UINT number, LPVOID value, UINT update);
