#pragma once
#include <SDL.h>

#include "device/sdl/letterbox.h"

namespace device {

/// Where a frame is drawn. On an accelerated renderer, and on the software one
/// up to a bounded size, straight into the window at its own size; on the
/// software renderer beyond that, into a picture of the bounded size that SDL
/// then scales onto the window, so drawing costs no more on a bigger screen.
class FramePicture {
 public:
  FramePicture(SDL_Renderer* renderer, SDL_Window* window, bool bounded);
  ~FramePicture();
  FramePicture(const FramePicture&) = delete;
  FramePicture& operator=(const FramePicture&) = delete;

  /// The largest picture drawn on the software renderer (the 5:3 canvas).
  static constexpr int kMaxWidth = 1600, kMaxHeight = 960;

  /// Where drawing lays out the canvas for a window whose picture is `window`.
  Letterbox box(const Letterbox& window) const;
  /// Sends the drawing that follows where box() says, and returns that box.
  Letterbox begin(const Letterbox& window);
  /// Puts what was drawn since begin() on the window.
  void end(const Letterbox& window);
  /// Whether pictures are drawn apart from the window and scaled onto it.
  bool scaled(const Letterbox& window) const { return box(window).w != window.w; }

 private:
  SDL_Renderer* renderer_;
  SDL_Window* window_;
  bool bounded_;
  SDL_Texture* target_ = nullptr;
  int target_w_ = 0, target_h_ = 0;
  bool drawing_ = false;
};

}  // namespace device
