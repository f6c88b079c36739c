/*
 * Draws the battle scenery in code, as vector shapes gathered into sprite recipes. Each set has
 * its own builder, which fills a Far, a Mid and a Near drawing with the small shape helpers and
 * then asks ground() for the strip in front. Positions and sizes come from a seeded generator
 * passed along by reference, so the order of draws is part of the picture: one draw more or less
 * changes what follows it in that set. Colours are muted at the very end, when a drawing becomes a
 * recipe.
 */
#include <cmath>
#include <cstdint>
#include <string>

#include "content/art/art.h"
#include "content/art/palette.h"
#include "content/art/recipes.h"
#include "content/art/shapes.h"

// Parallax layers 80 x 22 units, drawn centred on the view (y from -11 to 11);
// the ground's top is its pivot and sits at y = -4.8 in the battle.
namespace content::art {

namespace {

// Half the view in world units: scenery is laid out with x from -40 to 40 and y from -11 to 11,
// and layer() uses the same halves to move it into its frame.
constexpr float kHalfW = 40, kHalfH = 11;
static_assert(kGroundTop > -kHalfH, "the ground's top must be inside the view");

// Same numbers every run: scenery never reshuffles between launches.
struct Lcg {
  uint32_t s;
  // The unsigned product wraps at 2^32, which is the generator's modulus. The low 8 bits are
  // dropped because they repeat soonest, and the 24 left fit a float exactly, so the result is at
  // least 0 and below 1. Seed 11 gives s = 1032213998 and a first result of about 0.240.
  float next() {
    s = s * 1664525u + 1013904223u;
    return float(s >> 8) / float(1 << 24);
  }
  float range(float a, float b) { return a + (b - a) * next(); }
};

// Scenery is kept darker and greyer than every actor.
Color muted(Color c) { return darken(desaturate(c, 0.25f), 0.12f); }

// Mutes and shifts the shapes in place, so a drawing must pass through here just once. The shift
// puts the view's lower left corner at the origin: (-40, -11) becomes (0, 0) and (40, 11) becomes
// (80, 22), the size given to framed().
SpriteRecipe layer(std::string name, Drawing& d) {
  for (auto& s : d.shapes()) {
    s.fill = muted(s.fill), s.fill_to = muted(s.fill_to), s.outline = muted(s.outline);
    for (auto& p : s.points) p = p + Vec2{kHalfW, kHalfH};
  }
  return d.framed(std::move(name), 2 * kHalfW, 2 * kHalfH);
}

// Unlike layer(), leaves the points where they are: y = 0 is already the ground's top edge, the
// line actors stand on.
SpriteRecipe ground_strip(std::string name, Drawing& d) {
  for (auto& s : d.shapes())
    s.fill = muted(s.fill), s.fill_to = muted(s.fill_to), s.outline = muted(s.outline);
  return d.finish(std::move(name), 0);
}

// Fills the whole frame, so it has to be the first shape in a drawing; anything added before it
// would be covered.
void sky(Drawing& d, Color bottom, Color top) {
  d.add(rect({-kHalfW, -kHalfH}, {kHalfW, kHalfH}, bottom).up_to(top));
}

// One draw per point, each between 40% and 100% of the height above the base. For the dusk
// forest's base of -4 and height of 4 that is y from -2.4 to 0; its first draw of 0.240 gives -4 +
// 4 * 0.544, about -1.82. The outline starts one unit outside the frame to keep its left edge out
// of view.
void ridge(Drawing& d, Lcg& rng, float base, float height, float step, Color c, Color top_c) {
  std::vector<Vec2> pts{{-kHalfW - 1, -kHalfH}};
  for (float x = -kHalfW - 1; x <= kHalfW + 1; x += step)
    pts.push_back({x, base + height * (0.4f + 0.6f * rng.next())});
  pts.push_back({kHalfW + 1, -kHalfH});
  d.add(polygon(pts, c).up_to(top_c));
}

void mountain(Drawing& d, float x, float base, float w, float h, Color c, Color snow) {
  d.add(polygon({{x - w, base},
                 {x - w * 0.15f, base + h * 0.92f},
                 {x, base + h},
                 {x + w * 0.2f, base + h * 0.9f},
                 {x + w, base}},
                c)
            .up_to(lighten(c, 0.15f)));
  // A clear snow colour means no cap. The cap repeats the mountain's three summit points, so both
  // outlines must change together; its lower edge zigzags between 64% and 74% of the height.
  if (snow.a > 0)
    d.add(polygon({{x - w * 0.3f, base + h * 0.7f},
                   {x - w * 0.15f, base + h * 0.92f},
                   {x, base + h},
                   {x + w * 0.2f, base + h * 0.9f},
                   {x + w * 0.34f, base + h * 0.66f},
                   {x + w * 0.12f, base + h * 0.74f},
                   {x - w * 0.08f, base + h * 0.64f}},
                  snow));
}

// Three tiers start at 18%, 42% and 66% of h and each is 42% tall, so each overlaps the one below.
// The last tip ends at 1.08 h, a little above the height asked for.
void pine(Drawing& d, float x, float base, float h, Color c, Color snow = palette::kClear) {
  d.add(rect({x - h * 0.04f, base}, {x + h * 0.04f, base + h * 0.3f}, darken(c, 0.3f)));
  for (int i = 0; i < 3; ++i) {
    float y0 = base + h * (0.18f + 0.24f * float(i)), w = h * (0.34f - 0.08f * float(i));
    d.add(polygon({{x - w, y0}, {x + w, y0}, {x, y0 + h * 0.42f}}, c));
    // The snow's base sits at 0.23 of the tier's 0.42, where the triangle has narrowed to about
    // 45% of its half width; that is why the cap meets the tier's sloping sides.
    if (snow.a > 0)
      d.add(polygon(
          {{x - w * 0.45f, y0 + h * 0.23f}, {x + w * 0.45f, y0 + h * 0.23f}, {x, y0 + h * 0.42f}},
          snow));
  }
}

void round_tree(Drawing& d, float x, float base, float h, Color trunk, Color leaves) {
  d.add(polygon({{x - h * 0.07f, base},
                 {x + h * 0.07f, base},
                 {x + h * 0.04f, base + h * 0.7f},
                 {x - h * 0.04f, base + h * 0.7f}},
                trunk));
  // The crown is centred at 0.72 h, so it hides the trunk's flat top at 0.7 h. The lighter clump
  // reaches 1.04 h.
  d.add(ellipse({x, base + h * 0.72f}, {h * 0.36f, h * 0.28f}, leaves));
  d.add(ellipse({x - h * 0.22f, base + h * 0.6f}, {h * 0.22f, h * 0.18f}, darken(leaves, 0.15f)));
  d.add(ellipse({x + h * 0.2f, base + h * 0.88f}, {h * 0.2f, h * 0.16f}, lighten(leaves, 0.1f)));
}

void bamboo(Drawing& d, Lcg& rng, float x, float base, float top, float w, Color c) {
  // Whole segments are stacked until one starts at or above top, so the stem may overshoot. From
  // -5.8 to 12 there are 12 segments, the last ending near 13.35. The dark joint spans the 0.05
  // gap left between two segments.
  for (float y = base; y < top; y += 1.6f) {
    d.add(round_rect({x - w, y}, {x + w, y + 1.55f}, w * 0.5f, c).up_to(lighten(c, 0.12f)));
    d.add(rect({x - w * 1.15f, y + 1.5f}, {x + w * 1.15f, y + 1.62f}, darken(c, 0.25f)));
    // A segment takes one draw, or two when it grows a leaf. Changing the 0.3 chance therefore
    // also moves the stems placed after this one.
    if (rng.next() < 0.3f) {
      float dir = rng.next() < 0.5f ? -1.0f : 1.0f;
      d.add(polygon({{x, y + 1.5f}, {x + dir * 1.3f, y + 2.1f}, {x + dir * 0.3f, y + 1.7f}},
                    darken(c, 0.1f)));
    }
  }
}

// Each storey adds 0.7 s of wall and 0.32 s of roof, and with the 0.8 s spire the total is 4.88 s:
// about 11.7 units for s = 2.4. The eave tips sit 0.12 s above the roof's underside, which turns
// them upward.
void pagoda(Drawing& d, float x, float base, float s, Color wall, Color roof) {
  float y = base;
  for (int i = 0; i < 4; ++i) {
    float w = s * (1.3f - 0.22f * float(i)), h = s * 0.7f;
    d.add(rect({x - w * 0.6f, y}, {x + w * 0.6f, y + h}, wall));
    d.add(polygon({{x - w * 1.15f, y + h + s * 0.12f},
                   {x - w * 0.8f, y + h},
                   {x + w * 0.8f, y + h},
                   {x + w * 1.15f, y + h + s * 0.12f},
                   {x + w * 0.5f, y + h + s * 0.32f},
                   {x - w * 0.5f, y + h + s * 0.32f}},
                  roof));
    y += h + s * 0.32f;
  }
  d.add(rect({x - s * 0.04f, y}, {x + s * 0.04f, y + s * 0.8f}, roof));
}

void torii(Drawing& d, float x, float base, float s, Color c) {
  for (float dx : {-0.8f, 0.8f})
    d.add(rect({x + dx * s - 0.1f * s, base}, {x + dx * s + 0.1f * s, base + 2.2f * s}, c));
  d.add(rect({x - 1.1f * s, base + 1.7f * s}, {x + 1.1f * s, base + 1.88f * s}, c));
  d.add(polygon({{x - 1.4f * s, base + 2.2f * s},
                 {x + 1.4f * s, base + 2.2f * s},
                 {x + 1.25f * s, base + 2.45f * s},
                 {x - 1.25f * s, base + 2.45f * s}},
                darken(c, 0.25f)));
}

void lantern(Drawing& d, float x, float base, float s, Color stone, Color light) {
  d.add(rect({x - 0.25f * s, base}, {x + 0.25f * s, base + 0.9f * s}, stone));
  d.add(rect({x - 0.4f * s, base + 0.9f * s}, {x + 0.4f * s, base + 1.5f * s}, stone));
  // Added after the housing it lies in, since the stone would otherwise cover the light.
  d.add(rect({x - 0.22f * s, base + 1.0f * s}, {x + 0.22f * s, base + 1.4f * s}, light));
  d.add(polygon(
      {{x - 0.7f * s, base + 1.5f * s}, {x + 0.7f * s, base + 1.5f * s}, {x, base + 2.1f * s}},
      darken(stone, 0.2f)));
}

void rock(Drawing& d, float x, float base, float w, float h, Color c) {
  d.add(polygon({{x - w, base},
                 {x - w * 0.8f, base + h * 0.6f},
                 {x - w * 0.2f, base + h},
                 {x + w * 0.5f, base + h * 0.8f},
                 {x + w, base}},
                c)
            .up_to(lighten(c, 0.15f)));
}

// Only the height and the branches scale with h; the trunk stays half a unit wide at its foot.
void dead_tree(Drawing& d, float x, float base, float h, Color c) {
  d.add(polygon(
      {{x - 0.25f, base}, {x + 0.25f, base}, {x + 0.08f, base + h}, {x - 0.06f, base + h}}, c));
  d.add(polygon(
      {{x, base + h * 0.5f}, {x + h * 0.35f, base + h * 0.85f}, {x + 0.1f, base + h * 0.58f}}, c));
  d.add(polygon(
      {{x, base + h * 0.65f}, {x - h * 0.3f, base + h * 0.95f}, {x - 0.08f, base + h * 0.7f}}, c));
}

// Ground: a surface band over deeper soil, with a few tufts or stones.
SpriteRecipe ground(const std::string& set, Color surface, Color soil, Color detail, uint32_t seed,
                    bool tufts) {
  Drawing d;
  Lcg rng{seed};
  // The strip is 88 units wide, 4 more than the view on each side. With its top at -4.8 it reaches
  // down to -11.6, past the view's bottom at -11.
  float w = 44, depth = 6.8f;
  d.add(rect({-w, -depth}, {w, 0}, darken(soil, 0.3f)).up_to(soil));
  d.add(rect({-w, -0.5f}, {w, 0}, surface).up_to(lighten(surface, 0.15f)));
  d.add(rect({-w, -0.58f}, {w, -0.5f}, darken(surface, 0.35f)));
  // Each pass makes four draws: depth, two radii and the step to the next x. The tufts use none,
  // so turning them on or off leaves the stones in place.
  for (float x = -w + 0.5f; x < w; x += rng.range(1.2f, 3.0f)) {
    // Keeps a stone inside the soil: even the largest stays below the surface band and its dark
    // edge at -0.58, and above the strip's bottom at -6.8.
    float y = rng.range(-depth + 0.5f, -1.0f);
    d.add(ellipse({x, y}, {rng.range(0.2f, 0.5f), rng.range(0.1f, 0.22f)}, detail));
    if (tufts)
      d.add(polygon(
          {{x - 0.25f, 0}, {x - 0.1f, 0.3f}, {x, 0.05f}, {x + 0.12f, 0.34f}, {x + 0.25f, 0}},
          lighten(surface, 0.1f)));
  }
  return ground_strip("Background/" + set + "/Ground", d);
}

void dusk_forest(std::vector<SpriteRecipe>& out) {
  // One generator serves all three layers, in the order ridge, pines, round trees. A change to the
  // ridge's step shifts the trees too, while the ground has its own seed, 12, and stays as it is.
  Lcg rng{11};
  Drawing far, mid, near;
  sky(far, Color::rgb(0xe08a5a), Color::rgb(0x3a2a5a));
  far.add(circle({8, -1.5f}, 2.6f, Color::rgb(0xffc880)));
  ridge(far, rng, -4, 4, 3.5f, Color::rgb(0x4a3a60), Color::rgb(0x5a4a70));
  // Trees start half a unit below the ground's top, and the near ones a full unit, so the Ground
  // layer drawn in front hides their feet.
  for (float x = -40; x <= 40; x += rng.range(2.0f, 3.6f))
    pine(mid, x, kGroundTop - 0.5f, rng.range(5, 8), Color::rgb(0x24344a));
  for (float x = -38; x <= 40; x += rng.range(7, 12))
    round_tree(near, x, kGroundTop - 1, rng.range(9, 12), Color::rgb(0x2a2020),
               Color::rgb(0x1e3a30));
  out.push_back(layer("Background/Dusk_Forest/Far", far));
  out.push_back(layer("Background/Dusk_Forest/Mid", mid));
  out.push_back(layer("Background/Dusk_Forest/Near", near));
  out.push_back(ground("Dusk_Forest", Color::rgb(0x4a6a3a), Color::rgb(0x4a3a2a),
                       Color::rgb(0x3a2e22), 12, true));
}

void bamboo_grove(std::vector<SpriteRecipe>& out) {
  Lcg rng{21};
  Drawing far, mid, near;
  sky(far, Color::rgb(0xa8c0a0), Color::rgb(0x5a806a));
  ridge(far, rng, -3, 5, 4, Color::rgb(0x6a9078), Color::rgb(0x7aa088));
  // Stems run to y = 12, one unit over the view's top, so no cut end shows. Leaf draws come
  // between the spacing draws, so each stem's leaves affect where the next one stands.
  for (float x = -40; x <= 40; x += rng.range(1.0f, 2.2f))
    bamboo(mid, rng, x, kGroundTop - 1, kHalfH + 1, 0.22f, Color::rgb(0x5a8a50));
  for (float x = -39; x <= 40; x += rng.range(3.5f, 6.0f))
    bamboo(near, rng, x, kGroundTop - 1, kHalfH + 1, 0.42f, Color::rgb(0x3a6a3a));
  out.push_back(layer("Background/Bamboo_Grove/Far", far));
  out.push_back(layer("Background/Bamboo_Grove/Mid", mid));
  out.push_back(layer("Background/Bamboo_Grove/Near", near));
  out.push_back(ground("Bamboo_Grove", Color::rgb(0x5a7a3a), Color::rgb(0x3e3a28),
                       Color::rgb(0x2e2c1e), 22, true));
}

void mountain_temple(std::vector<SpriteRecipe>& out) {
  Lcg rng{31};
  Drawing far, mid, near;
  sky(far, Color::rgb(0xb0c4d8), Color::rgb(0x4a6a90));
  // The mountains' flat bases at -6 lie below the ground's top and are hidden by it.
  for (float x = -36; x <= 40; x += rng.range(12, 18))
    mountain(far, x, -6, rng.range(8, 12), rng.range(10, 14), Color::rgb(0x5a6a80),
             Color::rgb(0xe0e8f0));
  pagoda(mid, -6, kGroundTop + 0.5f, 2.4f, Color::rgb(0x6a3a30), Color::rgb(0x2a2a3a));
  torii(mid, 16, kGroundTop, 2.2f, Color::rgb(0x9a3028));
  torii(mid, -28, kGroundTop, 2.0f, Color::rgb(0x9a3028));
  // Pines from x = -11 to -1 are left out to keep the pagoda at -6 in view; its widest eaves reach
  // about 3.6 units either way. A skipped pine makes no height draw, so widening the gap also
  // changes the trees and lanterns after it.
  for (float x = -40; x <= 40; x += rng.range(6, 10))
    if (std::abs(x + 6) > 5) pine(mid, x, kGroundTop, rng.range(4, 6), Color::rgb(0x2a4038));
  for (float x = -34; x <= 40; x += rng.range(11, 15))
    lantern(near, x, kGroundTop - 0.5f, 1.6f, Color::rgb(0x6a6a66), Color::rgb(0xffd080));
  out.push_back(layer("Background/Mountain_Temple/Far", far));
  out.push_back(layer("Background/Mountain_Temple/Mid", mid));
  out.push_back(layer("Background/Mountain_Temple/Near", near));
  out.push_back(ground("Mountain_Temple", Color::rgb(0x8a8478), Color::rgb(0x5a564e),
                       Color::rgb(0x4a4640), 32, false));
}

void snow_pass(std::vector<SpriteRecipe>& out) {
  Lcg rng{41};
  Drawing far, mid, near;
  sky(far, Color::rgb(0xd8e4f0), Color::rgb(0x6a80a8));
  for (float x = -40; x <= 40; x += rng.range(9, 14))
    mountain(far, x, -5, rng.range(7, 11), rng.range(8, 13), Color::rgb(0x8090b0),
             Color::rgb(0xf4f8ff));
  // The last colour turns on the snow caps that pine() leaves out by default.
  for (float x = -40; x <= 40; x += rng.range(2.5f, 4.5f))
    pine(mid, x, kGroundTop - 0.5f, rng.range(4.5f, 7), Color::rgb(0x2a4a50), Color::rgb(0xe8f0f8));
  for (float x = -38; x <= 40; x += rng.range(8, 13))
    rock(near, x, kGroundTop - 1, rng.range(1.5f, 3), rng.range(1.5f, 2.5f), Color::rgb(0x5a6470));
  out.push_back(layer("Background/Snow_Pass/Far", far));
  out.push_back(layer("Background/Snow_Pass/Mid", mid));
  out.push_back(layer("Background/Snow_Pass/Near", near));
  out.push_back(ground("Snow_Pass", Color::rgb(0xe8eef4), Color::rgb(0xb0bccc),
                       Color::rgb(0x9aa8b8), 42, false));
}

void ember_valley(std::vector<SpriteRecipe>& out) {
  Lcg rng{51};
  Drawing far, mid, near;
  sky(far, Color::rgb(0xa83a1a), Color::rgb(0x2a0e14));
  // The summit lands at (4, 6), from base -6 plus height 12. The smoke, glow and lava below are
  // placed at that point by hand, so moving the mountain means moving them as well.
  mountain(far, 4, -6, 12, 12, Color::rgb(0x3a1a1a), palette::kClear);
  far.add(polygon({{2.2f, 6}, {5.8f, 6}, {7.5f, 10.5f}, {3.5f, 11}, {0.5f, 10}},
                  alpha(Color::rgb(0x5a3a3a), 0.7f)));            // smoke
  far.add(ellipse({4, 6}, {1.6f, 0.35f}, Color::rgb(0xff8a2a)));  // crater glow
  far.add(polygon({{3.4f, 6}, {4.4f, 6}, {3.6f, 2.5f}, {3.0f, 3.0f}}, Color::rgb(0xd84a1a)));
  ridge(far, rng, -6, 3, 3, Color::rgb(0x2a1414), Color::rgb(0x3a1a18));
  for (float x = -40; x <= 40; x += rng.range(3, 6))
    rock(mid, x, kGroundTop - 0.5f, rng.range(1.5f, 3.2f), rng.range(2.5f, 5.5f),
         Color::rgb(0x3a2422));
  for (float x = -38; x <= 40; x += rng.range(9, 14)) {
    dead_tree(near, x, kGroundTop - 1, rng.range(5, 8), Color::rgb(0x1e1210));
    // Each tree brings one ember, up to 3 units to either side and between y = -2 and 8. It is
    // part of the Near picture and has no motion of its own.
    near.add(circle({x + rng.range(-3, 3), rng.range(-2, 8)}, 0.12f, Color::rgb(0xffa040)));
  }
  out.push_back(layer("Background/Ember_Valley/Far", far));
  out.push_back(layer("Background/Ember_Valley/Mid", mid));
  out.push_back(layer("Background/Ember_Valley/Near", near));
  out.push_back(ground("Ember_Valley", Color::rgb(0x4a2a22), Color::rgb(0x2a1814),
                       Color::rgb(0xc04a1a), 52, false));
}

void arena(std::vector<SpriteRecipe>& out) {
  Lcg rng{61};
  Drawing far, mid, near;
  sky(far, Color::rgb(0x3a2a30), Color::rgb(0x141018));
  // Rows start at y = -4.5, -2.5, -0.5, 1.5 and 3.5. A head tops out 1.67 above its row's start,
  // short of the next row 2 units up, so no row cuts into the heads below.
  for (int row = 0; row < 5; ++row) {  // the stands, a crowd of heads rising into the dark
    float y = -4.5f + 2.0f * float(row);
    far.add(rect({-kHalfW, y}, {kHalfW, y + 1.2f}, Color::rgb(0x3a2c2c)));
    for (float x = -kHalfW; x < kHalfW; x += rng.range(0.6f, 1.0f))
      far.add(circle({x, y + 1.35f}, 0.32f,
                     mix(Color::rgb(0x5a4040), Color::rgb(0x404a5a), rng.next())));
  }
  // Added after the crowd, so the banners hang in front of the upper rows.
  for (float x = -36; x <= 36; x += 12) {
    far.add(rect({x - 0.9f, 3}, {x + 0.9f, 10}, Color::rgb(0x8a2020)));
    far.add(circle({x, 7.5f}, 0.6f, Color::rgb(0xc0a040)));
  }
  for (float x = -36; x <= 36; x += 9) {
    mid.add(rect({x - 0.7f, kGroundTop - 1}, {x + 0.7f, kHalfH + 1}, Color::rgb(0x5a2a22))
                .up_to(Color::rgb(0x7a3a2a)));
    mid.add(rect({x - 1.0f, kGroundTop - 1}, {x + 1.0f, kGroundTop + 0.2f}, Color::rgb(0x3a2a22)));
    mid.add(round_rect({x + 1.2f, 3.5f}, {x + 2.4f, 5.3f}, 0.5f, Color::rgb(0xd8603a)));
  }
  // The pillars stand 9 apart from -36, which puts one at x = 0; the gong comes after them so that
  // it hangs in front of it.
  mid.add(circle({0, 6}, 2.4f, Color::rgb(0x8a6a2a)).line(Color::rgb(0x4a3a1a), 0.3f));  // gong
  for (float x = -40; x <= 40; x += 5)
    near.add(rect({x - 0.2f, kGroundTop - 1}, {x + 0.2f, kGroundTop + 1.6f}, Color::rgb(0x3a2418)));
  // Two ropes across the full width, added after the posts and below their tops at 1.6 above the
  // ground.
  for (float y : {0.7f, 1.3f})
    near.add(
        rect({-kHalfW, kGroundTop + y}, {kHalfW, kGroundTop + y + 0.1f}, Color::rgb(0xc0b090)));
  out.push_back(layer("Background/Arena/Far", far));
  out.push_back(layer("Background/Arena/Mid", mid));
  out.push_back(layer("Background/Arena/Near", near));
  out.push_back(
      ground("Arena", Color::rgb(0xb89a6a), Color::rgb(0x7a6040), Color::rgb(0x6a5236), 62, false));
}

}  // namespace

// Six sets of four layers give 24 recipes. The builders write set and layer names as literals,
// which must match kBackgroundSets and kBackgroundLayers in art.h. Each has its own seeds, so
// their order here does not change any picture.
std::vector<SpriteRecipe> background_recipes() {
  std::vector<SpriteRecipe> out;
  dusk_forest(out);
  bamboo_grove(out);
  mountain_temple(out);
  snow_pass(out);
  ember_valley(out);
  arena(out);
  return out;
}

}  // namespace content::art
