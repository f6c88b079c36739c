/*
 * Draws the boss ladder's scenery and icons as vector recipes, which ladder_recipes collects into
 * one list. Shapes are added from back to front around a convenient origin. Most pieces then go
 * straight to finish, but the backdrop and the two icons have a fixed frame: their points are
 * first moved so that the frame's lower left corner is at zero, and then passed to framed. That
 * move has to come after the last add, or later shapes would stay behind.
 */
#include "content/art/ladder_art.h"

#include "content/art/palette.h"
#include "content/art/shapes.h"

// The ladder hangs down a cliff into an ember glow: deeper steps hold stronger bosses.
namespace content::art {

namespace {

namespace pal = palette;

constexpr float kBackdropW = 72, kBackdropH = 44;

SpriteRecipe backdrop() {
  Drawing d;
  // Half extents: the scene is composed from -36 to 36 and -22 to 22.
  const float w = kBackdropW / 2, h = kBackdropH / 2;
  const Color night = Color::rgb(0x141a30), ember = Color::rgb(0x4a1c1c);
  d.add(rect({-w, -h}, {w, h}, ember).up_to(night));
  for (int i = 0; i < 5; ++i) {
    // Haze bands climb in even steps, at y -16, -7.5, 1, 9.5 and 18, while i % 3 shifts them
    // sideways.
    const float y = -h + 6 + 8.5f * float(i);
    d.add(ellipse({-8 + 9 * float(i % 3), y}, {22, 1.4f}, alpha(pal::kWhite, 0.04f)));
  }
  // The cliff the ladder hangs from, with ledges that catch the glow.
  d.add(
      polygon({{-w, -h}, {-w, h}, {-19, h}, {-17, 12}, {-20, 4}, {-16, -5}, {-19, -14}, {-15, -h}},
              Color::rgb(0x2a1e22))
          .up_to(Color::rgb(0x262838)));
  for (float y : {9.0f, -2.0f, -11.0f})
    d.add(polygon({{-20, y}, {-14, y + 0.4f}, {-16, y - 1.2f}}, Color::rgb(0x3a2a2a)));
  for (int i = 0; i < 14; ++i) {
    // Scatters the stars by arithmetic, not chance, so the picture is the same each time. Stepping
    // by 7 modulo 12 visits all twelve heights before repeating: i = 1 lands at (-7.9, 15.1).
    const float x = -12 + 3.1f * float(i % 9) + float(i % 2), y = 6 + 1.3f * float((i * 7) % 12);
    d.add(circle({x, y}, 0.09f + 0.03f * float(i % 3), alpha(pal::kWhite, 0.5f)));
  }
  // Moves the corner (-36, -22) to (0, 0) and the opposite one to (72, 44).
  for (auto& s : d.shapes())
    for (auto& p : s.points) p = p + Vec2{w, h};
  return d.framed("Ladder/Backdrop", kBackdropW, kBackdropH);
}

SpriteRecipe rail() {
  Drawing d;
  d.add(round_rect({-0.3f, -21}, {0.3f, 21}, 0.25f, pal::kWoodDark)
            .up_to(pal::kWood)
            .line(pal::kInk, 0.08f));
  return d.finish("Ladder/Rail", 0);
}

SpriteRecipe step() {
  Drawing d;
  d.add(round_rect({-4, -0.5f}, {4, 0.5f}, 0.3f, pal::kWoodDark)
            .up_to(pal::kWood)
            .line(pal::kInk, 0.1f));
  // Straps stand 0.1 proud of the plank above and below, so they seem to wrap round it.
  for (float x : {-3.0f, 3.0f})
    d.add(rect({x - 0.45f, -0.6f}, {x + 0.45f, 0.6f}, alpha(pal::kInk, 0.55f)));
  d.add(circle({0, 0}, 1.6f, pal::kSteelDark).up_to(pal::kSteel).line(pal::kGoldDark, 0.16f));
  d.add(circle({0, 0}, 1.3f, alpha(pal::kInk, 0.45f)));
  return d.finish("Ladder/Step", 0.02f);
}

SpriteRecipe marker() {
  Drawing d;
  d.add(circle({0, -0.08f}, 1.3f, alpha(pal::kBlack, 0.4f)));
  // The radius of 1.25 fits the step's dark inset of 1.3.
  d.add(circle({0, 0}, 1.25f, darken(pal::kAttack, 0.2f))
            .up_to(pal::kAttackLight)
            .line(pal::kGold, 0.16f));
  d.add(polygon(star_points({0, 0}, 4, 0.85f, 0.28f, 45), pal::kWhite).line(pal::kInk, 0.07f));
  d.add(circle({0, 0}, 0.16f, pal::kInk));
  return d.finish("Ladder/Marker", 0.02f);
}

SpriteRecipe arrow() {
  // Points towards -x, with its tip at (-1.3, 0).
  Drawing d;
  d.add(
      polygon(
          {{-1.3f, 0}, {0, 0.95f}, {0, 0.4f}, {1.3f, 0.4f}, {1.3f, -0.4f}, {0, -0.4f}, {0, -0.95f}},
          pal::kGoldDark)
          .up_to(pal::kGoldLight)
          .line(pal::kInk, 0.1f));
  return d.finish("Ladder/Arrow", 0.02f);
}

// Marks an end of the ladder fight's narrow field; its banner points into the field.
SpriteRecipe post() {
  Drawing d;
  // The foot rests on y 0, so the post's origin is at ground level.
  d.add(rect({-0.8f, 0}, {0.8f, 0.5f}, pal::kSteelDark).line(pal::kInk, 0.08f));
  d.add(rect({-0.22f, 0.5f}, {0.22f, 8}, pal::kWoodDark).up_to(pal::kWood).line(pal::kInk, 0.08f));
  d.add(circle({0, 8.1f}, 0.35f, pal::kGold).line(pal::kInk, 0.08f));
  d.add(polygon({{0.22f, 7.6f}, {2.2f, 7.6f}, {2.2f, 4.2f}, {1.2f, 4.8f}, {0.22f, 4.2f}},
                darken(pal::kAttack, 0.25f))
            .up_to(pal::kAttack)
            .line(pal::kInk, 0.08f));
  d.add(polygon(star_points({1.2f, 6.3f}, 4, 0.55f, 0.18f, 45), pal::kWhite));
  return d.finish("Ladder/Post", 0.02f);
}

// Shifts the caller's drawing in place, from -32..32 to 0..64, so a drawing may pass through here
// once only.
SpriteRecipe icon(const char* name, Drawing& d) {
  for (auto& s : d.shapes())
    for (auto& p : s.points) p = p + Vec2{32, 32};
  return d.framed(name, 64, 64);
}

SpriteRecipe trophy() {
  Drawing d;
  d.add(rect({-16, -28}, {16, -20}, pal::kGoldDark).line(pal::kInk, 3));
  d.add(rect({-5, -20}, {5, -6}, pal::kGold).line(pal::kInk, 2));
  // Handles are outlines with a clear fill. They come before the cup, which hides their inner
  // halves.
  for (float side : {-1.0f, 1.0f})
    d.add(ellipse({side * 19, 12}, {8, 9}, pal::kClear).line(pal::kGoldDark, 5));
  d.add(polygon({{-20, 26}, {20, 26}, {14, 0}, {0, -8}, {-14, 0}}, pal::kGoldDark)
            .up_to(pal::kGoldLight)
            .line(pal::kInk, 3));
  d.add(polygon(star_points({0, 12}, 5, 8, 3.5f, 90), pal::kWhite));
  return icon("Ladder/Trophy", d);
}

SpriteRecipe check() {
  Drawing d;
  d.add(circle({0, 0}, 26, pal::kHealthDark).up_to(pal::kHealth).line(pal::kInk, 3));
  d.add(polygon({{-15, 2}, {-6, -9}, {15, 12}, {10, 16}, {-6, 0}, {-10, 6}}, pal::kWhite)
            .line(pal::kInk, 2));
  return icon("Ladder/Check", d);
}

}  // namespace

std::vector<SpriteRecipe> ladder_recipes() {
  return {backdrop(), rail(), step(), marker(), arrow(), post(), trophy(), check()};
}

}  // namespace content::art
