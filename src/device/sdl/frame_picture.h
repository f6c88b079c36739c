#pragma once
#include <SDL.h>

#include "device/sdl/letterbox.h"

namespace device {

/// Where a frame is drawn. On an accelerated renderer, and on the software one
/// up to a bounded size, straight into the window at its own size; on the
/// software renderer beyond that, into a smaller picture that SDL then scales
/// onto the window: the window divided by a whole factor, scaled sharp, or
/// where that would be too coarse the bounded size, scaled smoothly. Drawing
/// then costs no more on a bigger screen.
class FramePicture {
 public:
  FramePicture(SDL_Renderer* renderer, SDL_Window* window, bool bounded);
  ~FramePicture();
  FramePicture(const FramePicture&) = delete;
  FramePicture& operator=(const FramePicture&) = delete;

  /// The largest window the software renderer draws at its own size.
  static constexpr int kMaxWidth = 1600, kMaxHeight = 960;
  /// Beyond that: the widest picture drawn, and the narrowest one scaled up
  /// sharp by a whole factor.
  static constexpr int kBoundWidth = 1280, kSharpMinWidth = 960;

  /// Where drawing lays out the canvas for a window whose picture is `window`.
  Letterbox box(const Letterbox& window) const;
  /// Sends the drawing that follows where box() says, and returns that box.
  Letterbox begin(const Letterbox& window);
  /// Puts what was drawn since begin() on the window.
  void end(const Letterbox& window);
  /// Whether pictures are drawn apart from the window and scaled onto it.
  bool scaled(const Letterbox& window) const { return box(window).w != window.w; }
  /// Whether they are scaled by a whole factor, each pixel a square of them.
  bool sharp(const Letterbox& window) const { return choose(window).sharp; }

 private:
  struct Choice {
    Letterbox box;
    bool sharp = false;  // scaled up by a whole factor, pixel for pixel
  };
  Choice choose(const Letterbox& window) const;

  SDL_Renderer* renderer_;
  SDL_Window* window_;
  bool bounded_;
  SDL_Texture* target_ = nullptr;
  int target_w_ = 0, target_h_ = 0;
  bool drawing_ = false;
};

}  // namespace device
