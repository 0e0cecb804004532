// The objects behind the display service's interfaces, and the tables that tell live objects
// from released or invented ones. Private to the service.
#pragma once

#include <memory>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/ddraw/DDraw.h"
#include "platform/ddraw/PixelOps.h"

namespace platform::ddraw {

struct Surface;

// What a DirectDraw object knows of its display. Its surfaces share it, so it outlives the
// object while any of them is alive.
struct DisplayOwner {
  bool alive = true;         // the IDirectDraw7 object has not been released
  bool levelSet = false;     // SetCooperativeLevel succeeded once
  HWND window = nullptr;     // the cooperative window
  bool exclusive = false;    // DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN in force
  bool suspended = false;    // exclusive, but its window lost the foreground
  bool modeSet = false;      // SetDisplayMode gave it a mode of its own...
  ScreenMode mode{};         // ...this one
  bool screenTaken = false;  // it holds the host screen now
  Surface* primary = nullptr;
  std::vector<Surface*> surfaces;  // every live surface made by the object, in creation order

  bool ExclusiveInForce() const { return alive && exclusive && !suspended; }
};

// The object behind IDirectDraw7.
struct DirectDraw final : IDirectDraw7 {
  ULONG references = 1;
  std::shared_ptr<DisplayOwner> owner = std::make_shared<DisplayOwner>();
};

// The object behind IDirectDrawClipper.
struct Clipper final : IDirectDrawClipper {
  ULONG references = 1;
  HWND window = nullptr;
};

// What a surface is to its DirectDraw object.
enum class SurfaceKind { Primary, BackBuffer, OffScreen };

// The object behind IDirectDrawSurface7: its pixels, state and links.
struct Surface final : IDirectDrawSurface7 {
  ULONG references = 1;
  std::shared_ptr<DisplayOwner> owner;
  SurfaceKind kind = SurfaceKind::OffScreen;
  DWORD caps = 0;              // as GetSurfaceDesc reports them
  bool videoMemory = true;     // can be lost
  bool madeExclusive = false;  // made while its owner was in exclusive mode
  ScreenMode mode{};           // primary and back buffer: the screen mode they were made for
  PixelLayout layout = PixelLayout::Xrgb8888;
  int width = 0;
  int height = 0;
  int pitch = 0;
  std::unique_ptr<BYTE[]> pixels;  // exchanged with the other buffer by Flip
  bool lost = false;
  bool locked = false;
  HDC dc = nullptr;
  bool hasKey = false;
  DDCOLORKEY key{};
  Clipper* clipper = nullptr;        // counted
  Surface* backBuffer = nullptr;     // flipping primary: its back buffer (counted)
  Surface* frontBuffer = nullptr;    // back buffer: its primary (not counted)
  std::vector<std::uint32_t> frame;  // flipping primary: the front buffer as X8R8G8B8

  bool Busy() const { return locked || dc != nullptr; }
  PixelView View() const { return PixelView{pixels.get(), width, height, pitch, layout}; }
};

// Live-object tables. Find* answer null for anything that is not a live object of the kind.
void AddDirectDraw(DirectDraw* object);
void RemoveDirectDraw(DirectDraw* object);
DirectDraw* FindDirectDraw(const IDirectDraw7* object);
bool AnyDirectDraw();
void AddSurface(Surface* surface);
void RemoveSurface(Surface* surface);
Surface* FindSurface(const IDirectDrawSurface7* surface);
// Every live surface, in no particular order.
std::vector<Surface*> AllSurfaces();
void AddClipper(Clipper* clipper);
void RemoveClipper(Clipper* clipper);
Clipper* FindClipper(const IDirectDrawClipper* clipper);

// Allocates a surface's pixels, zeroed; null when memory runs out.
std::unique_ptr<BYTE[]> AllocatePixels(int pitch, int height);
// Bytes per row: the pixels rounded up to whole 32-bit words.
int PitchFor(int width, PixelLayout layout);
// Fills a surface's pixels with noise, so that a surface that was not redrawn after a
// restore shows at once.
void FillWithNoise(Surface& surface);

// The screen, shared by every DirectDraw object.
// Makes a mode current; video-memory surfaces are lost when it differs from the one in force.
void ChangeScreenMode(const ScreenMode& mode);
// Marks every video-memory surface lost.
void LoseVideoSurfaces();
// The object holding exclusive mode, or null. Setting it tells the window system which window
// the exclusive display stands in for: the owner's window must be set first.
DisplayOwner* ExclusiveOwner();
void SetExclusiveOwner(DisplayOwner* owner);
// Takes the host screen for the owner's mode and makes that mode current; false when the host
// cannot show it.
bool TakeScreen(DisplayOwner& owner, const ScreenMode& mode);
// Gives the screen back to the desktop if the owner holds it; keeps the owner's mode when
// asked, so that a return to the foreground can take it again.
void ReleaseScreen(DisplayOwner& owner, bool rememberMode);
// Starts and stops following the foreground window.
void WatchFocus();
void StopWatchingFocus();

// Releases a surface's counted links and frees it; called when its count reaches zero.
void DestroySurface(Surface* surface);

}  // namespace platform::ddraw
