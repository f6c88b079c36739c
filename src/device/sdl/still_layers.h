#pragma once
#include <SDL.h>

#include <cstdint>

#include "device/sdl/draw_list.h"

namespace device {

/// The leading part of a frame that stands still from one frame to the next
/// (a menu's sky and trees behind the leaves that drift over them), drawn once
/// into a texture of the target's own size and format and then copied whole
/// each frame, pixel for pixel what drawing it again would give. For the
/// software renderer, where a full-screen layer costs a millisecond each.
class StillLayers {
 public:
  explicit StillLayers(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~StillLayers();
  StillLayers(const StillLayers&) = delete;
  StillLayers& operator=(const StillLayers&) = delete;

  /// What the textures a drawing names hold: counts that grow with every
  /// texture made, dropped or given pixels (world art and words apart), and
  /// the call at which the words' part of the frame starts.
  struct Stamp {
    uint64_t sprites = 0, texts = 0;
    size_t texts_from = 0;
  };
  /// Draws `frame` on the renderer's target. `last` is the frame drawn
  /// before it and `last_stamp` its stamp: what both begin with, over the same
  /// textures, is taken to stand still.
  void run(const DrawList& frame, const Stamp& stamp, const DrawList& last,
           const Stamp& last_stamp);
  /// Drops what was kept: the next frame draws every call, keeping none.
  void forget() {
    kept_ = 0;
    whole_ = true;
  }
  /// How many leading calls the last frame took from what was kept.
  size_t used() const { return used_; }

 private:
  // Whether the first `n` calls of a frame drew over the same textures.
  static bool same_textures(const Stamp& a, const Stamp& b, size_t n);
  bool fit_target();

  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int w_ = 0, h_ = 0;
  Uint32 format_ = SDL_PIXELFORMAT_UNKNOWN;
  DrawList calls_;  // what is kept: its first kept_ calls
  size_t kept_ = 0, used_ = 0;
  bool whole_ = false;
  Stamp stamp_;
};

}  // namespace device
