/*
 * Draws the pickups, projectiles and hit effects as vector recipes, each under the sprite name
 * passed to finish. Every function starts an empty Drawing and adds shapes from back to front, so
 * glows and tails come first and highlights last; reordering the add calls changes what covers
 * what. Shapes are laid out around the origin, and the shots with a direction have their tip or
 * hot core towards +x and their tail towards -x. The functions share no state beyond the palette
 * and the outline width, and item_recipes gathers their results into one list.
 */
#include <cmath>

#include "content/art/palette.h"
#include "content/art/recipes.h"
#include "content/art/shapes.h"

// World units; shots point along +x, the way they fly.
namespace content::art {

namespace {

namespace pal = palette;
// Outline for the larger items; small parts pass thinner widths of their own so the ink does not
// swallow them.
constexpr float kLine = 0.06f;

SpriteRecipe coin() {
  Drawing d;
  d.add(circle({0, 0}, 0.42f, pal::kGoldDark).up_to(pal::kGold).line(pal::kInk, kLine));
  // The face's radius of 0.3 inside 0.42 leaves a darker rim 0.12 wide.
  d.add(circle({0, 0}, 0.3f, pal::kGold).up_to(pal::kGoldLight).line(pal::kGoldDark, 0.05f));
  d.add(rect({-0.06f, -0.16f}, {0.06f, 0.16f}, pal::kGoldDark));            // stamped mark
  d.add(polygon(star_points({0.2f, 0.2f}, 4, 0.17f, 0.04f), pal::kWhite));  // glint
  return d.finish("Item/Coin");
}

SpriteRecipe gem() {
  Drawing d;
  // Facets: a crown of light cuts over a darker pavilion.
  d.add(polygon({{-0.4f, 0.12f}, {-0.22f, 0.36f}, {0.22f, 0.36f}, {0.4f, 0.12f}, {0, -0.42f}},
                pal::kGemDark)
            .line(pal::kInk, kLine));
  // Reuses the top four corners of the outlined body, so the two must be edited together. The
  // crown ends at y 0.12, where the lower facets start.
  d.add(polygon({{-0.4f, 0.12f}, {-0.22f, 0.36f}, {0.22f, 0.36f}, {0.4f, 0.12f}}, pal::kGemCyan));
  // The middle and left facets share the edge from (-0.12, 0.12) to the bottom tip. The right one
  // is not drawn: the dark body showing there is the shaded side.
  d.add(polygon({{-0.12f, 0.12f}, {0.12f, 0.12f}, {0, -0.42f}}, pal::kGemLight));
  d.add(polygon({{-0.4f, 0.12f}, {-0.12f, 0.12f}, {0, -0.42f}}, pal::kGemCyan));
  d.add(polygon({{-0.16f, 0.36f}, {0.06f, 0.36f}, {-0.04f, 0.14f}}, pal::kGemLight));
  d.add(polygon(star_points({0.26f, 0.3f}, 4, 0.15f, 0.035f), pal::kWhite));
  return d.finish("Item/Gem");
}

SpriteRecipe glint() {
  Drawing d;
  d.add(polygon(star_points({0, 0}, 4, 0.4f, 0.07f), alpha(pal::kWhite, 0.95f)));
  d.add(circle({0, 0}, 0.09f, pal::kWhite));
  return d.finish("Effect/Glint");
}

SpriteRecipe shuriken() {
  Drawing d;
  // Bright steel with a blur ring: it has to show against any background at speed.
  d.add(circle({0, 0}, 0.62f, alpha(pal::kWhite, 0.18f)));
  // Tips at 0.6 stay just inside the 0.62 blur ring.
  d.add(polygon(star_points({0, 0}, 4, 0.6f, 0.17f, 45), pal::kSteel)
            .up_to(pal::kWhite)
            .line(pal::kInk, kLine));
  d.add(circle({0, 0}, 0.11f, pal::kInk));
  return d.finish("Shot/Shuriken");
}

SpriteRecipe fireball() {
  Drawing d;
  // The outline runs from the front round the ragged tail and back, with the longest tongue at x
  // -1.4. Its blunt front edge at x 0.3 is hidden by the ball added next, which reaches x 0.6.
  d.add(polygon({{0.3f, 0.42f},
                 {-0.6f, 0.3f},
                 {-1.1f, 0.4f},
                 {-0.9f, 0.12f},
                 {-1.4f, 0.0f},
                 {-0.9f, -0.14f},
                 {-1.15f, -0.38f},
                 {-0.6f, -0.3f},
                 {0.3f, -0.42f}},
                alpha(pal::kFireDeep, 0.85f)));
  d.add(circle({0.1f, 0}, 0.5f, pal::kFireDeep)
            .up_to(pal::kFire)
            .line(alpha(pal::kFireDeep, 0.6f), 0.08f));
  d.add(polygon({{0.4f, 0.3f}, {-0.5f, 0.18f}, {-0.85f, 0.0f}, {-0.5f, -0.18f}, {0.4f, -0.3f}},
                pal::kFire));
  // Set forward of the ball's centre, so the hottest part leads.
  d.add(circle({0.2f, 0.02f}, 0.28f, pal::kFireCore));
  return d.finish("Shot/Fireball");
}

SpriteRecipe sphere() {
  Drawing d;
  d.add(circle({0, 0}, 0.85f, alpha(pal::kEnergy, 0.25f)));
  d.add(circle({0, 0}, 0.62f, pal::kEnergyDeep)
            .up_to(pal::kEnergy)
            .line(alpha(pal::kWhite, 0.8f), 0.06f));
  // Each arm sweeps 70 of its 120 degrees, leaving gaps of 50. A full ring would look the same at
  // every angle.
  for (float a : {0.0f, 120.0f, 240.0f})  // swirl arms so the spin shows
    d.add(polygon(arc_points({0, 0}, 0.22f, 0.48f, a, a + 70, 8), alpha(pal::kWhite, 0.7f)));
  d.add(circle({-0.18f, 0.22f}, 0.14f, pal::kWhite));
  return d.finish("Shot/Sphere");
}

SpriteRecipe arrow() {
  Drawing d;
  d.add(rect({-0.8f, -0.035f}, {0.6f, 0.035f}, pal::kWood).line(pal::kInk, 0.03f));
  // The head starts at x 0.55, inside the shaft's end at 0.6, so no gap opens between them.
  d.add(polygon({{0.55f, -0.12f}, {0.85f, 0}, {0.55f, 0.12f}}, pal::kSteel).line(pal::kInk, 0.04f));
  d.add(
      polygon({{-0.85f, 0.02f}, {-0.55f, 0.02f}, {-0.45f, 0.16f}, {-0.75f, 0.16f}}, pal::kEyeWhite)
          .line(pal::kInk, 0.03f));
  // Mirror of the upper feather across the shaft; change both together.
  d.add(polygon({{-0.85f, -0.02f}, {-0.55f, -0.02f}, {-0.45f, -0.16f}, {-0.75f, -0.16f}},
                pal::kEyeWhite)
            .line(pal::kInk, 0.03f));
  return d.finish("Shot/Arrow");
}

SpriteRecipe knife() {
  Drawing d;
  // The fill is fully transparent, so just the outline shows and the pommel reads as a ring. Its
  // edge at x -0.35 meets the grip.
  d.add(circle({-0.42f, 0}, 0.07f, alpha(pal::kInk, 0)).line(pal::kSteelDark, 0.04f));
  d.add(rect({-0.35f, -0.05f}, {-0.08f, 0.05f}, pal::kWoodDark).line(pal::kInk, 0.03f));
  d.add(polygon({{-0.08f, -0.1f}, {0.2f, -0.12f}, {0.5f, 0}, {0.2f, 0.12f}, {-0.08f, 0.1f}},
                pal::kSteelDark)
            .up_to(pal::kSilver)
            .line(pal::kInk, 0.04f));
  return d.finish("Shot/Knife");
}

// Boss shots: larger, dark-edged, hot-coloured, so they read as dangerous.
SpriteRecipe boss_orb() {
  Drawing d;
  Color deep = Color::rgb(0x5a0a6a), hot = Color::rgb(0xff4ad0);
  d.add(circle({0, 0}, 0.85f, alpha(hot, 0.22f)));
  // The star's inner radius equals the body's 0.5, so its notches touch the body and only the
  // spikes stand out.
  d.add(polygon(star_points({0, 0}, 8, 0.78f, 0.5f, 11), alpha(hot, 0.55f)));
  d.add(circle({0, 0}, 0.5f, deep).up_to(hot).line(pal::kInk, 0.07f));
  d.add(circle({0.12f, 0.1f}, 0.2f, Color::rgb(0xffd0f4)));
  return d.finish("Shot/Boss_Orb");
}

SpriteRecipe boss_wave() {
  Drawing d;
  std::vector<Vec2> moon;
  // Outer edge: 15 points from -80 to 80 degrees, turned into radians for cos and sin. The middle
  // one, i = 7, is at 0 degrees and gives the foremost point, (0.6, 0).
  for (int i = 0; i <= 14; ++i) {
    float a = (-80 + 160 * float(i) / 14) * engine::kDegToRad;
    moon.push_back({0.5f * std::cos(a) + 0.1f, 1.1f * std::sin(a)});
  }
  // The inner edge runs backwards, from 80 to -80 degrees, so the outline carries on from where
  // the outer edge stopped; running it forwards would make the polygon cross itself. Its middle
  // point is (-0.05, 0), so the crescent is 0.65 thick there.
  for (int i = 14; i >= 0; --i) {
    float a = (-80 + 160 * float(i) / 14) * engine::kDegToRad;
    moon.push_back({0.15f * std::cos(a) - 0.2f, 0.9f * std::sin(a)});
  }
  d.add(polygon(moon, Color::rgb(0xd02020)).up_to(Color::rgb(0xffb060)).line(pal::kInk, 0.06f));
  return d.finish("Shot/Boss_Wave");
}

SpriteRecipe boss_fire() {
  Drawing d;
  Color blue = Color::rgb(0x4a60ff), core = Color::rgb(0xd8f0ff);
  d.add(polygon({{0.3f, 0.5f}, {-0.8f, 0.4f}, {-1.5f, 0.0f}, {-0.8f, -0.4f}, {0.3f, -0.5f}},
                alpha(Color::rgb(0x1a1a8a), 0.85f)));
  // The ball reaches x 0.71 and covers the tail's flat front edge at 0.3.
  d.add(circle({0.15f, 0}, 0.56f, Color::rgb(0x1a1a8a)).up_to(blue).line(pal::kInk, 0.07f));
  d.add(circle({0.25f, 0}, 0.3f, core));
  return d.finish("Shot/Boss_Fire");
}

// All radii are fractions of size, so the variants keep one shape: at 1.2 the rays reach 1.2, the
// inner star 0.9 and the white centre 0.264. Only the outer rays take the caller's colour.
SpriteRecipe spark(const char* name, float size, Color hot) {
  Drawing d;
  d.add(polygon(star_points({0, 0}, 8, size, size * 0.28f, 10), alpha(hot, 0.9f)));
  d.add(polygon(star_points({0, 0}, 4, size * 0.75f, size * 0.14f, 45), pal::kSpark));
  d.add(circle({0, 0}, size * 0.22f, pal::kWhite));
  return d.finish(name);
}

SpriteRecipe slash() {
  Drawing d;
  d.add(polygon(arc_points({-0.6f, 0}, 1.6f, 2.0f, -70, 70, 18), alpha(pal::kWhite, 0.35f)));
  // Lies within the fainter arc on every side, 1.75 to 1.98 inside 1.6 to 2.0 and 60 degrees
  // inside 70, which leaves a soft rim. Both arcs are centred at x -0.6 and must move together.
  d.add(polygon(arc_points({-0.6f, 0}, 1.75f, 1.98f, -60, 60, 18), alpha(pal::kWhite, 0.85f)));
  return d.finish("Effect/Slash");
}

SpriteRecipe dust() {
  Drawing d;
  Color c = Color::rgb(0xcfc4b0);
  // The puffs sit on the ground line: each circle's lowest point is at y -0.05 or -0.02.
  d.add(circle({-0.4f, 0.3f}, 0.35f, alpha(c, 0.6f)));
  d.add(circle({0.1f, 0.4f}, 0.45f, alpha(c, 0.7f)));
  d.add(circle({0.55f, 0.28f}, 0.3f, alpha(c, 0.55f)));
  return d.finish("Effect/Dust");
}

SpriteRecipe shadow() {
  Drawing d;
  d.add(ellipse({0, 0}, {1.3f, 0.25f}, alpha(pal::kBlack, 0.35f)));
  return d.finish("Effect/Shadow");
}

SpriteRecipe summon() {
  Drawing d;
  Color c = Color::rgb(0xb070ff);
  d.add(ellipse({0, 0}, {2.0f, 0.5f}, alpha(c, 0.25f)).line(alpha(c, 0.9f), 0.08f));
  d.add(polygon(star_points({0, 0}, 5, 1.4f, 0.6f), alpha(c, 0.3f)));
  // Keeps the outer ring's 4 to 1 flattening, 1.2 by 0.3 against 2.0 by 0.5, so both seem to lie
  // on the same floor.
  d.add(ellipse({0, 0}, {1.2f, 0.3f}, alpha(pal::kWhite, 0.2f))
            .line(alpha(pal::kWhite, 0.7f), 0.05f));
  return d.finish("Effect/Summon");
}

SpriteRecipe damage_plate() {
  Drawing d;
  // The corner radius has to stay below half the height, 0.4, to keep a straight piece on the
  // short sides.
  d.add(round_rect({-1.1f, -0.4f}, {1.1f, 0.4f}, 0.3f, alpha(pal::kInk, 0.55f)));
  return d.finish("Effect/Damage_Plate", 0);
}

}  // namespace

// Redraws everything on each call. A new drawing function has no effect until it is listed here,
// and the three sparks need distinct names because they share one function.
std::vector<SpriteRecipe> item_recipes() {
  return {coin(),
          gem(),
          glint(),
          shuriken(),
          fireball(),
          sphere(),
          arrow(),
          knife(),
          boss_orb(),
          boss_wave(),
          boss_fire(),
          spark("Effect/Hit_Spark", 0.8f, pal::kFire),
          spark("Effect/Hit_Spark_Heavy", 1.2f, pal::kFireDeep),
          spark("Effect/Hit_Spark_Player", 0.9f, Color::rgb(0xff3050)),
          slash(),
          dust(),
          shadow(),
          summon(),
          damage_plate()};
}

}  // namespace content::art
