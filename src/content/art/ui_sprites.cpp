/*
 * Draws the interface sprites as vector shapes and returns them as one list of recipes: buttons,
 * icons, panels, bars and portraits. The helpers give shape lists laid out around (0, 0). A
 * Drawing collects these in paint order, framed() gives the sprite its name and size, and
 * centred() then moves the points into that frame. Paint order matters throughout, because
 * shadows, faces, glosses and icons are stacked in the order they are added. Many sizes are plain
 * numbers, so a new frame size has to be matched by hand in the shapes that fill it.
 */
#include <algorithm>
#include <cmath>

#include "content/art/figure.h"
#include "content/art/palette.h"
#include "content/art/recipes.h"
#include "content/art/shapes.h"

// Canvas pixels (1280 x 768 reference), y up inside a recipe like every sprite.
namespace content::art {

namespace {

namespace pal = palette;
constexpr float kLine = 4;

// Scales a recipe's shapes to fit a square of `size` centred on `at`.
std::vector<SpriteShape> fit(const SpriteRecipe& r, Vec2 at, float size) {
  // The longer side decides the scale, so the whole recipe stays inside the square and keeps its
  // proportions: a 50 x 40 recipe fitted to 100 becomes 100 x 80.
  float s = size / std::max(r.width, r.height);
  std::vector<SpriteShape> out = r.shapes;
  // Recipe points are measured from the lower left corner, so half the scaled size is taken off to
  // bring the middle onto `at`.
  Vec2 offset = at - Vec2{r.width * s / 2, r.height * s / 2};
  for (auto& sh : out) {
    for (auto& p : sh.points) p = p * s + offset;
    // Line widths and corner radii are lengths, so they take the scale but not the offset. Left
    // unscaled, a shrunken part would get lines too heavy for it.
    sh.outline_width *= s;
    sh.corner_radius *= s;
  }
  return out;
}

// Lays out one upright blade and its hilt bar around (0, 0), then turns both by 45 and by -45
// degrees, so the second sword lies over the first. The last 12 of `len` is the point: with 110
// the blade spans -55 to 55 and starts to narrow at 43. `len` has to stay well above 12 or the
// outline collapses.
std::vector<SpriteShape> crossed_blades(float len, Color steel) {
  std::vector<SpriteShape> out;
  for (float a : {45.0f, -45.0f}) {
    auto blade = rotated(
        {{-5, -len / 2}, {5, -len / 2}, {5, len / 2 - 12}, {0, len / 2}, {-5, len / 2 - 12}},
        {0, 0}, a);
    out.push_back(polygon(blade, steel).line(pal::kInk, 3));
    auto hilt = rotated(
        {{-10, -len / 2 + 8}, {10, -len / 2 + 8}, {10, -len / 2 + 13}, {-10, -len / 2 + 13}},
        {0, 0}, a);
    out.push_back(polygon(hilt, pal::kGold).line(pal::kInk, 2));
  }
  return out;
}

// The right-pointing triangle is written out and the left one is its mirror image about x = 0, so
// the pair stays symmetric. A size of 110 puts the tip at x = 33 and the back edge at -27.5.
std::vector<SpriteShape> arrow_icon(float size, bool right) {
  std::vector<Vec2> pts{
      {-size * 0.25f, size * 0.32f}, {size * 0.3f, 0}, {-size * 0.25f, -size * 0.32f}};
  if (!right) pts = mirrored_x(pts);
  return {polygon(pts, pal::kWhite).line(pal::kInk, 3)};
}

// The shapes scale with `r` but the line widths do not, so a much smaller coin would be mostly
// line.
std::vector<SpriteShape> coin_icon(float r) {
  return {circle({0, 0}, r, pal::kGoldDark).up_to(pal::kGold).line(pal::kInk, 3),
          circle({0, 0}, r * 0.7f, pal::kGold).up_to(pal::kGoldLight).line(pal::kGoldDark, 2),
          rect({-r * 0.14f, -r * 0.36f}, {r * 0.14f, r * 0.36f}, pal::kGoldDark),
          polygon(star_points({r * 0.45f, r * 0.45f}, 4, r * 0.4f, r * 0.09f), pal::kWhite)};
}

// The dark body carries the outline and goes down first. All three facets share the height 0.3 r,
// so moving that edge means changing it in each polygon.
std::vector<SpriteShape> gem_icon(float r) {
  return {
      polygon(
          {{-r, r * 0.3f}, {-r * 0.55f, r * 0.85f}, {r * 0.55f, r * 0.85f}, {r, r * 0.3f}, {0, -r}},
          pal::kGemDark)
          .line(pal::kInk, 3),
      polygon({{-r, r * 0.3f}, {-r * 0.55f, r * 0.85f}, {r * 0.55f, r * 0.85f}, {r, r * 0.3f}},
              pal::kGemCyan),
      polygon({{-r * 0.3f, r * 0.3f}, {r * 0.3f, r * 0.3f}, {0, -r}}, pal::kGemLight),
      polygon(star_points({r * 0.6f, r * 0.7f}, 4, r * 0.36f, r * 0.08f), pal::kWhite)};
}

std::vector<SpriteShape> duel_icon(float r) {
  std::vector<SpriteShape> out{polygon({{-r * 0.85f, r * 0.8f},
                                        {r * 0.85f, r * 0.8f},
                                        {r * 0.8f, -r * 0.1f},
                                        {0, -r},
                                        {-r * 0.8f, -r * 0.1f}},
                                       darken(pal::kDuel, 0.3f))
                                   .up_to(pal::kDuel)
                                   .line(pal::kInk, 3)};
  // The swords go on after the shield so that they are not hidden by it. With r = 26 they are 39
  // long.
  for (auto& s : crossed_blades(r * 1.5f, pal::kSilver)) out.push_back(s);
  return out;
}

// `kind` is the index ui_recipes() counts from 0 to 5 and pairs with its own list of names, so
// both orders must change together. Index 5 has no case of its own and reaches the spikes through
// the default.
std::vector<SpriteShape> skill_icon(int kind, float r) {
  switch (kind) {
    case 0:  // blade arc
      return {polygon(arc_points({-r * 0.4f, -r * 0.2f}, r * 0.7f, r * 1.05f, -10, 100, 12),
                      pal::kWhite)
                  .line(pal::kInk, 3)};
    case 1:  // shuriken
      return {polygon(star_points({0, 0}, 4, r, r * 0.3f, 45), pal::kSilver).line(pal::kInk, 3),
              circle({0, 0}, r * 0.18f, pal::kInk)};
    case 2:  // flame
      return {polygon({{0, r},
                       {r * 0.55f, r * 0.1f},
                       {r * 0.6f, -r * 0.5f},
                       {0, -r * 0.85f},
                       {-r * 0.6f, -r * 0.5f},
                       {-r * 0.45f, r * 0.15f},
                       {-r * 0.15f, -r * 0.05f}},
                      pal::kFireDeep)
                  .up_to(pal::kFire)
                  .line(pal::kInk, 3),
              circle({0, -r * 0.35f}, r * 0.32f, pal::kFireCore)};
    case 3:  // sphere
      return {circle({0, 0}, r * 0.85f, pal::kEnergyDeep).up_to(pal::kEnergy).line(pal::kInk, 3),
              circle({-r * 0.25f, r * 0.3f}, r * 0.2f, pal::kWhite)};
    case 4: {  // whirlwind: a funnel of rings, wide at the top
      std::vector<SpriteShape> out;
      // Rings step down by 0.45 r and narrow by 0.22 r. For r = 30 the heights are 21, 7.5, -6 and
      // -19.5 and the half widths 30, 23.4, 16.8 and 10.2. Odd rings shift sideways a little, and
      // the zero-alpha fill leaves just the line visible.
      for (int i = 0; i < 4; ++i) {
        float y = r * (0.7f - 0.45f * float(i)), w = r * (1.0f - 0.22f * float(i));
        out.push_back(ellipse({r * 0.08f * float(i % 2), y}, {w, r * 0.16f}, alpha(pal::kEnergy, 0))
                          .line(pal::kEnergy, 5));
      }
      return out;
    }
    default:  // quake spikes
      return {polygon({{-r, -r * 0.7f},
                       {-r * 0.6f, r * 0.3f},
                       {-r * 0.3f, -r * 0.3f},
                       {0, r},
                       {r * 0.3f, -r * 0.3f},
                       {r * 0.6f, r * 0.4f},
                       {r, -r * 0.7f}},
                      Color::rgb(0xc89a5a))
                  .line(pal::kInk, 3)};
  }
}

// Puts a figure's head on a disc in its accent colour, with a different rim for bosses. The result
// is still laid out around (0, 0), so the caller has to pass it through centred().
SpriteRecipe portrait(const FigureLook& look) {
  Drawing d;
  float r = 62;
  // The accent behind the head: a hood of the jacket's colour still stands out.
  d.add(circle({0, 0}, r, darken(Color::rgb(look.accent), 0.55f))
            .up_to(darken(Color::rgb(look.accent), 0.15f))
            .line(look.role == Role::Boss ? pal::kBossBar : pal::kPanelEdge, 5));
  // The head comes from the figure's own recipes, so a change to a look's head shows in its
  // portrait as well.
  auto parts = figure_recipes(look, 0);
  auto head = std::find_if(parts.begin(), parts.end(), [&](const SpriteRecipe& p) {
    return p.name == part_sprite(look.name, Part::Head);
  });
  // The head is fitted to a square of 102.3 on a disc 124 across, set slightly right and down.
  for (auto& s : fit(*head, {4, -4}, r * 1.65f)) d.add(s);
  return d.framed("UI/Portrait_" + std::string(look.name), 2 * r + 6, 2 * r + 6);
}

// Apply it once per recipe: an 80 x 80 icon moves by (40, 40), and a second pass would push it out
// of its frame.
SpriteRecipe centred(SpriteRecipe r) {
  // framed() keeps coordinates as drawn; move a centred drawing into the frame.
  for (auto& s : r.shapes)
    for (auto& p : s.points) p = p + Vec2{r.width / 2, r.height / 2};
  return r;
}

}  // namespace

std::vector<SpriteRecipe> ui_recipes() {
  std::vector<SpriteRecipe> out;
  // Stacks shadow, face, inner ring and icon, then appends the finished sprite to `out`. The icon
  // is given around (0, 0) in the same units as `size`.
  auto button = [&](const std::string& name, float size, Color base, Color light, Color rim,
                    const std::vector<SpriteShape>& icon) {
    Drawing d;
    float r = size / 2;
    // The shadow is lowered by 3 and made 3 smaller than the half size, so its bottom just meets
    // the frame: for 120 it reaches -3 - 57 = -60.
    d.add(circle({0, -3}, r - 3, alpha(pal::kBlack, 0.35f)));
    d.add(circle({0, 0}, r - 4, base).up_to(light).line(rim, kLine + 1));
    d.add(circle({0, 0}, r - 11, alpha(pal::kWhite, 0)).line(alpha(pal::kWhite, 0.25f), 2));
    for (auto& s : icon) d.add(s);
    out.push_back(centred(d.framed(name, size, size)));
  };
  button("UI/Button_Attack", 200, pal::kAttack, pal::kAttackLight, pal::kGold,
         crossed_blades(110, pal::kSilver));
  button("UI/Button_Skill", 120, pal::kButton, pal::kButtonLight, pal::kSilver, {});
  // The count must equal the number of names, as `i` indexes both kNames and skill_icon().
  for (int i = 0; i < 6; ++i) {
    static constexpr const char* kNames[] = {"Blade",  "Shuriken", "Fire",
                                             "Sphere", "Wind",     "Quake"};
    Drawing d;
    for (auto& s : skill_icon(i, 30)) d.add(s);
    out.push_back(centred(d.framed(std::string("UI/Icon_Skill_") + kNames[i], 80, 80)));
  }
  Color pad = alpha(pal::kButton, 0.75f), pad_light = alpha(pal::kButtonLight, 0.75f);
  button("UI/Button_Left", 150, pad, pad_light, pal::kSilver, arrow_icon(110, false));
  button("UI/Button_Right", 150, pad, pad_light, pal::kSilver, arrow_icon(110, true));
  {
    std::vector<SpriteShape> chevrons;
    // Each chevron runs from x - 12 to x + 20, so the two cover -30 to 2 and -2 to 30 and the pair
    // is centred on the button.
    for (float x : {-18.0f, 10.0f})
      chevrons.push_back(
          polygon({{x - 12, 24}, {x + 2, 24}, {x + 20, 0}, {x + 2, -24}, {x - 12, -24}, {x + 6, 0}},
                  pal::kWhite)
              .line(pal::kInk, 3));
    button("UI/Button_Dash", 120, darken(pal::kDash, 0.3f), pal::kDash, pal::kSilver, chevrons);
  }
  // The star is the button's icon, not its face: a faint button shows only what is on top.
  button("UI/Button_Transform", 130, darken(pal::kTransform, 0.35f), pal::kTransform, pal::kGold,
         {});
  {
    Drawing d;
    d.add(polygon(star_points({0, 0}, 8, 36, 15), pal::kGold)
              .up_to(pal::kGoldLight)
              .line(pal::kInk, 3));
    d.add(circle({0, 0}, 10, pal::kWhite));
    out.push_back(centred(d.framed("UI/Icon_Transform", 80, 80)));
  }
  // Base and light are the same colour, so the gradient comes out as one flat tone.
  button("UI/Cooldown", 120, alpha(pal::kBlack, 0.6f), alpha(pal::kBlack, 0.6f), pal::kClear, {});
  {
    Drawing d;
    d.add(round_rect({-36, -36}, {36, 36}, 14, pal::kButton)
              .up_to(pal::kButtonLight)
              .line(pal::kSilver, kLine));
    for (float x : {-12.0f, 12.0f})
      d.add(round_rect({x - 6, -18}, {x + 6, 18}, 3, pal::kWhite).line(pal::kInk, 2));
    out.push_back(centred(d.framed("UI/Button_Pause", 80, 80)));
  }
  {
    Drawing d;
    d.add(circle({0, 0}, 31, pal::kAttack).up_to(pal::kAttackLight).line(pal::kWhite, kLine));
    for (float a : {45.0f, -45.0f})
      d.add(polygon(rotated({{-18, -5}, {18, -5}, {18, 5}, {-18, 5}}, {0, 0}, a), pal::kWhite));
    out.push_back(centred(d.framed("UI/Button_Close", 70, 70)));
  }
  {
    Drawing d;
    d.add(round_rect({-156, -44}, {156, 44}, 26, darken(pal::kButton, 0.2f))
              .up_to(pal::kButtonLight)
              .line(pal::kPanelEdge, kLine));
    // The gloss covers just the upper half, from 4 to 36, and is inset 10 from the sides of the
    // face.
    d.add(round_rect({-146, 4}, {146, 36}, 16, alpha(pal::kWhite, 0.12f)));
    out.push_back(centred(d.framed("UI/Button_Wide", 320, 96)));
  }
  {
    Drawing d;
    d.add(round_rect({-226, -28}, {226, 28}, 18, pal::kPanel)
              .up_to(pal::kPanelLight)
              .line(pal::kPanelEdge, 3));
    out.push_back(centred(d.framed("UI/Title_Plate", 460, 60)));
  }
  {
    Drawing d;
    d.add(round_rect({-316, -206}, {316, 206}, 24, pal::kPanel)
              .up_to(pal::kPanelLight)
              .line(pal::kPanelEdge, 6));
    d.add(round_rect({-296, -186}, {296, 186}, 16, alpha(pal::kBlack, 0.25f))
              .line(alpha(pal::kPanelEdge, 0.5f), 2));
    out.push_back(centred(d.framed("UI/Panel", 640, 420)));
  }
  {
    Drawing d;
    Color red = Color::rgb(0x9a1a20);
    // The tails go down before the band. They start at 330 while the band reaches 340, so the
    // overlap of 10 hides the joint.
    d.add(
        polygon({{-410, -50}, {-360, 0}, {-410, 50}, {-330, 50}, {-330, -50}}, darken(red, 0.3f)));
    d.add(polygon({{410, -50}, {360, 0}, {410, 50}, {330, 50}, {330, -50}}, darken(red, 0.3f)));
    d.add(rect({-340, -62}, {340, 62}, red).up_to(lighten(red, 0.2f)).line(pal::kGold, 5));
    out.push_back(centred(d.framed("UI/Banner", 820, 140)));
  }
  // The corner radius is half the height of the inset shape, which gives round ends: a height of
  // 34 leaves 28 and a radius of 14. The gloss runs from 1 to h / 2 - 7, so `h` must be above 16;
  // the smallest bar here, at 20, gets a strip 2 high.
  auto bar_frame = [&](const std::string& name, float w, float h, Color edge) {
    Drawing d;
    d.add(round_rect({-w / 2 + 3, -h / 2 + 3}, {w / 2 - 3, h / 2 - 3}, h / 2 - 3, pal::kClear)
              .line(edge, 4));
    d.add(round_rect({-w / 2 + 8, 1}, {w / 2 - 8, h / 2 - 7}, (h / 2 - 7) / 2,
                     alpha(pal::kWhite, 0.15f)));
    out.push_back(centred(d.framed(name, w, h)));
  };
  bar_frame("UI/Bar_Frame", 420, 34, pal::kPanelEdge);
  bar_frame("UI/Bar_Frame_Small", 300, 20, pal::kSilver);
  bar_frame("UI/Bar_Frame_Boss", 600, 40, pal::kBossBar);
  {
    Drawing d;
    d.add(round_rect({-48, -8}, {48, 8}, 7, pal::kWhite));
    out.push_back(centred(d.framed("UI/Bar_Fill", 96, 16)));
  }
  // The frame is fixed at 64, so icons drawn with a radius of 26 keep a margin of 6 before their
  // lines.
  auto icon = [&](const std::string& name, const std::vector<SpriteShape>& shapes) {
    Drawing d;
    for (auto& s : shapes) d.add(s);
    out.push_back(centred(d.framed(name, 64, 64)));
  };
  icon("UI/Icon_Gold", coin_icon(26));
  icon("UI/Icon_Gem", gem_icon(26));
  icon("UI/Icon_Duel_Point", duel_icon(26));
  // The shackle comes first so that the body, whose top is at 10, covers its lower end at 4.
  icon("UI/Icon_Lock",
       {round_rect({-14, 4}, {14, 28}, 12, pal::kClear).line(pal::kSilver, 6),
        round_rect({-22, -24}, {22, 10}, 6, pal::kGoldDark).up_to(pal::kGold).line(pal::kInk, 3),
        circle({0, -8}, 5, pal::kInk)});
  for (auto& look : player_looks()) out.push_back(centred(portrait(look)));
  for (auto& look : boss_looks()) out.push_back(centred(portrait(look)));
  {
    Drawing d;
    // The ring's radius is 64 against 62 for the portrait disc, so it surrounds the disc when both
    // are centred at the same scale.
    d.add(circle({0, 0}, 64, pal::kClear).line(pal::kPanelEdge, 6));
    out.push_back(centred(d.framed("UI/Portrait_Frame", 136, 136)));
  }
  return out;
}

}  // namespace content::art
