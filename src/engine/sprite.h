#pragma once
#include <string>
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
  Color fill_to{1, 1, 1, 1};     ///< gradient end colour (bottom to top) when `gradient`
  bool gradient = false;
  Color outline{0, 0, 0, 0};     ///< alpha 0: no outline
  float outline_width = 0;       ///< recipe units
  float corner_radius = 0;       ///< RoundRect only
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
};

/// Draws a sprite in the world, on a named draw-order layer.
class SpriteRenderer : public Component {
 public:
  std::string sprite;
  bool enabled = true;
  Color color{1, 1, 1, 1};
  std::string sorting_layer = "Default";
  int order_in_layer = 0;
};

/// Named draw-order layers, drawn in the order they were added.
class SortingLayers {
 public:
  SortingLayers() { add("Default"); }
  int add(const std::string& name);
  /// Replaces the whole order; "Default" is added at the end when missing.
  void set(std::vector<std::string> names);
  /// Unknown names draw with "Default".
  int index_of(const std::string& name) const;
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
};

}  // namespace engine
