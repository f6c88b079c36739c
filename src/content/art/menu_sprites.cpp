/*
 * Assembles the menu's sprites from shapes drawn around the origin. A builder fills a Drawing,
 * frames it with a name and size, then passes the result through centred(), which moves it into
 * the frame. view_plate(), tab(), plate() and leaf() take a name and colours, so menu_recipes()
 * gets two sprites from each of them.
 */
#include "content/art/palette.h"
#include "content/art/recipes.h"
#include "content/art/shapes.h"

// The menu hub: its world backdrops, the figure's pedestal, tabs, counters,
// the quest badge, notices and the four equipment icons. UI sprites are in
// canvas pixels, world sprites in world units; y up.
namespace content::art {

namespace {

namespace pal = palette;

// The menu camera shows 22 units of height at 5:3; a little more hides every edge.
constexpr float kViewW = 40, kViewH = 24;

// Moves the origin from the middle of the drawing to the frame's corner. In a 150 px wide tab, x
// -72 becomes 3 and 72 becomes 147. Call it once, after framed(): it reads the frame's size, and a
// second call would shift the points again.
SpriteRecipe centred(SpriteRecipe r) {
  for (auto& s : r.shapes)
    for (auto& p : s.points) p = p + Vec2{r.width / 2, r.height / 2};
  return r;
}

// At 22 units high and 5:3 the view is about 36.7 wide, so the plate overhangs it by about 1.7 at
// each side and 1 above and below.
SpriteRecipe view_plate(const char* name, Color bottom, Color top) {
  Drawing d;
  d.add(rect({-kViewW / 2, -kViewH / 2}, {kViewW / 2, kViewH / 2}, bottom).up_to(top));
  return centred(d.framed(name, kViewW, kViewH));
}

SpriteRecipe pedestal() {
  Drawing d;
  // In world units this ellipse spans 6.8 by 1.8 inside the 7 by 2 frame, so there is little room
  // to enlarge it without growing the frame.
  d.add(ellipse({0, 0}, {3.4f, 0.9f}, alpha(pal::kPanelEdge, 0.25f)));
  d.add(ellipse({0, 0}, {2.6f, 0.6f}, alpha(pal::kGoldLight, 0.35f)).line(pal::kPanelEdge, 0.08f));
  return centred(d.framed("Menu/Pedestal", 7, 2));
}

// The 144 by 60 body leaves 3 px of frame on each side for the edge line.
SpriteRecipe tab(const char* name, Color face, Color edge, float edge_width) {
  Drawing d;
  d.add(
      round_rect({-72, -30}, {72, 30}, 12, darken(face, 0.25f)).up_to(face).line(edge, edge_width));
  return centred(d.framed(name, 150, 66));
}

// Reaches 2 px beyond the tab body on each side, with a corner radius 2 px larger, so its outline
// runs parallel to the tab's.
SpriteRecipe glow() {
  Drawing d;
  d.add(round_rect({-74, -32}, {74, 32}, 14, alpha(pal::kGold, 0.25f)).line(pal::kGoldLight, 5));
  return centred(d.framed("Menu/Tab_Glow", 154, 70));
}

SpriteRecipe badge() {
  Drawing d;
  d.add(
      circle({0, 0}, 17, darken(pal::kAttack, 0.2f)).up_to(pal::kAttackLight).line(pal::kWhite, 3));
  // The bar ends at y -2 and the dot below it tops out at -8 + 3.2 = -4.8; the 2.8 px gap keeps
  // the exclamation mark readable.
  d.add(round_rect({-3, -2}, {3, 11}, 2, pal::kWhite));
  d.add(circle({0, -8}, 3.2f, pal::kWhite));
  return centred(d.framed("Menu/Badge", 40, 40));
}

// The corner radius follows the height: about 18.7 px for the 56 px counter and 21.3 px for the 64
// px notice.
SpriteRecipe plate(const char* name, float w, float h, Color edge) {
  Drawing d;
  d.add(
      round_rect({-w / 2 + 2, -h / 2 + 2}, {w / 2 - 2, h / 2 - 2}, h / 3, pal::kInk).line(edge, 3));
  return centred(d.framed(name, w, h));
}

// Equipment icons, one per slot: helmet, armor, ring, necklace.
SpriteRecipe helmet() {
  Drawing d;
  // An inner radius of 0 swept from 0 to 180 degrees gives a filled half disc. The brim is added
  // next to cover its flat edge at y -6.
  d.add(polygon(arc_points({0, -6}, 0, 24, 0, 180, 14), pal::kSteelDark)
            .up_to(pal::kSteel)
            .line(pal::kInk, 3));
  d.add(rect({-27, -10}, {27, -4}, pal::kGoldDark).line(pal::kInk, 2));
  d.add(polygon({{-4, 18}, {4, 18}, {0, 30}}, pal::kAttack).line(pal::kInk, 2));
  return centred(d.framed("Menu/Slot_Helmet", 64, 64));
}

SpriteRecipe armor() {
  Drawing d;
  d.add(polygon({{-24, 20}, {-10, 26}, {10, 26}, {24, 20}, {20, -26}, {-20, -26}},
                darken(pal::kButtonLight, 0.2f))
            .up_to(pal::kButtonLight)
            .line(pal::kInk, 3));
  d.add(rect({-20, -6}, {20, 0}, pal::kGoldDark));
  d.add(polygon({{-8, 26}, {0, 14}, {8, 26}}, pal::kInk));
  return centred(d.framed("Menu/Slot_Armor", 64, 64));
}

SpriteRecipe ring() {
  Drawing d;
  d.add(ellipse({0, -6}, {20, 20}, pal::kClear).line(pal::kGoldDark, 9));
  // Repeats the same ellipse with a thinner line, leaving a 2 px dark rim on both sides of the
  // gold. The clear fill keeps the hole see-through.
  d.add(ellipse({0, -6}, {20, 20}, pal::kClear).line(pal::kGold, 5));
  d.add(polygon(star_points({0, 16}, 4, 11, 5), pal::kGemCyan).line(pal::kInk, 2));
  return centred(d.framed("Menu/Slot_Ring", 64, 64));
}

SpriteRecipe neck() {
  Drawing d;
  // The sweep from 190 to 350 degrees makes the chain hang down. Its lowest part lies between y -8
  // and -4, where the pendant's top corner overlaps it.
  d.add(polygon(arc_points({0, 14}, 18, 22, 190, 350, 14), pal::kGold).line(pal::kGoldDark, 1));
  d.add(polygon({{0, -4}, {12, -16}, {0, -28}, {-12, -16}}, pal::kDuel).line(pal::kInk, 3));
  return centred(d.framed("Menu/Slot_Neck", 64, 64));
}

// A leaf blown across the menu's forest: two tones split by its vein, world units.
SpriteRecipe leaf(const char* name, Color face) {
  Drawing d;
  const std::vector<Vec2> outline{{-0.42f, 0}, {-0.24f, 0.16f}, {0, 0.21f},  {0.26f, 0.15f},
                                  {0.44f, 0},  {0.26f, -0.15f}, {0, -0.21f}, {-0.24f, -0.16f}};
  d.add(polygon(outline, darken(face, 0.25f)).up_to(face).line(darken(face, 0.55f), 0.03f));
  // The vein starts at x -0.5, past the leaf's tip at -0.42, so the extra 0.08 forms a stalk. It
  // narrows from 0.04 to 0.02 along the way.
  d.add(polygon({{-0.5f, -0.02f}, {0.4f, -0.01f}, {0.4f, 0.01f}, {-0.5f, 0.02f}},
                darken(face, 0.5f)));
  return centred(d.framed(name, 1.0f, 0.5f));
}

}  // namespace

std::vector<SpriteRecipe> menu_recipes() {
  std::vector<SpriteRecipe> out;
  // Partly transparent, from 0.55 at the bottom to 0.45 at the top, so whatever is drawn behind it
  // shows through.
  out.push_back(view_plate("Menu/Backdrop", alpha(pal::kInk, 0.55f), alpha(pal::kPanel, 0.45f)));
  out.push_back(view_plate("Menu/Tier_Backdrop", Color::rgb(0x101422), Color::rgb(0x2a2040)));
  out.push_back(pedestal());
  out.push_back(tab("Menu/Tab", pal::kButton, pal::kPanelEdge, 3));
  out.push_back(tab("Menu/Tab_Play", darken(pal::kAttack, 0.1f), pal::kGoldLight, 4));
  out.push_back(glow());
  out.push_back(badge());
  out.push_back(plate("Menu/Counter", 230, 56, pal::kPanelEdge));
  out.push_back(plate("Menu/Notice", 420, 64, pal::kGold));
  out.push_back(helmet());
  out.push_back(armor());
  out.push_back(ring());
  out.push_back(neck());
  out.push_back(leaf("Menu/Leaf_Green", Color::rgb(0x7aa84a)));
  out.push_back(leaf("Menu/Leaf_Amber", Color::rgb(0xd89a3a)));
  return out;
}

}  // namespace content::art
