/*
 * Draws the damage digits in two styles and the broken body pieces of each skin. enemy_recipes
 * makes the whole set, and each recipe is finished under the name that digit_sprite or
 * piece_sprite returns, so code that asks through those functions finds the same sprite. Digits
 * are put together from slanted bars, pieces from fixed outlines coloured by skin. Skins count
 * from 1, while digits and pieces count from 0.
 */
#include "content/enemy/enemy_sprites.h"

#include "content/art/palette.h"
#include "content/art/shapes.h"

namespace content::enemy {

namespace {

using namespace content::art;
namespace pal = palette;

// Seven-segment digits, slanted a little so they read as motion.
// Segments: top, upper right, lower right, bottom, lower left, upper left, middle.
constexpr unsigned char kSegments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66,
                                         0x6d, 0x7d, 0x07, 0x7f, 0x6f};

struct DigitStyle {
  const char* name;
  Color fill, fill_top, line;
  float line_width;
};
constexpr DigitStyle kPlain{"Plain", Color::rgb(0xffd24a), Color::rgb(0xfff6d0),
                            Color::rgb(0x2a1a08), 0.05f};
constexpr DigitStyle kCrit{"Crit", Color::rgb(0xd8201a), Color::rgb(0xff9a3a), Color::rgb(0x3a0606),
                           0.06f};

// Draws one polygon per lit segment. The value must be 0 to 9, as it indexes the segment table.
SpriteRecipe digit(const DigitStyle& style, int value) {
  constexpr float w = 0.44f, h = 0.72f, t = 0.12f, slant = 0.1f;
  auto seg = [&](Vec2 a, Vec2 b) {
    // Skew x by height so the digit leans forward.
    std::vector<Vec2> pts{{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
    // The points are already centred, so y runs from -0.36 to 0.36 and the shift from -0.05 to
    // 0.05: the top leans right, the bottom left.
    for (auto& p : pts) p.x += slant * (p.y / h);
    return polygon(pts, style.fill).up_to(style.fill_top).line(style.line, style.line_width);
  };
  // Bit s of a digit's mask lights boxes[s], so this order must stay the same as the segment order
  // given beside kSegments.
  const Vec2 boxes[7][2] = {
      {{0, h - t}, {w, h}},
      {{w - t, h / 2}, {w, h}},
      {{w - t, 0}, {w, h / 2}},
      {{0, 0}, {w, t}},
      {{0, 0}, {t, h / 2}},
      {{0, h / 2}, {t, h}},
      {{0, h / 2 - t / 2}, {w, h / 2 + t / 2}},
  };
  Drawing d;
  for (int s = 0; s < 7; ++s)
    if (kSegments[value] & (1 << s))
      d.add(seg(boxes[s][0] - Vec2{w / 2, h / 2}, boxes[s][1] - Vec2{w / 2, h / 2}));
  // The style is recognised by its address, so callers must pass kCrit itself; a copy would be
  // named as a plain digit.
  return d.finish(digit_sprite(&style == &kCrit, value));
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

// Gives 20 digits and 42 pieces, 62 recipes in all.
std::vector<engine::SpriteRecipe> enemy_recipes() {
  std::vector<engine::SpriteRecipe> out;
  for (int v = 0; v < 10; ++v) {
    out.push_back(digit(kPlain, v));
    out.push_back(digit(kCrit, v));
  }
  for (int s = 1; s <= kSkinCount; ++s)
    for (int p = 0; p < 6; ++p) out.push_back(piece(s, p));
  return out;
}

}  // namespace content::enemy
