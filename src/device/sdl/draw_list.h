#pragma once
#include <SDL.h>

#include <vector>

namespace device {

/// A frame's drawing as a list of renderer calls, kept so that the next frame
/// can tell whether it would draw anything different. Recording allocates
/// nothing once the lists have grown to a frame's size.
class DrawList {
 public:
  void clear() { ops_.clear(); }
  /// Everything in `color`, with no clip.
  void clear_to(SDL_Color color);
  /// Drawing from here on is clipped to `rect`; nullptr: not at all.
  void clip(const SDL_Rect* rect);
  /// A rectangle of `color` written over what is there.
  void fill_opaque(const SDL_Rect& rect, SDL_Color color);
  /// A rectangle of `color` blended over what is there.
  void fill_blended(const SDL_FRect& rect, SDL_Color color);
  /// The texture (or its `src` part) into `dst` with its colour and alpha
  /// mods and blend mode set first.
  void copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, SDL_Color mod,
            SDL_BlendMode blend);
  /// The same, turned by `angle` degrees about `pivot` and flipped.
  void copy_turned(SDL_Texture* texture, const SDL_FRect& dst, SDL_Color mod, SDL_BlendMode blend,
                   float angle, SDL_FPoint pivot, SDL_RendererFlip flip);
  /// The texture as it is set (a label's).
  void copy_plain(SDL_Texture* texture, const SDL_FRect& dst);
  /// The part of `dst` swept clockwise from twelve o'clock by `amount` (0..1)
  /// of a turn, in `color`, textured when a texture is given.
  void radial(const SDL_FRect& dst, float amount, SDL_Texture* texture, SDL_Color color);

  /// Makes the calls on `renderer`: all of them, or those from `from` to `to`.
  void run(SDL_Renderer* renderer) const { run(renderer, 0, ops_.size()); }
  void run(SDL_Renderer* renderer, size_t from, size_t to) const;
  /// Sets the clip that the first `n` calls leave in force.
  void clip_after(SDL_Renderer* renderer, size_t n) const;
  bool operator==(const DrawList& other) const { return ops_ == other.ops_; }
  void swap(DrawList& other) { ops_.swap(other.ops_); }

  size_t size() const { return ops_.size(); }
  /// How many leading calls the two lists share.
  size_t common_prefix(const DrawList& other) const;
  /// Whether the first `n` calls copy a texture.
  bool copies_in(size_t n) const;
  /// Becomes the first `n` calls of `other` (no allocation once grown).
  void assign_prefix(const DrawList& other, size_t n);

 private:
  struct Op {
    enum class Kind : uint8_t {
      Clear,
      Clip,
      NoClip,
      FillOpaque,
      FillBlended,
      Copy,
      Turned,
      Plain,
      Radial
    };
    Kind kind = Kind::Clear;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    bool has_src = false;
    SDL_Color color{0, 0, 0, 0};
    SDL_Texture* texture = nullptr;
    SDL_Rect rect{0, 0, 0, 0};  // the clip, an opaque fill or a copy's source
    SDL_FRect dst{0, 0, 0, 0};
    float angle = 0, amount = 0;
    SDL_FPoint pivot{0, 0};
    bool operator==(const Op& o) const;
  };
  static void run_radial(SDL_Renderer* renderer, const Op& op);
  std::vector<Op> ops_;
};

}  // namespace device
