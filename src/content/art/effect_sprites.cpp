/*
 * Builds the sprite recipes of the health bar, the transformation and the skill strokes out of
 * simple shapes. Each sprite function fills its own Drawing and closes it under a name from the
 * header, and effect_recipes collects the results. Several strokes share cut(), which adds a
 * two-layer crescent; where a crescent has to be turned or shifted, the shapes' points are edited
 * afterwards.
 */
#include "content/art/effect_sprites.h"

#include <cmath>

#include "content/art/palette.h"
#include "content/art/shapes.h"

namespace content::art::effects {

namespace {

namespace pal = palette;

SpriteRecipe bar_back() {
  Drawing d;
  // Half width 1.5 / 2 + 0.07 = 0.82, and half height 0.13 against the fill's 0.07, so a dark rim
  // shows around a fill centred on it.
  const float w = kBarFillWidth / 2 + 0.07f;
  d.add(round_rect({-w, -0.13f}, {w, 0.13f}, 0.07f, alpha(pal::kInk, 0.85f))
            .line(alpha(pal::kBlack, 0.9f), 0.03f));
  return d.finish(kBarBackSprite, 0.02f);
}

// White, so the bar's tint gives its colour; the pivot at its left end, so a
// scale drains it toward the left.
SpriteRecipe bar_fill() {
  Drawing d;
  d.add(rect({0, 0}, {kBarFillWidth, 0.14f}, Color{0.82f, 0.82f, 0.82f, 1}).up_to(pal::kWhite));
  return d.framed(kBarFillSprite, kBarFillWidth, 0.14f, {0, 0.5f});
}

SpriteRecipe transform_ring() {
  Drawing d;
  d.add(polygon(arc_points({0, 0}, 1.7f, 2.25f, 0, 360, 40), alpha(pal::kWhite, 0.25f)));
  d.add(polygon(arc_points({0, 0}, 1.88f, 2.1f, 0, 360, 40), alpha(pal::kWhite, 0.9f)));
  return d.finish(kTransformRingSprite);
}

SpriteRecipe transform_rays() {
  Drawing d;
  d.add(polygon(star_points({0, 0}, 14, 2.6f, 0.5f), alpha(pal::kWhite, 0.55f)));
  d.add(polygon(star_points({0, 0}, 7, 1.8f, 0.35f, 13), alpha(pal::kWhite, 0.8f)));
  d.add(circle({0, 0}, 0.55f, alpha(pal::kWhite, 0.9f)));
  return d.finish(kTransformRaysSprite);
}

// A blade's cut: a crescent band, a soft edge around a hard core.
void cut(Drawing& d, Vec2 centre, float radius, float from, float to, float width = 0.5f) {
  // The core is 6 degrees shorter at each end, so a cut must span more than 12 degrees. With
  // radius 1.9 and width 0.5 the soft band covers 1.4 to 2.05 and the core 1.675 to 1.95.
  d.add(polygon(arc_points(centre, radius - width, radius + width * 0.3f, from, to, 18),
                alpha(pal::kWhite, 0.3f)));
  d.add(polygon(
      arc_points(centre, radius - width * 0.45f, radius + width * 0.1f, from + 6, to - 6, 18),
      alpha(pal::kWhite, 0.95f)));
}

SpriteRecipe skill_arc() {
  Drawing d;
  cut(d, {-0.7f, 0}, 1.9f, -75, 75);
  return d.finish(kSkillArc);
}

SpriteRecipe skill_cross() {
  Drawing d;
  for (float turn : {45.0f, -45.0f}) {
    // Each cut gets its own Drawing, so the turn reaches just that cut and not the one already
    // copied into d.
    Drawing one;
    cut(one, {-0.2f, 0}, 1.6f, -60, 60, 0.4f);
    for (auto& sh : one.shapes()) {
      sh.points = rotated(sh.points, {0, 0}, turn);
      d.add(sh);
    }
  }
  return d.finish(kSkillCross);
}

SpriteRecipe skill_whirl() {
  Drawing d;
  for (int i = 0; i < 3; ++i)
    cut(d, {0, 0}, 1.8f, 120.0f * float(i), 120.0f * float(i) + 95, 0.45f);
  d.add(circle({0, 0}, 0.5f, alpha(pal::kWhite, 0.35f)));
  return d.finish(kSkillWhirl);
}

SpriteRecipe skill_burst() {
  Drawing d;
  d.add(polygon(star_points({0, 0}, 12, 2.0f, 0.7f), alpha(pal::kWhite, 0.4f)));
  d.add(polygon(star_points({0, 0}, 8, 1.5f, 0.45f, 22), alpha(pal::kWhite, 0.85f)));
  d.add(circle({0, 0}, 0.5f, pal::kWhite));
  return d.finish(kSkillBurst);
}

SpriteRecipe skill_wave() {
  Drawing d;
  d.add(polygon(arc_points({0, 0}, 2.2f, 2.8f, 0, 360, 40), alpha(pal::kWhite, 0.35f)));
  // Flattens the ring while it is alone in the drawing; after the rubble is added, this loop would
  // squash the rubble as well.
  for (auto& sh : d.shapes())
    for (auto& p : sh.points) p.y *= 0.22f;
  for (int i = -3; i <= 3; ++i) {  // rubble thrown up along the shock
    const float x = 0.75f * float(i);
    // The + 7 keeps the left side of % positive: i = -3 gives 4 % 3 = 1 and a height of 0.95.
    d.add(polygon({{x - 0.22f, 0}, {x + 0.04f, 0.7f + 0.25f * float((i + 7) % 3)}, {x + 0.24f, 0}},
                  alpha(pal::kWhite, 0.85f)));
  }
  return d.finish(kSkillWave);
}

SpriteRecipe skill_thrust() {
  Drawing d;
  const float ys[3] = {0.35f, 0, -0.35f}, lens[3] = {2.4f, 3.4f, 2.0f};
  for (int i = 0; i < 3; ++i)
    d.add(polygon(limb_points({-lens[i] / 2, ys[i]}, {lens[i] / 2, ys[i]}, 0.04f, 0.16f, 3),
                  alpha(pal::kWhite, i == 1 ? 0.95f : 0.6f)));
  // Sits at x = 1.7, the front end of the middle streak (3.4 / 2).
  d.add(polygon(star_points({1.7f, 0}, 4, 0.55f, 0.12f), pal::kWhite));
  return d.finish(kSkillThrust);
}

SpriteRecipe skill_flame() {
  Drawing d;
  std::vector<Vec2> tongues;
  for (int i = 0; i <= 14; ++i) {
    const float a = (-80.0f + 160.0f * float(i) / 14) * engine::kDegToRad;
    // Even points are tongue tips, odd ones the dips between; 0 and 14 are both even, so the edge
    // begins and ends on a tip.
    const float r = i % 2 == 0 ? 2.3f : 1.85f;
    tongues.push_back({-0.7f + r * std::cos(a), r * std::sin(a)});
  }
  // Returns along the inner radius in reverse order, so the outline closes without crossing
  // itself.
  for (int i = 14; i >= 0; --i) {
    const float a = (-80.0f + 160.0f * float(i) / 14) * engine::kDegToRad;
    tongues.push_back({-0.7f + 1.3f * std::cos(a), 1.3f * std::sin(a)});
  }
  d.add(polygon(tongues, alpha(pal::kWhite, 0.55f)).up_to(alpha(pal::kWhite, 0.9f)));
  cut(d, {-0.7f, 0}, 1.7f, -65, 65, 0.3f);
  return d.finish(kSkillFlame);
}

SpriteRecipe skill_fan() {
  Drawing d;
  for (int i = -1; i <= 1; ++i) {
    Drawing one;
    cut(one, {-0.4f, 0}, 1.1f, -55, 55, 0.3f);
    for (auto& sh : one.shapes()) {
      // Turned about the origin first and shifted after, so the three blades move together and
      // keep their common pivot.
      sh.points = moved(rotated(sh.points, {0, 0}, 28.0f * float(i)), {0.5f, 0});
      d.add(sh);
    }
  }
  return d.finish(kSkillFan);
}

SpriteRecipe skill_flash() {
  Drawing d;
  d.add(circle({0, 0}, 0.55f, alpha(pal::kWhite, 0.35f)));
  d.add(polygon(star_points({0, 0}, 4, 0.8f, 0.14f), alpha(pal::kWhite, 0.95f)));
  return d.finish(kSkillFlash);
}

}  // namespace

// register_art takes the effect recipes from this list, so a new sprite function has to be added
// here too.
std::vector<SpriteRecipe> effect_recipes() {
  return {bar_back(),    bar_fill(),    transform_ring(), transform_rays(), skill_arc(),
          skill_cross(), skill_whirl(), skill_burst(),    skill_wave(),     skill_thrust(),
          skill_flame(), skill_fan(),   skill_flash()};
}

}  // namespace content::art::effects
