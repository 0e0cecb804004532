// The exclusive full-screen display on the host: one desktop-sized window kept for the whole
// run, its renderer, and a streaming texture the size of the program's display mode.
#pragma once

#include <SDL_render.h>
#include <SDL_video.h>

#include "platform/backend/Backend.h"

namespace platform::sdl {

class SdlScreen {
 public:
  // Shows the window over the whole desktop with a black picture of this size, scaled with its
  // aspect kept. SDL's video must be running. False when the host refuses the window, the
  // renderer or the texture.
  bool Take(int width, int height);

  // Gives the host screen back: the pointer is freed, and a window that has lost the focus is
  // minimized so the desktop shows. The window is kept for the next Take.
  void Release();

  // Uploads a frame and shows it. True when the present itself waited for the retrace (the
  // renderer syncs to it); false when it did not or when nothing was shown.
  bool Present(const FramePixels& frame);

  // The window gained or lost the keyboard focus: the pointer is captured only while the
  // screen is taken and focused.
  void FocusChanged(bool focused);

  // The full-screen window, kept between Takes; null before the first one.
  SDL_Window* Window() const { return window_; }

  // Destroys the window and everything drawn into it; called before SDL stops.
  void Destroy();

 private:
  bool MakeWindow();
  bool MakeRenderer();
  bool MakeTexture(int width, int height);
  void ShowBlack();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool shown_ = false;
  bool vsync_ = false;
};

}  // namespace platform::sdl
