// The display library's record, its start and end, the hidden base window and the DirectDraw
// interface it shares with the sprites and the quads.
#include "platform/gdi/GdiObjects.h"
#include "platform/kernel/Module.h"
#include "platform/user/Cursor.h"
#include "platform/user/Window.h"
#include "runtime/core/Heaps.h"
#include "runtime/core/ObjectTable.h"
#include "runtime/display/DisplayInternals.h"
#include "runtime/display/Sprites.h"
#include "runtime/input/Keyboard.h"

DisplayState Display;
void (*releaseQuadDevice)() = nullptr;

namespace {

constexpr char kBaseClassName[] = "MultimediaBase Class";
constexpr std::int32_t kSpriteGrowStep = 64;
constexpr WORD kProgramIcon = 1;

using DirectDrawCreateExProc = HRESULT (*)(GUID* driver, void** object, REFIID iid, void* outer);

DDSURFACEDESC2 EmptySurfaceDesc() {
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof(desc);
  return desc;
}

}  // namespace

std::int32_t InitDisplay() {
  Display.blackKey = {0, 0};
  Display.fillEffect = {};
  Display.fillEffect.dwSize = sizeof(DDBLTFX);
  Display.primaryDesc = EmptySurfaceDesc();
  Display.lockDesc = EmptySurfaceDesc();
  Display.frameLimit = 0;
  Display.frameLimitDefaulted = 0;
  Display.targetDc = nullptr;
  // Every later lookup goes through the table, so a start without one is a failed start.
  Display.spriteTable = CreateObjectTable(sizeof(Sprite), kSpriteGrowStep, FreeSpriteObject);
  if (!Display.spriteTable) return 0;
  if (!CreateBaseWindow()) return 0;
  if (!InitKeyboardInput()) return 0;
  Display.started = 1;
  if (!OpenDirectDraw()) return 0;
  Display.baseWindow = Display.screenWindow;
  return 1;
}

std::int32_t CreateBaseWindow() {
  // The sound library may have made it already; it shares the window.
  if (Display.baseCreated == 1 || Display.screenWindow) return Display.baseCreated;
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = BaseWindowProc;
  windowClass.hInstance = ProgramInstance;
  windowClass.hIcon = LoadIconA(ProgramInstance, MAKEINTRESOURCEA(kProgramIcon));
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = kBaseClassName;
  if (!RegisterClassExA(&windowClass)) return 0;
  // A hidden 1 × 1 pop-up until a full-screen display takes it over.
  Display.screenWindow =
      CreateWindowExA(0, kBaseClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, ProgramInstance, nullptr);
  if (Display.screenWindow) Display.baseCreated = 1;
  return Display.baseCreated;
}

IDirectDraw7* OpenDirectDraw() {
  if (!Display.directDraw) {
    Display.directDrawModule = LoadLibraryA("DDRAW.DLL");
    if (Display.directDrawModule) {
      auto create =
          reinterpret_cast<DirectDrawCreateExProc>(GetProcAddress(Display.directDrawModule, "DirectDrawCreateEx"));
      void* object = nullptr;
      if (create && create(nullptr, &object, IID_IDirectDraw7, nullptr) == DD_OK)
        Display.directDraw = static_cast<IDirectDraw7*>(object);
      if (!Display.directDraw) {
        FreeLibrary(Display.directDrawModule);
        Display.directDrawModule = nullptr;
      }
    }
  }
  // Counted even when creation failed: every open is matched by one close.
  Display.directDrawUsers += 1;
  return Display.directDraw;
}

void CloseDirectDraw() {
  Display.directDrawUsers -= 1;
  if (!Display.directDraw || Display.directDrawUsers != 0) return;
  Display.directDraw->Release();
  Display.directDraw = nullptr;
  FreeLibrary(Display.directDrawModule);
  Display.directDrawModule = nullptr;
}

void EndDisplay() {
  if (Display.started != 1) return;
  ReleaseDisplayResources();
  CloseDirectDraw();
}
