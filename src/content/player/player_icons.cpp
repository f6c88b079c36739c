/*
 * Draws each character's skill icons from simple shapes and registers them as sprites, in a
 * coloured and a grey version. register_player_icons() walks characters, indices and both
 * versions; icon() takes the colours from the character's look, stacks badge, glyph and rim dots,
 * and names the result with skill_icon().
 */
#include <string>

#include "content/art/looks.h"
#include "content/art/shapes.h"
#include "content/player/player_content.h"
#include "content/player/player_icons.h"
#include "engine/engine.h"

// Skill icons: a badge in the character's colours with a glyph per skill, and
// a greyed twin that sits under it while the skill cools down.
namespace content::player {

namespace {

using namespace content::art;

constexpr float kSize = 96;
constexpr Color kInk = Color::rgb(0x141018);

// Six glyphs repeat by kind % 6, drawn around the origin and scaled by r; the default case is
// remainder 5.
std::vector<SpriteShape> glyph(int kind, float r, Color c) {
  switch (kind % 6) {
    case 0:
      return {polygon(arc_points({-r * 0.3f, -r * 0.2f}, r * 0.6f, r * 0.95f, -10, 110, 12), c)
                  .line(kInk, 3)};
    case 1:
      return {polygon(star_points({0, 0}, 4, r, r * 0.3f, 45), c).line(kInk, 3),
              circle({0, 0}, r * 0.18f, kInk)};
    case 2:
      return {polygon({{0, r},
                       {r * 0.6f, 0},
                       {r * 0.5f, -r * 0.6f},
                       {-r * 0.5f, -r * 0.6f},
                       {-r * 0.6f, 0}},
                      c)
                  .line(kInk, 3)};
    case 3:
      return {circle({0, 0}, r * 0.8f, c).line(kInk, 3),
              circle({-r * 0.25f, r * 0.3f}, r * 0.2f, lighten(c, 0.6f))};
    case 4:
      return {polygon(star_points({0, 0}, 6, r, r * 0.45f), c).line(kInk, 3)};
    default:
      return {polygon({{-r, -r * 0.6f},
                       {-r * 0.5f, r * 0.4f},
                       {0, -r * 0.2f},
                       {r * 0.5f, r},
                       {r, -r * 0.6f}},
                      c)
                  .line(kInk, 3)};
  }
}

// Index 13 gets glyph 1 and three dots, as 13 / 6 is 2 and the dot loop includes its upper bound.
SpriteRecipe icon(const FigureLook& look, int character, int index, bool grey) {
  auto tone = [&](Color c) { return grey ? darken(desaturate(c, 1), 0.35f) : c; };
  const Color main = tone(Color::rgb(look.main)), accent = tone(Color::rgb(look.accent));
  const Color trim = tone(Color::rgb(look.trim));
  Drawing d;
  const float r = kSize / 2 - 4;
  d.add(circle({0, 0}, r, darken(main, 0.3f)).up_to(main).line(accent, 5));
  for (auto& s : glyph(index, r * 0.55f, tone(Color::rgb(look.metal)))) d.add(s);
  // Dots along the rim tell apart icons that share a glyph.
  for (int i = 0; i <= index / 6; ++i)
    d.add(circle({-r * 0.55f + float(i) * r * 0.3f, -r * 0.72f}, r * 0.1f, trim).line(kInk, 2));
  SpriteRecipe out = d.framed(skill_icon(character, index, grey), kSize, kSize);
  // Shapes were drawn around (0, 0); this moves the centre to (48, 48), the middle of the 96-unit
  // frame.
  for (auto& s : out.shapes)
    for (auto& p : s.points) p = p + Vec2{kSize / 2, kSize / 2};
  return out;
}

}  // namespace

// Indices run from 0 up to each character's kSkillIconCount, which makes 48 icons and 96 sprites
// with the grey ones.
void register_player_icons(engine::Engine& engine) {
  const auto looks = player_looks();
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < kSkillIconCount[c]; ++i)
      for (bool grey : {false, true})
        engine.resources().add_sprite(icon(looks[static_cast<size_t>(c)], c, i, grey));
}

}  // namespace content::player
