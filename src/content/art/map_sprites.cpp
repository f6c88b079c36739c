/*
 * Turns hard-coded shapes into named sprite recipes. Each builder fills a local Drawing, where
 * later shapes cover earlier ones, and hands it to framed() with a name and a size. The island
 * builder takes its colours from a row of kIslands and passes its drawing to landmark(), which
 * adds the scenery on top. map_recipes() is the one entry point outside the anonymous namespace;
 * it collects the results by value, and the builders share only constants.
 */
#include <cmath>
#include <string>

#include "content/art/palette.h"
#include "content/art/recipes.h"
#include "content/art/shapes.h"

// The island map, the level-select buttons and the sound switch. Canvas
// pixels, y up, drawn straight into each frame (0,0)..(w,h).
namespace content::art {

namespace {

namespace pal = palette;

constexpr float kSeaW = 1280, kSeaH = 768;
constexpr float kIslandW = 300, kIslandH = 210;

// Selects the scenery case in landmark(). A value added here needs its own case there, since the
// switch has no default and an unhandled value would leave the island bare.
enum class Landmark { Pines, Bamboo, Temple, Peak, Volcano, Fort, Storm };

// Colours are 0xRRGGBB. A row's position in kIslands becomes the number in the sprite name, so
// inserting a row in the middle renumbers the islands after it.
struct IslandLook {
  uint32_t grass;
  uint32_t sand;
  Landmark landmark;
};

// One row per island, in the order the levels reach them.
constexpr IslandLook kIslands[] = {
    {0x4f9a3a, 0xe2c98a, Landmark::Pines},   {0x6fae3c, 0xdcc184, Landmark::Bamboo},
    {0x5c8f4a, 0xd6b97a, Landmark::Temple},  {0xdfe8f0, 0xc9d2dc, Landmark::Peak},
    {0x7a5a3a, 0x9a7a5a, Landmark::Volcano}, {0x6a7a58, 0xc8b27a, Landmark::Fort},
    {0x4a5a78, 0x8a90a8, Landmark::Storm},
};

SpriteRecipe sea() {
  Drawing d;
  d.add(rect({0, 0}, {kSeaW, kSeaH}, Color::rgb(0x0e3a5a)).up_to(Color::rgb(0x2a7aa0)));
  // Rows of wave crests, sparser toward the horizon.
  for (int row = 0; row < 9; ++row) {
    // Nine rows climb from y 40 to y 712 while the crest size w falls from 46 to 26. The 110 px
    // spacing stays fixed, so distance shows through smaller arcs.
    const float y = 40 + row * 84.0f;
    const float w = 46 - row * 2.5f;
    for (int i = 0; i < 12; ++i) {
      // Odd rows shift by 55, half the spacing, so crests sit between those of the rows above and
      // below.
      const float x = 60 + i * 110.0f + (row % 2) * 55.0f;
      d.add(
          polygon(arc_points({x, y}, w * 0.55f, w * 0.7f, 20, 160, 10), alpha(pal::kWhite, 0.18f)));
    }
  }
  return d.framed("Map/Sea", kSeaW, kSeaH, {0, 0});
}

// The point at is the middle of the scenery's base, and heights are measured upward from it.
// Shapes are added back to front, so reordering the calls can hide a detail behind a wall or
// slope.
void landmark(Drawing& d, Landmark kind, Vec2 at) {
  const Color ink = pal::kInk;
  switch (kind) {
    case Landmark::Pines:
      for (float dx : {-50.0f, 0.0f, 45.0f}) {
        d.add(rect({at.x + dx - 5, at.y}, {at.x + dx + 5, at.y + 18}, pal::kWoodDark));
        d.add(
            polygon(
                {{at.x + dx - 30, at.y + 14}, {at.x + dx + 30, at.y + 14}, {at.x + dx, at.y + 80}},
                Color::rgb(0x2a6a34))
                .line(ink, 3));
      }
      break;
    case Landmark::Bamboo:
      for (int i = 0; i < 6; ++i) {
        // i % 3 gives heights of 70, 84 and 98 px, repeated twice over the six stalks, so the tops
        // look uneven without random numbers.
        const float x = at.x - 60 + i * 24.0f, h = 70 + 14 * float(i % 3);
        d.add(round_rect({x - 5, at.y}, {x + 5, at.y + h}, 4, Color::rgb(0x8ac850)).line(ink, 2));
        d.add(ellipse({x + 10, at.y + h - 6}, {14, 5}, Color::rgb(0x5aa040)));
      }
      break;
    case Landmark::Temple:
      // Each tier starts where the one below ends: wall to 34, roof to 56, upper wall to 76, top
      // roof to 100. Changing one height means shifting the tiers above it.
      d.add(rect({at.x - 40, at.y}, {at.x + 40, at.y + 34}, Color::rgb(0xb03a2a)).line(ink, 3));
      d.add(polygon({{at.x - 62, at.y + 34},
                     {at.x + 62, at.y + 34},
                     {at.x + 36, at.y + 56},
                     {at.x - 36, at.y + 56}},
                    Color::rgb(0x3a3040))
                .line(ink, 3));
      d.add(
          rect({at.x - 26, at.y + 56}, {at.x + 26, at.y + 76}, Color::rgb(0xb03a2a)).line(ink, 3));
      d.add(polygon({{at.x - 44, at.y + 76}, {at.x + 44, at.y + 76}, {at.x, at.y + 100}},
                    Color::rgb(0x3a3040))
                .line(ink, 3));
      break;
    case Landmark::Peak:
      d.add(
          polygon({{at.x - 80, at.y}, {at.x + 80, at.y}, {at.x, at.y + 110}}, Color::rgb(0x7a8aa0))
              .line(ink, 3));
      // The cap follows the mountain's slope: 38 px below the summit the sides are 80 * 38 / 110 =
      // 27.6 px from the middle, hence the 28. Another summit height or base width needs a new
      // value here.
      d.add(polygon({{at.x - 28, at.y + 72}, {at.x + 28, at.y + 72}, {at.x, at.y + 110}},
                    pal::kWhite));
      break;
    case Landmark::Volcano:
      d.add(polygon({{at.x - 85, at.y},
                     {at.x + 85, at.y},
                     {at.x + 24, at.y + 90},
                     {at.x - 24, at.y + 90}},
                    Color::rgb(0x4a3a34))
                .line(ink, 3));
      // The lava stays just inside the rim: at height 88 the cone reaches about 25 px to each side
      // and the lava 22. Its lower corners differ, 70 and 60, so it spills unevenly.
      d.add(polygon({{at.x - 22, at.y + 88},
                     {at.x + 22, at.y + 88},
                     {at.x + 8, at.y + 70},
                     {at.x - 8, at.y + 60}},
                    pal::kFire));
      // The higher puff is smaller and fainter, which makes the smoke thin out as it rises.
      d.add(circle({at.x + 10, at.y + 118}, 16, alpha(pal::kSteel, 0.7f)));
      d.add(circle({at.x - 6, at.y + 138}, 12, alpha(pal::kSteel, 0.5f)));
      break;
    case Landmark::Fort:
      d.add(rect({at.x - 60, at.y}, {at.x + 60, at.y + 46}, Color::rgb(0x9a9488)).line(ink, 3));
      // Blocks 14 px wide placed every 26 px leave 12 px gaps. The last one ends at 58, within the
      // wall's 60.
      for (int i = 0; i < 5; ++i)
        d.add(rect({at.x - 60 + i * 26.0f, at.y + 46}, {at.x - 46 + i * 26.0f, at.y + 60},
                   Color::rgb(0x9a9488))
                  .line(ink, 2));
      d.add(rect({at.x - 12, at.y}, {at.x + 12, at.y + 28}, pal::kWoodDark));
      d.add(rect({at.x + 30, at.y + 60}, {at.x + 34, at.y + 100}, pal::kWoodDark));
      d.add(polygon({{at.x + 34, at.y + 100}, {at.x + 66, at.y + 90}, {at.x + 34, at.y + 80}},
                    pal::kAttack));
      break;
    case Landmark::Storm:
      d.add(polygon({{at.x - 70, at.y}, {at.x + 70, at.y}, {at.x, at.y + 96}}, Color::rgb(0x3a3a50))
                .line(ink, 3));
      d.add(ellipse({at.x, at.y + 120}, {80, 24}, Color::rgb(0x50506a)));
      // Added after the cloud and the peak so that the bolt crosses both: it starts at 112, inside
      // the cloud, and drops to 58, in front of the slope.
      d.add(polygon({{at.x + 6, at.y + 112},
                     {at.x - 14, at.y + 84},
                     {at.x, at.y + 84},
                     {at.x - 12, at.y + 58},
                     {at.x + 18, at.y + 92},
                     {at.x + 4, at.y + 92}},
                    pal::kGoldLight));
      break;
  }
}

// index must lie within kIslands, 0 to 6, which the loop in map_recipes() guarantees. The sprite
// name carries this zero-based index.
SpriteRecipe island(int index) {
  const IslandLook& look = kIslands[index];
  const Color grass = Color::rgb(look.grass), sand = Color::rgb(look.sand);
  Drawing d;
  const Vec2 c{kIslandW / 2, 56};
  d.add(ellipse({c.x, c.y - 12}, {140, 38}, alpha(pal::kWhite, 0.25f)));  // surf
  d.add(ellipse(c, {128, 40}, sand).line(darken(sand, 0.4f), 3));
  // Grass sits 10 px higher than the sand and its vertical radius is 10 px smaller, so both back
  // edges meet at y 96 while 20 px of beach shows in front.
  d.add(ellipse({c.x, c.y + 10}, {108, 30}, grass).up_to(lighten(grass, 0.2f)).line(pal::kInk, 3));
  landmark(d, look.landmark, {c.x, c.y + 12});
  return d.framed("Map/Island_" + std::to_string(index), kIslandW, kIslandH, {0.5f, 0.5f});
}

// Both states share one frame size and shadow, so swapping them does not move the button.
SpriteRecipe level_button(bool unlocked) {
  constexpr float s = 130;
  Drawing d;
  // The shadow has to come first. It reaches down to y 0 while the button body starts at y 8, so 8
  // px of it show below.
  d.add(round_rect({4, 0}, {s - 4, s - 8}, 24, alpha(pal::kBlack, 0.35f)));
  if (unlocked) {
    d.add(round_rect({4, 8}, {s - 4, s - 4}, 24, darken(pal::kPanelEdge, 0.35f))
              .up_to(pal::kPanelEdge)
              .line(pal::kGoldLight, 4));
    d.add(round_rect({14, 18}, {s - 14, s - 14}, 18, pal::kButton).up_to(pal::kButtonLight));
  } else {
    d.add(round_rect({4, 8}, {s - 4, s - 4}, 24, Color::rgb(0x3a3e48)).line(pal::kSteelDark, 4));
    d.add(round_rect({40, 64}, {s - 40, 100}, 16, pal::kClear).line(pal::kSteel, 7));
    // The lock body covers the lowest 8 px of the shackle, from 64 to 72, so the closed outline
    // reads as a loop going into the lock.
    d.add(round_rect({30, 28}, {s - 30, 72}, 8, pal::kSteelDark).line(pal::kInk, 3));
    d.add(circle({s / 2, 50}, 6, pal::kInk));
  }
  return d.framed(unlocked ? "UI/Level_Button" : "UI/Level_Locked", s, s, {0.5f, 0.5f});
}

// A boss level: a horned red mask on a dark disc, read at a glance in a corner.
SpriteRecipe boss_mark() {
  constexpr float s = 60, c = s / 2;
  Drawing d;
  d.add(circle({c, c}, 27, Color::rgb(0x2a0c10)).line(pal::kGold, 3));
  // Mirrors one horn by flipping the sign of its x offsets. The horns come before the mask so that
  // the ellipse covers their inner root corner.
  for (float side : {-1.0f, 1.0f})
    d.add(polygon({{c + side * 8, c + 10}, {c + side * 20, c + 8}, {c + side * 22, c + 24}},
                  pal::kSilver)
              .line(pal::kInk, 2));
  d.add(ellipse({c, c - 1}, {15, 14}, pal::kBossBar).up_to(pal::kAttackLight).line(pal::kInk, 2));
  for (float side : {-1.0f, 1.0f})
    d.add(polygon({{c + side * 3, c + 2}, {c + side * 11, c + 5}, {c + side * 9, c - 1}},
                  pal::kFireCore));
  d.add(polygon({{c - 7, c - 8}, {c + 7, c - 8}, {c + 5, c - 11}, {c - 5, c - 11}}, pal::kInk));
  return d.framed("UI/Mark_Boss", s, s, {0.5f, 0.5f});
}

// A won level: a white tick on a green disc.
SpriteRecipe won_mark() {
  constexpr float s = 52, c = s / 2;
  Drawing d;
  d.add(circle({c, c}, 23, pal::kHealthDark).up_to(pal::kHealth).line(pal::kWhite, 3));
  // The points walk round the tick's edge; the third is the inner corner and the last the outer
  // corner below it. Changing their order would make the outline cross itself.
  d.add(polygon({{c - 13, c + 1},
                 {c - 8, c + 6},
                 {c - 3, c - 1},
                 {c + 10, c + 13},
                 {c + 15, c + 8},
                 {c - 3, c - 11}},
                pal::kWhite)
            .line(pal::kInk, 2));
  return d.framed("UI/Mark_Won", s, s, {0.5f, 0.5f});
}

// The newest level: a gold halo around its button.
SpriteRecipe newest_ring() {
  // The frame is 27 px larger than the 130 px level button on each side. At the same scale and
  // centre, the bright line, inset by 12, runs 15 px outside the button's frame.
  constexpr float s = 184;
  Drawing d;
  d.add(round_rect({8, 8}, {s - 8, s - 8}, 32, pal::kClear).line(alpha(pal::kGold, 0.35f), 10));
  d.add(round_rect({12, 12}, {s - 12, s - 12}, 28, pal::kClear).line(pal::kGoldLight, 5));
  return d.framed("UI/Level_Newest", s, s, {0.5f, 0.5f});
}

SpriteRecipe sound_switch(bool on) {
  constexpr float s = 80;
  Drawing d;
  d.add(round_rect({4, 4}, {s - 4, s - 4}, 14, pal::kButton)
            .up_to(pal::kButtonLight)
            .line(pal::kSilver, 4));
  d.add(polygon({{18, 32}, {28, 32}, {42, 20}, {42, 60}, {28, 48}, {18, 48}}, pal::kWhite)
            .line(pal::kInk, 2));
  if (on) {
    // Two bands, each 4 px thick, start 10 and 20 px from the speaker's mouth and open 50 degrees
    // above and below the horizontal.
    for (float r : {10.0f, 20.0f})
      d.add(polygon(arc_points({44, 40}, r, r + 4, -50, 50, 10), pal::kWhite));
  } else {
    // One bar is turned both ways about its own centre, (57, 40), to form a cross. Moving the bar
    // means moving that pivot too, or the strokes no longer meet in the middle.
    for (float a : {45.0f, -45.0f})
      d.add(polygon(rotated({{46, 37}, {68, 37}, {68, 43}, {46, 43}}, {57, 40}, a), pal::kAttack)
                .line(pal::kInk, 1));
  }
  return d.framed(on ? "UI/Button_Sound_On" : "UI/Button_Sound_Off", s, s, {0.5f, 0.5f});
}

}  // namespace

std::vector<SpriteRecipe> map_recipes() {
  std::vector<SpriteRecipe> out{
      sea(),      level_button(true), level_button(false), boss_mark(),
      won_mark(), newest_ring(),      sound_switch(true),  sound_switch(false)};
  // The count comes from the table, so a new row in kIslands yields its sprite without a change
  // here.
  for (int i = 0; i < int(std::size(kIslands)); ++i) out.push_back(island(i));
  return out;
}

}  // namespace content::art
