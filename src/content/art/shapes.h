#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/sprite.h"

// Small builders so that recipes read as data: a shape, its fill, its line.
namespace content::art {

using engine::Color;
using engine::SpriteRecipe;
using engine::SpriteShape;
using engine::Vec2;

Color mix(Color a, Color b, float t);
Color lighten(Color c, float t);
Color darken(Color c, float t);
/// Moves toward the colour's own grey by `t`.
Color desaturate(Color c, float t);
Color alpha(Color c, float a);

/// A SpriteShape with chainable setters.
struct Shape : SpriteShape {
  Shape& fill_with(Color c) {
    fill = c;
    return *this;
  }
  /// Vertical gradient from the current fill (bottom) to `top`.
  Shape& up_to(Color top) {
    fill_to = top;
    gradient = true;
    return *this;
  }
  Shape& line(Color c, float width) {
    outline = c;
    outline_width = width;
    return *this;
  }
};

Shape rect(Vec2 a, Vec2 b, Color fill);
Shape round_rect(Vec2 a, Vec2 b, float radius, Color fill);
Shape ellipse(Vec2 centre, Vec2 radii, Color fill);
Shape circle(Vec2 centre, float radius, Color fill);
Shape polygon(std::vector<Vec2> points, Color fill);

// Polygon generators, for what the axis-aligned kinds cannot draw.
std::vector<Vec2> ring_points(Vec2 centre, Vec2 radii, int segments, float rotation_deg = 0);
std::vector<Vec2> star_points(Vec2 centre, int tips, float outer, float inner,
                              float rotation_deg = 0);
/// An arc band between two radii, angles in degrees (counter-clockwise from +x).
std::vector<Vec2> arc_points(Vec2 centre, float inner, float outer, float from_deg, float to_deg,
                             int segments = 16);
/// A tapered capsule from `a` (radius ra) to `b` (radius rb): limbs, shafts, tails.
std::vector<Vec2> limb_points(Vec2 a, Vec2 b, float ra, float rb, int cap_segments = 6);
std::vector<Vec2> rotated(std::vector<Vec2> points, Vec2 about, float degrees);
std::vector<Vec2> moved(std::vector<Vec2> points, Vec2 by);
std::vector<Vec2> mirrored_x(std::vector<Vec2> points, float about_x = 0);

/// Shapes drawn around a chosen anchor point; `finish` sizes the recipe to
/// what was drawn and puts the pivot on the anchor, so joints stay where the
/// rig expects them whatever a part's outline reaches.
class Drawing {
 public:
  Drawing& add(const SpriteShape& s) {
    shapes_.push_back(s);
    return *this;
  }
  Drawing& add(std::initializer_list<SpriteShape> list) {
    for (auto& s : list) shapes_.push_back(s);
    return *this;
  }
  bool empty() const { return shapes_.empty(); }
  std::vector<SpriteShape>& shapes() { return shapes_; }
  /// The anchor (0, 0) of the drawing becomes the pivot.
  SpriteRecipe finish(std::string name, float margin = 0.04f) const;
  /// A fixed frame from (0,0) to (w,h) in drawing units, pivot as a fraction.
  SpriteRecipe framed(std::string name, float w, float h, Vec2 pivot = {0.5f, 0.5f}) const;

 private:
  std::vector<SpriteShape> shapes_;
};

}  // namespace content::art
