/*
 * Supplies the colour arithmetic, shape constructors and point generators that recipes are built
 * from. The constructors go through make, and the generators return point lists to pass to
 * polygon, often after rotated, moved or mirrored_x. A Drawing collects the shapes, then either
 * finish measures them and shifts them into a fitted frame, or framed keeps their coordinates in a
 * frame the caller chose.
 */
#include "content/art/shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace content::art {

namespace {
using engine::kPi;
float rad(float deg) { return deg * engine::kDegToRad; }
}  // namespace

// Blends opacity along with the colour; t is not clamped, with 0 giving a and 1 giving b. lighten,
// darken and desaturate pass c.a in the target so opacity stays put.
Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
Color lighten(Color c, float t) { return mix(c, {1, 1, 1, c.a}, t); }
Color darken(Color c, float t) { return mix(c, {0, 0, 0, c.a}, t); }
Color desaturate(Color c, float t) {
  // The weights add up to 1, so a colour that is already grey keeps its brightness.
  float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  return mix(c, {grey, grey, grey, c.a}, t);
}
Color alpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

static Shape make(SpriteShape::Kind kind, std::vector<Vec2> pts, Color fill) {
  Shape s;
  s.kind = kind;
  s.points = std::move(pts);
  s.fill = fill;
  // Both ends start out the same, so the fill is flat until up_to sets another top colour.
  s.fill_to = fill;
  return s;
}

Shape rect(Vec2 a, Vec2 b, Color fill) { return make(SpriteShape::Kind::Rect, {a, b}, fill); }
Shape round_rect(Vec2 a, Vec2 b, float radius, Color fill) {
  Shape s = make(SpriteShape::Kind::RoundRect, {a, b}, fill);
  s.corner_radius = radius;
  return s;
}
Shape ellipse(Vec2 centre, Vec2 radii, Color fill) {
  // Stored as the corners of the bounding box, not as centre and radii.
  return make(SpriteShape::Kind::Ellipse, {centre - radii, centre + radii}, fill);
}
Shape circle(Vec2 centre, float radius, Color fill) {
  return ellipse(centre, {radius, radius}, fill);
}
Shape polygon(std::vector<Vec2> points, Color fill) {
  return make(SpriteShape::Kind::Polygon, std::move(points), fill);
}

// The first point is not repeated at the end. With unequal radii, the rotation slides the points
// along the same ellipse and does not tilt it.
std::vector<Vec2> ring_points(Vec2 c, Vec2 r, int segments, float rotation_deg) {
  std::vector<Vec2> out;
  for (int i = 0; i < segments; ++i) {
    float a = rad(rotation_deg) + 2 * kPi * float(i) / float(segments);
    out.push_back({c.x + r.x * std::cos(a), c.y + r.y * std::sin(a)});
  }
  return out;
}

