#include "content/enemy/enemy_sprites.h"

#include "content/art/palette.h"
#include "content/art/shapes.h"

namespace content::enemy {

namespace {

using namespace content::art;
namespace pal = palette;

// A bold stroked digit face: each digit is a few thick strokes with round
// joints, drawn in two passes (every stroke's dark rim, then every fill) so
// the strokes merge into one clean outlined glyph that reads at any size.
constexpr float kGlyphW = 0.34f, kGlyphH = 0.56f, kStroke = 0.085f, kSlant = 0.07f;

struct Stroke {
  int n;
  Vec2 p[6];  // fractions of the glyph box
};
constexpr float L = 0, R = 1, B = 0, T = 1, M = 0.5f;
constexpr Stroke kStrokes[10][2] = {
    {{5, {{L, B}, {R, B}, {R, T}, {L, T}, {L, B}}}, {0, {}}},
    {{3, {{0.1f, 0.78f}, {0.55f, T}, {0.55f, B}}}, {2, {{0.12f, B}, {0.98f, B}}}},
    {{5, {{L, 0.78f}, {0.2f, T}, {R, T}, {R, 0.6f}, {L, B}}}, {2, {{L, B}, {R, B}}}},
    {{4, {{L, T}, {R, T}, {R, B}, {L, B}}}, {2, {{0.28f, M}, {R, M}}}},
    {{3, {{0.72f, B}, {0.72f, T}, {L, 0.32f}}}, {2, {{L, 0.32f}, {R, 0.32f}}}},
    {{6, {{R, T}, {L, T}, {L, 0.54f}, {R, 0.54f}, {R, B}, {L, B}}}, {0, {}}},
    {{6, {{R, T}, {L, T}, {L, B}, {R, B}, {R, M}, {L, M}}}, {0, {}}},
    {{3, {{L, T}, {R, T}, {0.3f, B}}}, {0, {}}},
    {{5, {{L, B}, {R, B}, {R, T}, {L, T}, {L, B}}}, {2, {{L, M}, {R, M}}}},
    {{6, {{R, M}, {L, M}, {L, T}, {R, T}, {R, B}, {L, B}}}, {0, {}}},
};

struct DigitStyle {
  const char* name;
  Color fill, fill_top, rim;
  float rim_width;
};
constexpr DigitStyle kPlain{"Plain", Color::rgb(0xffc21a), Color::rgb(0xfffbe0),
                            Color::rgb(0x1a0e02), 0.07f};
constexpr DigitStyle kCrit{"Crit", Color::rgb(0xff2a10), Color::rgb(0xffd040), Color::rgb(0x2a0000),
                           0.08f};

SpriteRecipe digit(const DigitStyle& style, int value) {
  auto at = [](Vec2 f) {
    Vec2 p{(f.x - 0.5f) * kGlyphW, (f.y - 0.5f) * kGlyphH};
    p.x += kSlant * (f.y - 0.5f);  // leans forward, as if flung off the blow
    return p;
  };
  Drawing d;
  for (int pass = 0; pass < 2; ++pass)
    for (const Stroke& s : kStrokes[value])
      for (int i = 0; i + 1 < s.n; ++i) {
        const float r = kStroke + (pass == 0 ? style.rim_width : 0);
        auto pts = limb_points(at(s.p[i]), at(s.p[i + 1]), r, r, 5);
        if (pass == 0)
          d.add(polygon(pts, style.rim));
        else
          d.add(polygon(pts, style.fill).up_to(style.fill_top));
      }
  return d.finish(digit_sprite(&style == &kCrit, value), 0.02f);
}

// The critical number's badge: a jagged burst behind the digits.
SpriteRecipe crit_mark() {
  Drawing d;
  d.add(polygon(star_points({0, 0}, 12, 1.0f, 0.62f, 8), alpha(Color::rgb(0x2a0000), 0.85f)));
  d.add(polygon(star_points({0, 0}, 12, 0.9f, 0.56f, 8), Color::rgb(0xffe040))
            .up_to(Color::rgb(0xff8a1a)));
  d.add(polygon(star_points({0, 0}, 12, 0.66f, 0.42f, 8), Color::rgb(0xfff6c8)));
  return d.finish(kCritMarkSprite);
}

// A skin's colours: cloth, its shade, and the skin tone.
struct SkinColours {
  Color cloth, shade, flesh;
};
// Row 0 is skin 1, so a new skin goes at the end together with a larger kSkinCount.
constexpr SkinColours kSkins[kSkinCount] = {
    {Color::rgb(0x6a5a48), Color::rgb(0x3a342c), Color::rgb(0xf1c7a0)},
    {Color::rgb(0x4a5a6a), Color::rgb(0x2a3038), Color::rgb(0xc89068)},
    {Color::rgb(0x6a3a30), Color::rgb(0x3a2a24), Color::rgb(0xc89068)},
    {Color::rgb(0x4a5a38), Color::rgb(0x2e3424), Color::rgb(0x8aa860)},
    {Color::rgb(0x3a4a5a), Color::rgb(0x283038), Color::rgb(0xf1c7a0)},
    {Color::rgb(0x4a4252), Color::rgb(0x2a2630), Color::rgb(0xe8d8c8)},
    {Color::rgb(0x46464e), Color::rgb(0x2c2c32), Color::rgb(0xf1c7a0)},
};

// Broken chunks of a body, each an irregular outline around its centre.
const std::vector<Vec2> kPieceOutlines[6] = {
    {{-0.3f, -0.2f}, {-0.26f, 0.22f}, {0.02f, 0.34f}, {0.3f, 0.18f}, {0.26f, -0.24f}, {0, -0.3f}},
    {{-0.4f, -0.3f}, {-0.36f, 0.3f}, {0.1f, 0.38f}, {0.42f, 0.2f}, {0.32f, -0.36f}},
    {{-0.1f, -0.36f}, {-0.12f, 0.3f}, {0.1f, 0.36f}, {0.12f, -0.3f}},
    {{-0.13f, -0.42f}, {-0.14f, 0.36f}, {0.12f, 0.42f}, {0.15f, -0.36f}},
    {{-0.12f, -0.1f}, {-0.08f, 0.12f}, {0.12f, 0.1f}, {0.1f, -0.12f}},
    {{-0.18f, -0.08f}, {-0.14f, 0.1f}, {0.2f, 0.08f}, {0.16f, -0.1f}},
};

// Takes a skin from 1 to 7 and an index from 0 to 5, in the order of kPieceNames.
SpriteRecipe piece(int skin, int index) {
  const SkinColours& c = kSkins[skin - 1];
  // Head and hands show flesh, the rest cloth; every cut edge shows dark.
  const bool flesh = index == 0 || index == 4;
  Color fill = flesh ? c.flesh : c.cloth;
  Drawing d;
  d.add(polygon(kPieceOutlines[index], fill).up_to(lighten(fill, 0.3f)).line(pal::kInk, 0.05f));
  // A second pass with a fully transparent fill: only its dark red outline shows, shifted slightly
  // right and down from the ink line.
  d.add(polygon(moved(kPieceOutlines[index], {0.02f, -0.02f}), alpha(c.shade, 0))
            .line(Color::rgb(0x8a1010), 0.05f));
  return d.finish(piece_sprite(skin, index));
}

}  // namespace

std::string digit_sprite(bool critical, int digit) {
  return std::string("Ui_Hp/") + (critical ? kCrit.name : kPlain.name) + "_" +
         std::to_string(digit);
}

std::string piece_sprite(int skin, int piece) {
  return "Enemy_Piece/" + std::to_string(skin) + "/" + kPieceNames[piece];
}

std::vector<engine::SpriteRecipe> enemy_recipes() {
  std::vector<engine::SpriteRecipe> out;
  for (int v = 0; v < 10; ++v) {
    out.push_back(digit(kPlain, v));
    out.push_back(digit(kCrit, v));
  }
  out.push_back(crit_mark());
  for (int s = 1; s <= kSkinCount; ++s)
    for (int p = 0; p < 6; ++p) out.push_back(piece(s, p));
  return out;
}

}  // namespace content::enemy
