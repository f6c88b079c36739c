/*
 * Turns small recipes of shapes into RGBA images and checks chosen pixels. A typical test builds a
 * SpriteRecipe from shape() and star(), rasterises it at a whole number of pixels per unit, and
 * hands the image to expect_probes(). Shape coordinates run upward from the lower left corner
 * while image rows run downward, so a low y lands in a high row. The last two tests cover drawing
 * in bands and the choice of image size.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "device/sdl/raster.h"

namespace {

using engine::Color;
using engine::SpriteRecipe;
using engine::SpriteShape;
using engine::Vec2;

SpriteShape shape(SpriteShape::Kind kind, std::vector<Vec2> pts, Color fill) {
  SpriteShape s;
  s.kind = kind;
  s.points = std::move(pts);
  s.fill = fill;
  return s;
}

// A five-pointed star drawn in one stroke: its centre is wound twice.
std::vector<Vec2> star(Vec2 c, float r) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 5; ++i) {
    // Starts at 90 degrees and steps by 144, two fifths of a turn, so the points come at 90, 234,
    // 18, 162 and 306 degrees and the strokes cross.
    float a = 1.5707963f + float(i) * 2 * 6.2831853f / 5;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return pts;
}

struct Probe {
  const char* what;
  int x, y;        // image pixel, row 0 at the top
  int r, g, b, a;  // -1: any
  int tolerance = 0;
};

// A probe past the right or bottom edge ends this helper but not the calling test, because
// ASSERT_LT returns from the function it stands in.
void expect_probes(const device::RgbaImage& img, std::initializer_list<Probe> probes) {
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.what);
    ASSERT_LT(p.x, img.width);
    ASSERT_LT(p.y, img.height);
    const uint8_t* px = img.at(p.x, p.y);
    const int want[4] = {p.r, p.g, p.b, p.a};
    for (int c = 0; c < 4; ++c) {
      if (want[c] < 0) continue;
      EXPECT_NEAR(px[c], want[c], p.tolerance) << "channel " << c;
    }
  }
}

TEST(Raster, RectFillsExactlyItsBoxAndLaterShapesPaintOver) {
  SpriteRecipe r{"r", 4, 2, {0.5f, 0.5f}, {}};
  // The upper right corner is given first, so corner order must not matter. At 8 pixels per unit
  // the rect covers columns 8 to 23.
  r.shapes.push_back(shape(SpriteShape::Kind::Rect, {{3, 2}, {1, 0}}, Color::rgb(0xFF0000)));
  // Covers columns 16 to 23 and rows 8 to 15. Half the red stays and half the blue is added, 127.5
  // each, hence 128 with a tolerance of 1.
  r.shapes.push_back(shape(SpriteShape::Kind::Rect, {{2, 0}, {3, 1}}, Color::rgb(0x0000FF, 0.5f)));
  auto img = device::rasterise(r, 32, 16);  // 8 px per unit
  expect_probes(img, {
                         {"left of the rect", 7, 0, 0, 0, 0, 0},
                         {"first column", 8, 0, 255, 0, 0, 255},
                         {"last column", 23, 15, -1, -1, -1, 255},
                         {"right of the rect", 24, 8, -1, -1, -1, 0},
                         {"red alone (top half is y 1..2)", 20, 4, 255, 0, 0, 255},
                         {"half-clear blue over red", 20, 12, 128, 0, 128, 255, 1},
                     });
}

TEST(Raster, CurvedEdgesAreAntiAliasedAndCornersRounded) {
  SpriteRecipe r{"c", 2, 1, {0.5f, 0.5f}, {}};
  r.shapes.push_back(shape(SpriteShape::Kind::Ellipse, {{0, 0}, {1, 1}}, Color::rgb(0xFFFFFF)));
  auto round = shape(SpriteShape::Kind::RoundRect, {{1, 0}, {2, 1}}, Color::rgb(0xFFFFFF));
  // This is 12.8 pixels. Pixel (33, 0) lies about 16.7 from the arc's centre at (44.8, 12.8), so
  // it stays clear.
  round.corner_radius = 0.4f;
  r.shapes.push_back(round);
  auto img = device::rasterise(r, 64, 32);
  expect_probes(img, {
                         {"circle centre", 16, 16, 255, 255, 255, 255},
                         {"outside the circle, in its box's corner", 1, 1, -1, -1, -1, 0},
                         {"straight side of the rounded box", 48, 0, -1, -1, -1, 255},
                         {"rounded corner", 33, 0, -1, -1, -1, 0},
                     });
  // Along a diagonal the circle's edge crosses pixels partly.
  int partial = 0;
  // With centre (16, 16) and radius 16 the edge meets the diagonal near 4.7, so pixel (4, 4) is
  // the one it cuts.
  for (int i = 0; i < 16; ++i) {
    uint8_t a = img.at(i, i)[3];
    partial += a > 0 && a < 255;
  }
  EXPECT_GE(partial, 1);
}

TEST(Raster, PolygonFillRulesDifferOnTheTwiceWoundCentre) {
  for (auto rule : {SpriteShape::FillRule::NonZero, SpriteShape::FillRule::EvenOdd}) {
    SpriteRecipe r{"s", 2, 2, {0.5f, 0.5f}, {}};
    auto s = shape(SpriteShape::Kind::Polygon, star({1, 1}, 1), Color::rgb(0x00FF00));
    s.fill_rule = rule;
    r.shapes.push_back(s);
    auto img = device::rasterise(r, 64, 64);
    // The centre has winding number 2: not zero, so NonZero fills it, but even, so EvenOdd leaves
    // a hole.
    bool even_odd = rule == SpriteShape::FillRule::EvenOdd;
    SCOPED_TRACE(even_odd ? "even-odd" : "non-zero");
    expect_probes(img, {
                           {"centre", 32, 32, -1, -1, -1, even_odd ? 0 : 255},
                           {"top point", 32, 6, 0, 255, 0, 255},
                       });
  }
}

TEST(Raster, GradientRunsBottomToTopAndOutlineStraddlesTheEdge) {
  SpriteRecipe r{"g", 1, 1, {0.5f, 0.5f}, {}};
  auto s = shape(SpriteShape::Kind::Rect, {{0.25f, 0.25f}, {0.75f, 0.75f}}, Color::rgb(0x000000));
  s.gradient = true;
  s.fill_to = Color::rgb(0xFFFFFF);
  s.outline = Color::rgb(0xFF0000);
  // 8 pixels, half on each side of the edge: rows 44 to 51 at the bottom and 12 to 19 at the top,
  // clear of both gradient probes.
  s.outline_width = 0.125f;
  r.shapes.push_back(s);
  // The centre of row 42 is 0.17 of the way up the rect, and 0.17 x 255 is about 44. Row 21 is
  // 0.83 of the way up, which gives 211.
  auto img = device::rasterise(r, 64, 64);  // the rect spans rows 16..47
  expect_probes(img, {
                         {"low: mostly the bottom colour", 32, 42, 44, 44, 44, 255, 1},
                         {"high: mostly the top colour", 32, 21, 211, 211, 211, 255, 1},
                         {"on the edge: outline", 32, 47, 255, 0, 0, 255},
                         {"just outside the edge: outline", 32, 50, 255, 0, 0, 255},
                         {"beyond the outline", 32, 60, -1, -1, -1, 0},
                     });
}

TEST(Raster, RowRangesDrawnApartMakeTheWholePicture) {
  SpriteRecipe r{"b", 3, 2, {0.5f, 0.5f}, {}};
  auto sky = shape(SpriteShape::Kind::Rect, {{0, 0}, {3, 2}}, Color::rgb(0x203040));
  sky.gradient = true;
  sky.fill_to = Color::rgb(0xA0C0E0);
  r.shapes.push_back(sky);
  auto sun =
      shape(SpriteShape::Kind::Ellipse, {{0.4f, 0.3f}, {1.9f, 1.7f}}, Color::rgb(0xFFC080, 0.6f));
  sun.outline = Color::rgb(0x101010);
  sun.outline_width = 0.05f;
  r.shapes.push_back(sun);
  r.shapes.push_back(shape(SpriteShape::Kind::Polygon, star({2, 1}, 0.9f), Color::rgb(0x40A040)));
  const auto whole = device::rasterise(r, 150, 100);
  // The bands must meet without overlap: the sun is translucent, so a row drawn twice would be
  // blended twice. The end row of a band is exclusive.
  auto banded = device::blank_image(150, 100);
  // Uneven bands, one of a single row, in no particular order.
  for (auto [from, to] : {std::pair{37, 38}, {0, 13}, {60, 100}, {13, 37}, {38, 60}})
    device::rasterise_rows(r, banded, from, to);
  EXPECT_TRUE(banded.pixels == whole.pixels);
}

TEST(Raster, SizeKeepsAspectWhenClamped) {
  SpriteRecipe r{"big", 40, 10, {0.5f, 0.5f}, {}};
  int w = 0, h = 0;
  // 100 pixels per unit would give 4000 x 1000. Clamping the width to 2048 scales both sides by
  // 0.512.
  device::raster_size(r, 100, 2048, w, h);
  EXPECT_EQ(w, 2048);
  EXPECT_EQ(h, 512);
  device::raster_size(r, 0.001f, 2048, w, h);
  EXPECT_EQ(w, 1);
  EXPECT_EQ(h, 1);
}

}  // namespace
