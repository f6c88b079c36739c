/*
 * Builds the list of panel sprite recipes. Each drawing is laid out around (0, 0), painted back to
 * front, given its name and canvas size by framed, and then moved to the middle of that canvas by
 * centred. That order matters, because centred reads the width and height that framed was given.
 * The on, off, viewed and locked looks share one helper per kind and differ only in name and
 * colours.
 */
#include "content/art/palette.h"
#include "content/art/recipes.h"
#include "content/art/shapes.h"

// The skill-book and transformation panels: books, stars, markers and the
// skill upgrade button's two looks. Canvas pixels, y up.
namespace content::art {

namespace {

namespace pal = palette;

// Works on its own copy and shifts every shape point by half the canvas. On the 48 by 36 marker,
// the tip at (0, -14) lands at (24, 4).
SpriteRecipe centred(SpriteRecipe r) {
  for (auto& s : r.shapes)
    for (auto& p : s.points) p = p + Vec2{r.width / 2, r.height / 2};
  return r;
}

// A closed book standing upright: cover, spine, pages and a clasp gem.
SpriteRecipe book(const char* name, Color cover, Color edge, Color gem) {
  Drawing d;
  d.add(round_rect({-44, -58}, {48, 58}, 8, pal::kSilver).line(pal::kInk, 3));
  // The cover goes over the page block and stops at x = 40 and y = -56, so the pages, which reach
  // 48 and -58, show at the right and bottom.
  d.add(round_rect({-50, -56}, {40, 60}, 8, darken(cover, 0.35f)).up_to(cover).line(edge, 5));
  d.add(rect({-50, -56}, {-36, 60}, darken(cover, 0.5f)));
  d.add(round_rect({-22, -26}, {28, 34}, 6, pal::kClear).line(edge, 3));
  d.add(polygon(star_points({3, 4}, 4, 16, 6), gem).line(pal::kInk, 2));
  return centred(d.framed(name, 120, 130));
}

SpriteRecipe star(const char* name, Color fill, Color top, Color edge) {
  Drawing d;
  // The points reach 22 pixels out of a 24 pixel half canvas, so a bigger star needs a bigger
  // canvas.
  d.add(polygon(star_points({0, 0}, 5, 22, 9, 90), fill).up_to(top).line(edge, 3));
  return centred(d.framed(name, 48, 48));
}

SpriteRecipe skill_button(const char* name, Color base, Color light, Color rim, Color sign) {
  Drawing d;
  d.add(round_rect({-76, -30}, {76, 30}, 16, base).up_to(light).line(rim, 4));
  d.add(round_rect({-68, 4}, {68, 24}, 10, alpha(pal::kWhite, 0.12f)));
  // Two bars crossing at (-50, 0) make a plus. They follow the gloss, which would otherwise tint
  // their upper half.
  d.add(rect({-62, -6}, {-38, 6}, sign));
  d.add(rect({-56, -12}, {-44, 12}, sign));
  return centred(d.framed(name, 160, 68));
}

}  // namespace

std::vector<SpriteRecipe> book_recipes() {
  const Color violet = Color::rgb(0x7a4ad8);
  return {
      book("UI/Book_Viewed", Color::rgb(0xd89a2a), pal::kGoldLight, pal::kGemCyan),
      book("UI/Book", violet, pal::kPanelEdge, pal::kGemLight),
      book("UI/Book_Locked", desaturate(darken(violet, 0.45f), 0.8f), pal::kSteelDark,
           pal::kSteelDark),
      star("UI/Star_On", pal::kGoldDark, pal::kGoldLight, pal::kInk),
      star("UI/Star_Off", alpha(pal::kInkSoft, 0.85f), pal::kInkSoft, pal::kSteelDark),
      [] {
        Drawing d;
        d.add(polygon({{-20, 14}, {20, 14}, {0, -14}}, pal::kGold)
                  .up_to(pal::kGoldLight)
                  .line(pal::kInk, 3));
        return centred(d.framed("UI/Marker_Down", 48, 36));
      }(),
      [] {
        // The transformation figure's window: a gilt edge and a glowing floor, no fill.
        Drawing d;
        d.add(ellipse({0, -172}, {110, 18}, alpha(Color::rgb(0x9a4ae0), 0.35f)));
        // Leaves 4 pixels to the canvas edge on each side for the outline.
        d.add(round_rect({-176, -246}, {176, 246}, 22, pal::kClear).line(pal::kPanelEdge, 6));
        d.add(round_rect({-166, -236}, {166, 236}, 16, pal::kClear)
                  .line(alpha(pal::kPanelEdge, 0.4f), 2));
        return centred(d.framed("UI/Tier_Frame", 360, 500));
      }(),
      skill_button("UI/Button_Skill_Up", Color::rgb(0x2a8a3a), Color::rgb(0x5ad06a),
                   pal::kGoldLight, pal::kWhite),
      skill_button("UI/Button_Skill_Up_Locked", pal::kInkSoft, pal::kSteelDark, pal::kSteelDark,
                   pal::kSteel),
  };
}

}  // namespace content::art
