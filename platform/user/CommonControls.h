// Start-up calls of the common controls, COM and OLE drag and drop. The program makes no
// common control, COM object or drop target here, so these prepare nothing.
#pragma once

#include "platform/user/UserTypes.h"

// Kinds of common controls InitCommonControlsEx prepares.
constexpr DWORD ICC_TAB_CLASSES = 0x00000008;
constexpr DWORD ICC_DATE_CLASSES = 0x00000100;
constexpr DWORD ICC_USEREX_CLASSES = 0x00000200;
constexpr DWORD ICC_INTERNET_CLASSES = 0x00000800;

// What InitCommonControlsEx is given; dwSize must be sizeof(INITCOMMONCONTROLSEX).
struct INITCOMMONCONTROLSEX {
  DWORD dwSize;
  DWORD dwICC;
};

// RevokeDragDrop's answers for a window that is no drop target and for an unknown window.
constexpr HRESULT DRAGDROP_E_NOTREGISTERED = static_cast<HRESULT>(0x80040100);
constexpr HRESULT DRAGDROP_E_INVALIDHWND = static_cast<HRESULT>(0x80040102);

// Does nothing.
void InitCommonControls();
// TRUE for a record of the right size, FALSE for none or a wrong size.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* controls);
// S_OK; the reserved value is not read.
HRESULT CoInitialize(LPVOID reserved);
// No window is ever a drop target here: DRAGDROP_E_NOTREGISTERED for a window,
// DRAGDROP_E_INVALIDHWND for a handle that names none.
HRESULT RevokeDragDrop(HWND window);
