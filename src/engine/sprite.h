#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

/// One filled shape of a sprite recipe, in the recipe's own units
/// (x right, y up, origin at the recipe's bottom-left corner).
struct SpriteShape {
  enum class Kind { Rect, RoundRect, Ellipse, Polygon };
  Kind kind = Kind::Rect;
  std::vector<Vec2> points;  ///< Rect/RoundRect/Ellipse: two corners; Polygon: the outline
  Color fill{1, 1, 1, 1};
  Color fill_to{1, 1, 1, 1};  ///< gradient end colour (bottom to top) when `gradient`
  bool gradient = false;
  Color outline{0, 0, 0, 0};  ///< alpha 0: no outline
  float outline_width = 0;    ///< recipe units
  float corner_radius = 0;    ///< RoundRect only
  /// Polygon only: which parts of a self-crossing outline count as inside.
  enum class FillRule { NonZero, EvenOdd };
  FillRule fill_rule = FillRule::NonZero;
};

/// A sprite as a small vector drawing, rasterised once by a device, never headless.
struct SpriteRecipe {
  std::string name;
  float width = 1, height = 1;  ///< recipe units; world units for world sprites
  Vec2 pivot{0.5f, 0.5f};       ///< fraction of the size
  std::vector<SpriteShape> shapes;
  /// Set when registered: a dense index a device can keep its textures by.
  int id = -1;
};

/// A sprite a scene can show that none of its freshly built objects names:
/// a body part dressed later, or what its templates make during play. Devices
/// prepare these with the built objects' sprites, before the first frame.
struct SceneSprite {
  std::string sprite;
  float world_scale = 1;   ///< world scale of the object that shows it
  float canvas_width = 0;  ///< > 0: shown by an image widget this wide (canvas pixels) instead
  bool both_facings = true;
};

/// Draws a sprite in the world, on a named draw-order layer. The sprite and the
/// layer are resolved when set, so drawing looks nothing up by name.
class SpriteRenderer : public Component {
 public:
  bool enabled = true;
  Color color{1, 1, 1, 1};
  int order_in_layer = 0;
  /// 0..1: how much white is added when drawn, for a hit's flash. Drawing only.
  float flash = 0;

  /// The registered recipe of that name; "" clears it. An unknown name draws
  /// nothing and is reported once in the engine's log.
  void set_sprite(std::string_view name);
  void set_sprite(const SpriteRecipe* recipe) { recipe_ = recipe; }
  const SpriteRecipe* recipe() const { return recipe_; }
  /// The recipe's name ("" when none).
  std::string_view sprite() const {
    return recipe_ ? std::string_view(recipe_->name) : std::string_view();
  }

  /// Unknown names draw with "Default".
  void set_sorting_layer(std::string_view name);
  std::string_view sorting_layer() const;
  int sorting_layer_index() const { return layer_; }

 private:
  void on_attach() override;
  const SpriteRecipe* recipe_ = nullptr;
  int layer_ = -1;  // -1: "Default", wherever it sits in the order
};

/// Named draw-order layers, drawn in the order they were added.
class SortingLayers {
 public:
  SortingLayers() { add("Default"); }
  int add(const std::string& name);
  /// Replaces the whole order; "Default" is added at the end when missing.
  void set(std::vector<std::string> names);
  /// Unknown names draw with "Default".
  int index_of(std::string_view name) const;
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::vector<std::string> names_;
};

/// The camera of a scene: orthographic, centred on its object's position.
class Camera : public Component {
 public:
  float half_height = 11.0f;  ///< world units from centre to top edge
  float aspect = 5.0f / 3.0f;
  Color background = Color::rgb(0x101820);
  /// World units added to the view's centre when drawn (a screen shake); never
  /// moves the camera's object.
  Vec2 shake{0, 0};

 private:
  void on_attach() override;
};

}  // namespace engine
