#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "device/sdl/device.h"
#include "device/sdl/draw_list.h"
#include "device/sdl/letterbox.h"
#include "device/sdl/sprite_cache.h"
#include "device/sdl/still_layers.h"
#include "device/sdl/text_cache.h"
#include "engine/ui.h"

namespace engine {
class Camera;
class Engine;
class Scene;
}  // namespace engine

namespace device {

/// Draws a scene: the world through its camera, then its canvases on top.
class Painter {
 public:
  /// `keep_still`: the leading part of a frame that stands still is drawn
  /// once and copied after (worth it on the software renderer alone).
  explicit Painter(SDL_Renderer* renderer, bool keep_still = false)
      : renderer_(renderer), sprites_(renderer), texts_(renderer) {
    if (keep_still) still_ = std::make_unique<StillLayers>(renderer);
  }

  /// Starts a frame: bars, camera background, sprites, widgets. Nothing is
  /// drawn until finish().
  void draw(engine::Engine& engine, const Letterbox& box);
  /// A text over the picture with a dark plate behind it, at the top centre.
  void draw_notice(const std::string& text, const Letterbox& box);
  /// A small plate at the left edge, under where the screens keep their top rows.
  void draw_badge(const std::string& text, const Letterbox& box);
  /// Whether the frame started would draw exactly what the last finished one
  /// drew: the same calls with the same textures, none of them remade since.
  bool unchanged() const;
  /// Draws the frame started into the back buffer.
  void finish();
  /// The next frame draws every call again, none copied from an earlier one.
  void forget_still() {
    if (still_) still_->forget();
  }
  /// How many leading calls of the last frame were copied, not drawn.
  size_t still_calls() const { return still_ ? still_->used() : 0; }

  /// Every label the frame would draw that shows any pixels, in draw order,
  /// measured with the font and size drawing uses for this picture.
  void measure_labels(engine::Engine& engine, const Letterbox& box, std::vector<LabelInk>& out);

  /// The first active camera of the scene, or nullptr.
  static engine::Camera* find_camera(engine::Scene& scene);

  SpriteCache& sprites() { return sprites_; }
  TextCache& texts() { return texts_; }

 private:
  void draw_world(engine::Engine& engine, engine::Scene& scene, const Letterbox& box);
  void draw_widgets(engine::Engine& engine, engine::Scene& scene, const Letterbox& box);
  void draw_image(const engine::Image& image, const SDL_FRect& dst, float alpha);
  void draw_focus_ring(const engine::Rect& r, const Letterbox& box);
  void draw_text(const engine::Text& text, const SDL_FRect& dst, float scale,
                 const engine::Placement& at, const engine::GroupEffect& group);
  /// The words are laid out and rendered at the widget's unscaled size, then
  /// drawn at its placement's scale, so a growing panel renders nothing new.
  static TextCache::Style label_style(const engine::Text& text, const SDL_FRect& dst, float scale,
                                      const engine::Placement& at);
  static SDL_FPoint label_origin(const SDL_FRect& dst, int align, float width, float height);
  /// A rendered text as it was made, whatever mods an earlier draw left on it.
  void plain_copy(const TextCache::Entry& e, const SDL_FRect& to);
  void fill_rect(const SDL_FRect& r, engine::Color c);

  SDL_Renderer* renderer_;
  SpriteCache sprites_;
  TextCache texts_;
  struct SpriteItem {
    int layer, order, index;
    const engine::SpriteRenderer* renderer;
  };
  // Kept between frames, so a steady frame allocates nothing.
  std::vector<SpriteItem> items_;
  std::vector<engine::Widget*> widgets_;
  DrawList list_, shown_;  // this frame's, and the last one drawn
  size_t texts_from_ = 0;  // where this frame's widgets start
  StillLayers::Stamp shown_stamp_;
  std::unique_ptr<StillLayers> still_;
};

SDL_Color to_sdl(engine::Color c);

}  // namespace device
