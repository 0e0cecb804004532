// The common controls', COM's and drag and drop's start-up calls: nothing to prepare here.
#include "platform/user/CommonControls.h"

#include "platform/user/UserState.h"

void InitCommonControls() {}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* controls) {
  return controls && controls->dwSize == sizeof(INITCOMMONCONTROLSEX) ? TRUE : FALSE;
}

HRESULT CoInitialize(LPVOID /*reserved*/) { return S_OK; }

HRESULT RevokeDragDrop(HWND window) {
  return platform::user::WindowOf(window) ? DRAGDROP_E_NOTREGISTERED : DRAGDROP_E_INVALIDHWND;
}
