// The full-screen window: made on the first Take, scaled and letterboxed by the renderer's
// logical size, minimized when the program gives the screen back after losing the focus.
#include "platform/backend/sdl/SdlScreen.h"

#include <SDL_keyboard.h>
#include <SDL_log.h>
#include <SDL_mouse.h>

#include <climits>

namespace platform::sdl {
namespace {

constexpr const char* kTitle = "Lanes";

}  // namespace

bool SdlScreen::Take(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  if (!window_ && !MakeWindow()) return false;
  if (!renderer_ && !MakeRenderer()) {
    Destroy();
    return false;
  }
  if (!MakeTexture(width, height)) return false;
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_);
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
  shown_ = true;
  ShowBlack();
  FocusChanged(SDL_GetKeyboardFocus() == window_);
  return true;
}

void SdlScreen::Release() {
  shown_ = false;
  if (!window_) return;
  SDL_SetRelativeMouseMode(SDL_FALSE);
  // Minimizing a window that still has the focus would take the focus away, and the platform
  // answers a focus loss by giving the screen up again: a program that gives the screen back
  // and takes it again at once would then chase its own focus changes. So a program that
  // releases the screen while focused (to change modes, or at its end) keeps its window.
  if (window_ && SDL_GetKeyboardFocus() != window_) SDL_MinimizeWindow(window_);
}

bool SdlScreen::Present(const FramePixels& frame) {
  if (!shown_ || !frame.pixels || frame.width <= 0 || frame.height <= 0 || frame.pitchInPixels < frame.width ||
      frame.pitchInPixels > INT_MAX / 4)
    return false;
  if (!MakeTexture(frame.width, frame.height)) return false;
  // One copy: the rows go straight from the front buffer into the texture.
  if (SDL_UpdateTexture(texture_, nullptr, frame.pixels, frame.pitchInPixels * 4) != 0) return false;
  SDL_RenderClear(renderer_);  // the bars around a picture of another aspect stay black
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  return vsync_;
}

void SdlScreen::FocusChanged(bool focused) {
  if (window_) SDL_SetRelativeMouseMode(shown_ && focused ? SDL_TRUE : SDL_FALSE);
}

void SdlScreen::Destroy() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  width_ = height_ = 0;
  shown_ = vsync_ = false;
}

// The window covers the desktop without changing the host's mode. It is made an OpenGL window
// up front, because SDL would otherwise destroy and remake it when an OpenGL renderer is
// created; a host without OpenGL gets a plain window and the software renderer.
bool SdlScreen::MakeWindow() {
  SDL_DisplayMode desktop{};
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
    desktop.w = 640;  // the window is full-screen anyway; this is only its size when it is not
    desktop.h = 480;
  }
  const int position = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(0));
  const Uint32 flags = SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(kTitle, position, position, desktop.w, desktop.h, flags | SDL_WINDOW_OPENGL);
  if (!window_) window_ = SDL_CreateWindow(kTitle, position, position, desktop.w, desktop.h, flags);
  if (!window_) SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "no full-screen window: %s", SDL_GetError());
  return window_ != nullptr;
}

bool SdlScreen::MakeRenderer() {
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) {
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "no renderer: %s", SDL_GetError());
    return false;
  }
  SDL_RendererInfo info{};
  vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  return true;
}

// A texture of the display mode's size, made again only when the size changes. The X byte of
// the frame's pixels is not alpha: the texture is copied without blending.
bool SdlScreen::MakeTexture(int width, int height) {
  if (texture_ && width == width_ && height == height_) return true;
  if (texture_) SDL_DestroyTexture(texture_);
  width_ = height_ = 0;
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!texture_) {
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "no %d x %d picture: %s", width, height, SDL_GetError());
    return false;
  }
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
  SDL_RenderSetLogicalSize(renderer_, width, height);
  width_ = width;
  height_ = height;
  return true;
}

// Until the program's first frame arrives, the screen is black rather than whatever the
// window showed before.
void SdlScreen::ShowBlack() {
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
}

}  // namespace platform::sdl