std::vector<Vec2> star_points(Vec2 c, int tips, float outer, float inner, float rotation_deg) {
  std::vector<Vec2> out;
  for (int i = 0; i < tips * 2; ++i) {
    // The extra 90 degrees puts the first tip straight up. Tips and notches alternate, so 4 tips
    // give 8 points, 45 degrees apart.
    float a = rad(rotation_deg + 90) + kPi * float(i) / float(tips);
    float r = i % 2 == 0 ? outer : inner;
    out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return out;
}

// Goes out along the outer radius and back along the inner one, so the outline never crosses
// itself; 10 segments give 22 points. `segments` must be at least 1, because it is a divisor.
std::vector<Vec2> arc_points(Vec2 c, float inner, float outer, float from_deg, float to_deg,
                             int segments) {
  std::vector<Vec2> out;
  for (int i = 0; i <= segments; ++i) {
    float a = rad(from_deg + (to_deg - from_deg) * float(i) / float(segments));
    out.push_back({c.x + outer * std::cos(a), c.y + outer * std::sin(a)});
  }
  for (int i = segments; i >= 0; --i) {
    float a = rad(from_deg + (to_deg - from_deg) * float(i) / float(segments));
    out.push_back({c.x + inner * std::cos(a), c.y + inner * std::sin(a)});
  }
  return out;
}

// Both caps are measured from the direction a to b, so the sides join up. For a at (0, 0) and b at
// (10, 0), the path starts below b, rounds its right side, crosses to above a and rounds the left.
// `cap_segments` must be at least 1.
std::vector<Vec2> limb_points(Vec2 a, Vec2 b, float ra, float rb, int cap_segments) {
  float dir = std::atan2(b.y - a.y, b.x - a.x);
  std::vector<Vec2> out;
  // Half circle around b, then around a; a convex hull close enough for tapers.
  for (int i = 0; i <= cap_segments; ++i) {
    float t = dir - kPi / 2 + kPi * float(i) / float(cap_segments);
    out.push_back({b.x + rb * std::cos(t), b.y + rb * std::sin(t)});
  }
  for (int i = 0; i <= cap_segments; ++i) {
    float t = dir + kPi / 2 + kPi * float(i) / float(cap_segments);
    out.push_back({a.x + ra * std::cos(t), a.y + ra * std::sin(t)});
  }
  return out;
}

std::vector<Vec2> rotated(std::vector<Vec2> pts, Vec2 about, float degrees) {
  float c = std::cos(rad(degrees)), s = std::sin(rad(degrees));
  for (auto& p : pts) {
    Vec2 d = p - about;
    p = {about.x + d.x * c - d.y * s, about.y + d.x * s + d.y * c};
  }
  return pts;
}

std::vector<Vec2> moved(std::vector<Vec2> pts, Vec2 by) {
  for (auto& p : pts) p = p + by;
  return pts;
}

std::vector<Vec2> mirrored_x(std::vector<Vec2> pts, float about_x) {
  for (auto& p : pts) p.x = 2 * about_x - p.x;
  std::reverse(pts.begin(), pts.end());  // keep the winding
  return pts;
}

SpriteRecipe Drawing::finish(std::string name, float margin) const {
  float inf = std::numeric_limits<float>::infinity();
  Vec2 lo{inf, inf}, hi{-inf, -inf};
  for (auto& s : shapes_) {
    // Half of a visible line lies outside the points, so it counts toward the bounds.
    float pad = s.outline.a > 0 ? s.outline_width / 2 : 0;
    for (auto& p : s.points) {
      lo = {std::min(lo.x, p.x - pad), std::min(lo.y, p.y - pad)};
      hi = {std::max(hi.x, p.x + pad), std::max(hi.y, p.y + pad)};
    }
  }
  // The anchor must lie inside so the pivot stays a fraction in 0..1.
  lo = {std::min(lo.x, 0.0f) - margin, std::min(lo.y, 0.0f) - margin};
  hi = {std::max(hi.x, 0.0f) + margin, std::max(hi.y, 0.0f) + margin};
  SpriteRecipe r;
  r.name = std::move(name);
  r.width = hi.x - lo.x;
  r.height = hi.y - lo.y;
  // With x from -8 to 28 and a margin of 2, lo is -10, the width is 40 and the pivot is 0.25. An
  // empty drawing yields a frame of twice the margin, so it needs a margin above 0 to avoid
  // dividing by zero.
  r.pivot = {-lo.x / r.width, -lo.y / r.height};
  r.shapes = shapes_;
  for (auto& s : r.shapes)
    for (auto& p : s.points) p = p - lo;
  return r;
}

// Shapes are copied as they are, neither moved nor checked against the frame, so the caller must
// already have placed them in it or shift them afterwards.
SpriteRecipe Drawing::framed(std::string name, float w, float h, Vec2 pivot) const {
  SpriteRecipe r;
  r.name = std::move(name);
  r.width = w;
  r.height = h;
  r.pivot = pivot;
  r.shapes = shapes_;
  return r;
}

}  // namespace content::art
