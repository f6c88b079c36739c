/*
 * Turns a figure made of separate jointed parts into one flat recipe. flattened takes the part
 * recipes, walks the rig's slots from back to front, and moves each part's shapes from its own
 * joint to the figure's body frame. Shapes become polygons first, then are turned, placed, scaled
 * to pixels and, for foes, mirrored. reel_recipes chooses the figures and steps.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/figure.h"
#include "content/art/recipes.h"
#include "content/art/shapes.h"

// Whole figures flattened into single UI pictures, for the free-gem reel: each
// part sprite is placed at its rest joint the way the rig holds it in battle.
namespace content::art {

namespace {

constexpr float kPixelsPerUnit = 36;
constexpr float kPi = 3.14159265f;

std::vector<Vec2> ellipse_outline(Vec2 lo, Vec2 hi) {
  Vec2 c = (lo + hi) * 0.5f, r = (hi - lo) * 0.5f;
  return ring_points(c, r, 24);
}

// Walks the corners counter-clockwise from the upper right, with five points per quarter circle,
// 20 in total; the straight sides are the gaps between corners. The radius is cut to half the
// shorter side, so a 10 by 4 box with radius 6 gets 2 and its arcs don't overlap.
std::vector<Vec2> round_rect_outline(Vec2 lo, Vec2 hi, float radius) {
  radius = std::min({radius, (hi.x - lo.x) / 2, (hi.y - lo.y) / 2});
  const Vec2 corners[] = {{hi.x - radius, hi.y - radius},
                          {lo.x + radius, hi.y - radius},
                          {lo.x + radius, lo.y + radius},
                          {hi.x - radius, lo.y + radius}};
  std::vector<Vec2> out;
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= 4; ++i) {
      float a = (90.0f * float(c) + 22.5f * float(i)) * kPi / 180;
      out.push_back(corners[c] + Vec2{std::cos(a), std::sin(a)} * radius);
    }
  return out;
}

// Axis-aligned kinds cannot turn, so every shape becomes a polygon first.
SpriteShape as_polygon(SpriteShape s) {
  // The other kinds are described by two opposite corners, so a shape with fewer points is
  // returned unchanged. The corners may come in any order, hence the min and max.
  if (s.kind == SpriteShape::Kind::Polygon || s.points.size() < 2) return s;
  Vec2 lo{std::min(s.points[0].x, s.points[1].x), std::min(s.points[0].y, s.points[1].y)};
  Vec2 hi{std::max(s.points[0].x, s.points[1].x), std::max(s.points[0].y, s.points[1].y)};
  if (s.kind == SpriteShape::Kind::Ellipse)
    s.points = ellipse_outline(lo, hi);
  else if (s.kind == SpriteShape::Kind::RoundRect)
    s.points = round_rect_outline(lo, hi, s.corner_radius);
  else
    s.points = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  s.kind = SpriteShape::Kind::Polygon;
  s.corner_radius = 0;
  return s;
}

Vec2 turn(Vec2 p, float degrees) {
  float a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Body units of the part's joint frame to Body units of the figure.
Vec2 to_body(const FigureLook& look, Part part, Vec2 p) {
  // Turn about the joint first and move afterwards; the other order would swing the slot's offset
  // too. A weapon's slot is relative to the right arm, so its points go through the arm's turn and
  // offset as well.
  p = turn(p, rest_rotation(look, part)) + slot(part).position;
  if (part == Part::Weapon)
    p = turn(p, rest_rotation(look, Part::Arm_R)) + slot(Part::Arm_R).position;
  return p;
}

SpriteRecipe flattened(const FigureLook& look, int step, bool facing_left) {
  auto parts = figure_recipes(look, step);
  std::vector<const PartSlot*> order;
  for (auto& s : figure_rig()) order.push_back(&s);
  // A stable sort keeps slots with equal order in rig sequence, so overlaps don't change between
  // runs.
  std::stable_sort(order.begin(), order.end(),
                   [](const PartSlot* a, const PartSlot* b) { return a->order < b->order; });
  const float scale = look.scale * kPixelsPerUnit;
  Drawing d;
  for (const PartSlot* s : order) {
    auto it = std::find_if(parts.begin(), parts.end(), [&](const SpriteRecipe& r) {
      return r.name == part_sprite(look.name, s->part, step);
    });
    if (it == parts.end()) continue;
    // The pivot is a fraction, so multiplying by the size gives the joint in the recipe's
    // coordinates. Subtracting it makes the joint the origin for turning.
    const Vec2 joint{it->pivot.x * it->width, it->pivot.y * it->height};
    for (const auto& shape : it->shapes) {
      SpriteShape out = as_polygon(shape);
      for (auto& p : out.points) {
        Vec2 q = s->part == Part::Body ? p - joint : to_body(look, s->part, p - joint);
        q = q * scale;
        if (facing_left) q.x = -q.x;
        p = q;
      }
      // Line widths don't follow the points, so they need the same scale.
      out.outline_width *= scale;
      d.add(out);
    }
  }
  std::string name = "Reel/" + std::string(look.name);
  if (step > 0) name += "@" + std::to_string(step);
  if (facing_left) name += "_Left";
  // Names look like Reel/Rykon, Reel/Rykon@5 or Reel/Boss_01_Left. The margin is 2 pixels because
  // the points are already in pixels here.
  return d.finish(std::move(name), 2);
}

}  // namespace

std::vector<SpriteRecipe> reel_recipes() {
  std::vector<SpriteRecipe> out;
  for (const auto& look : player_looks()) {
    out.push_back(flattened(look, 0, false));
    out.push_back(flattened(look, kMaxStep, false));
  }
  // Foes face the ninjas, from the right.
  for (const char* name : {"Enemy_Sword", "Enemy_Club", "Enemy_Spear", "Enemy_Archer", "Boss_01",
                           "Boss_04", "Boss_07"})
    if (const FigureLook* look = find_look(name)) out.push_back(flattened(*look, 0, true));
  return out;
}

}  // namespace content::art
