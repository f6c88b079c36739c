/*
 * Draws the part sprites of a figure from its look and its transformation step. figure_recipes
 * resolves the look into one Tones value, then passes it to a drawing function per part, so the
 * parts of one step agree in colour, outline and limb thickness. Each drawing function adds shapes
 * to a Drawing from back to front, which makes the order of the add calls the layering.
 * Coordinates are measured from the part's joint, with +x as the way the figure faces. Nothing is
 * kept between calls.
 */
#include <algorithm>
#include <cmath>

#include "content/art/figure.h"
#include "content/art/palette.h"
#include "content/art/shapes.h"

namespace content::art {

namespace {

namespace pal = palette;

// Colours of one look at one step, after role and transformation changes.
struct Tones {
  // These are the resolved colours: the drawing functions shade and mix them further but don't go
  // back to the look's own hex values, so a change of role or step belongs in tones_for.
  Color main, main_dark, main_light, second, second_dark, trim, accent, skin, skin_shade, hair, eye,
      metal, metal_dark, glove, ink, glow;
  // The base width; inked() multiplies it by its scale argument, so small details get a thinner
  // line than big shapes.
  float line;         // outline width, Body units
  float limb;         // arm radius
  float shoulder;     // torso half-width at the shoulders
  float waist;        // torso half-width at the waist
  bool glowing_eyes;  // step 2 on
  int step;
};

// Applied to the finished points at the end of head(). It scales about the neck joint at the
// origin, so the joint stays put while the head grows away from it; outline widths aren't scaled.
constexpr float kHeadScale = 1.12f;

Color hex(unsigned v) { return Color::rgb(v); }

// Works in a fixed order: the role's dulling, then the step's changes, then the shades derived
// from the results. Deriving main_dark, main_light or second_dark any earlier would leave them in
// the colours the look had before it transformed.
Tones tones_for(const FigureLook& look, int step) {
  Tones t{};
  Color main = hex(look.main), second = hex(look.second), trim = hex(look.trim),
        accent = hex(look.accent), metal = hex(look.metal);
  if (look.role == Role::Enemy) {
    // Dull and a little dark, so the bright player never gets lost among them.
    auto dull = [](Color c) { return darken(desaturate(c, 0.3f), 0.08f); };
    // Metal, skin, hair and eyes keep the look's own colours; just the cloth, trim and accent are
    // dulled.
    main = dull(main), second = dull(second), trim = dull(trim), accent = dull(accent);
  }
  // An aura of 0 means the look has none, and the eye colour stands in for it. A pure black aura
  // therefore can't be expressed.
  const Color glow = hex(look.aura ? look.aura : look.eye);
  Color hair = hex(look.hair);
  if (step > 0) {
    // Each step re-dresses the figure so the step reached reads at a glance:
    // bright trims first, then the cloth takes on the aura's hue, then gold.
    float s = float(step);
    // Grows evenly with the step: 0.06 at step 1, 0.18 at step 3.
    accent = lighten(accent, 0.06f * s);
    // Before the last step the trim is lightened and then pulled toward the glow, by 0.35 + 0.08 *
    // 2 = 0.51 at step 2. The last step drops the look's trim altogether for gold.
    trim = step >= kMaxStep ? pal::kGold : mix(lighten(trim, 0.3f), glow, 0.35f + 0.08f * s);
    // The cloth takes 0.35 of the glow at step 3 and 0.47 at step 4. The white of the last step is
    // mixed in two lines below, on top of this tint, so it pales the glow colour and not the plain
    // cloth.
    if (step >= 3) main = mix(main, glow, 0.35f + 0.12f * (s - 3));
    if (step >= 4) second = mix(darken(second, 0.55f), glow, 0.12f);
    if (step >= kMaxStep) main = mix(main, pal::kWhite, 0.22f);
    if (step >= 3) hair = step >= kMaxStep ? pal::kGoldLight : mix(hair, glow, 0.65f);
  }
  t.main = main;
  t.main_dark = darken(main, 0.3f);
  t.main_light = lighten(main, 0.18f);
  t.second = second;
  t.second_dark = darken(second, 0.25f);
  t.trim = trim;
  t.accent = accent;
  t.skin = hex(look.skin);
  t.skin_shade = darken(t.skin, 0.22f);
  t.hair = hair;
  t.metal = step >= kMaxStep ? pal::kGoldLight : metal;
  t.metal_dark = darken(t.metal, 0.35f);
  // Looks with a face mask wear gloves in a dark shade of their cloth; the others show bare hands.
  t.glove = look.face_mask ? darken(main, 0.45f) : t.skin;
  // Must be set before the eye, which from step 2 on is a lightened copy of this colour.
  t.glow = step >= kMaxStep ? pal::kGold : hex(look.aura ? look.aura : look.eye);
  t.eye = step >= 2 ? lighten(t.glow, 0.55f) : hex(look.eye);
  // Bosses have glowing eyes at step 0 too, so this flag can't be read as a sign of
  // transformation.
  t.glowing_eyes = step >= 2 || look.role == Role::Boss;
  if (look.role == Role::Boss) t.glow = hex(look.eye);
  t.ink = pal::kInk;
  t.line = look.role == Role::Enemy ? 0.07f : (look.role == Role::Boss ? 0.08f : 0.085f);
  t.step = step;
  // There is no default, and Tones starts out zeroed: a Build without a case here would get a limb
  // radius, shoulder and waist of 0, and the parts that are sized from them would collapse.
  switch (look.build) {
    case Build::Slim:
      t.limb = 0.19f, t.shoulder = 0.46f, t.waist = 0.36f;
      break;
    case Build::Normal:
      t.limb = 0.22f, t.shoulder = 0.54f, t.waist = 0.42f;
      break;
    case Build::Heavy:
      t.limb = 0.27f, t.shoulder = 0.68f, t.waist = 0.56f;
      break;
  }
  return t;
}

// A shape with the figure's ink line.
Shape inked(Shape s, const Tones& t, float scale = 1) { return s.line(t.ink, t.line * scale); }

// Glowing eyes get a halo twice the eye's size beneath them and no pupil; plain eyes get a white
// and a coloured pupil set slightly forward. The size argument scales the eye but not the brow,
// which keeps its place and thickness.
void eye(Drawing& d, const Tones& t, Vec2 at, float size = 1) {
  if (t.glowing_eyes) d.add(ellipse(at, Vec2{0.2f, 0.14f} * size, alpha(t.eye, 0.45f)));
  d.add(inked(ellipse(at, Vec2{0.1f, 0.075f} * size, t.glowing_eyes ? t.eye : pal::kEyeWhite), t,
              0.6f));
  if (!t.glowing_eyes) d.add(circle(at + Vec2{0.04f, 0}, 0.045f * size, t.eye));
  // Brow: a hard line reads as a frown at any size.
  d.add(polygon({at + Vec2{-0.14f, 0.09f}, at + Vec2{0.14f, 0.15f}, at + Vec2{0.14f, 0.2f},
                 at + Vec2{-0.14f, 0.13f}},
                t.ink));
}

// Cloth over nose and mouth, following the face's lower curve.
void cloth_mask(Drawing& d, const Tones& t, Vec2 c, float r, Color cloth) {
  // Repeats the centre and radius that face() uses for its circle. The two have to change
  // together, or the cloth no longer follows the chin.
  Vec2 f = c + Vec2{0.05f, -0.02f};
  float fr = r * 0.9f;
  std::vector<Vec2> pts{c + Vec2{-0.12f, -0.04f}};
  for (int i = 0; i <= 8; ++i) {
    // Sweeps from 10 degrees, just above the middle of the face's front, down to -90 at the chin;
    // i = 4 gives -40. The extra 0.02 of radius lets the cloth cover the face's edge.
    float a = (10 - 100 * float(i) / 8) * engine::kDegToRad;
    pts.push_back(f + Vec2{(fr + 0.02f) * std::cos(a), (fr + 0.02f) * std::sin(a)});
  }
  pts.push_back(c + Vec2{-0.12f, -r + 0.06f});
  d.add(inked(polygon(pts, cloth), t, 0.8f));
}

// Has to be added before face(): the ellipse is set back and up from the head's centre, and the
// smaller face circle then covers its front, leaving hair at the back and top.
void hair_back(Drawing& d, const Tones& t, Vec2 c, float r) {
  d.add(inked(ellipse(c + Vec2{-0.08f, 0.08f}, {r, r * 0.95f}, t.hair), t));
}

// The circle is 0.9 of the head radius and sits 0.05 forward. cloth_mask() relies on both values.
void face(Drawing& d, const Tones& t, Vec2 c, float r) {
  d.add(inked(circle(c + Vec2{0.05f, -0.02f}, r * 0.9f, t.skin).up_to(lighten(t.skin, 0.1f)), t));
  d.add(ellipse(c + Vec2{0.44f, -0.08f}, {0.07f, 0.09f}, t.skin_shade));  // nose side
}

// A transformed player ties on a headband in the step's colours: tails
// streaming back, a plate that glows from the third step and a gold crest on the last.
void step_headband(Drawing& d, const FigureLook& look, const Tones& t, Vec2 c, float r) {
  // Steps 1 and 2 use the trim, step 3 on the glow colour, and the last step gold. The tails and
  // the band across a hood are both shaded from this one colour.
  const Color band = t.step >= kMaxStep ? pal::kGold : (t.step >= 3 ? t.glow : t.trim);
  // The tails lengthen with each step: 1.02 at step 1, 1.26 at step 3. The upper tail uses the
  // full length and the lower one 0.85 of it, in a darker shade.
  const float len = 0.9f + 0.12f * float(t.step);
  d.add(inked(polygon({c + Vec2{-0.5f, 0.3f}, c + Vec2{-0.5f - len * 0.5f, 0.36f},
                       c + Vec2{-0.5f - len, 0.16f}, c + Vec2{-0.5f - len * 0.55f, 0.18f},
                       c + Vec2{-0.5f, 0.18f}},
                      darken(band, 0.15f)),
              t, 0.7f));
  d.add(inked(polygon({c + Vec2{-0.5f, 0.24f}, c + Vec2{-0.5f - len * 0.4f, 0.02f},
                       c + Vec2{-0.5f - len * 0.85f, -0.12f}, c + Vec2{-0.5f - len * 0.45f, -0.06f},
                       c + Vec2{-0.5f, 0.14f}},
                      darken(band, 0.3f)),
              t, 0.7f));
  // Just the hood gets a strip across the brow here. Other headgear keeps its own front and
  // receives the tails, the plate and, on the last step, the crest.
  if (look.headgear == Headgear::Hood)
    d.add(inked(polygon({c + Vec2{-0.6f, 0.2f}, c + Vec2{r + 0.06f, 0.22f},
                         c + Vec2{r + 0.04f, 0.38f}, c + Vec2{-0.56f, 0.38f}},
                        band)
                    .up_to(lighten(band, 0.3f)),
                t, 0.7f));
  const Color plate =
      t.step >= kMaxStep ? pal::kGoldLight : (t.step >= 3 ? lighten(t.glow, 0.5f) : t.metal);
  // The halo goes in before the plate, so it shows as a rim around the metal and doesn't wash over
  // it.
  if (t.step >= 3) d.add(circle(c + Vec2{0.36f, 0.3f}, 0.24f, alpha(t.glow, 0.45f)));
  d.add(inked(round_rect(c + Vec2{0.18f, 0.2f}, c + Vec2{0.54f, 0.41f}, 0.05f, plate), t, 0.6f));
  if (t.step >= kMaxStep)
    d.add(inked(polygon({c + Vec2{0.0f, 0.38f}, c + Vec2{0.12f, 0.95f}, c + Vec2{0.26f, 0.4f},
                         c + Vec2{0.36f, 1.12f}, c + Vec2{0.48f, 0.4f}, c + Vec2{0.62f, 0.9f},
                         c + Vec2{0.62f, 0.38f}},
                        pal::kGold)
                    .up_to(pal::kGoldLight),
                t, 0.7f));
}

// Layers the headgear with its hair and face first, then the step's headband, the eye and the
// cloth mask, and finally enlarges the whole drawing. Each headgear case chooses whether a face is
// drawn at all: the hood draws a skin-coloured opening, and the demon and fox masks cover the
// face's place themselves.
SpriteRecipe head(const FigureLook& look, const Tones& t, std::string name) {
  Drawing d;
  // The centre of the head, above the neck joint at the origin. Shapes are placed relative to it,
  // so moving it moves the head as one.
  Vec2 c{0.02f, 0.62f};
  float r = look.build == Build::Heavy ? 0.62f : 0.58f;
  // The usual place of the eye. Hood, helmet and fox mask change it in their cases, because the
  // eye is drawn after the switch.
  Vec2 eye_at = c + Vec2{0.3f, 0.06f};
  Color ivory = Color::rgb(0xf0e8d0);
  switch (look.headgear) {
    case Headgear::Hood:
      d.add(inked(
          ellipse(c + Vec2{-0.02f, 0.02f}, {r + 0.04f, r + 0.04f}, t.main_dark).up_to(t.main), t));
      d.add(inked(round_rect(c + Vec2{0.08f, -0.08f}, c + Vec2{r + 0.02f, 0.2f}, 0.1f, t.skin), t,
                  0.7f));
      // The hood has its own mask shape, fitted to the opening, which is why the shared
      // cloth_mask() call further down leaves hoods out.
      if (look.face_mask)
        d.add(polygon({c + Vec2{0.02f, -0.1f}, c + Vec2{r + 0.06f, -0.1f},
                       c + Vec2{r - 0.04f, -0.36f}, c + Vec2{0.1f, -0.5f}},
                      t.main));
      eye_at = c + Vec2{0.34f, 0.06f};
      break;
    case Headgear::Headband:
    // Headband and crown share the hair, face and fringe; the branch after the fringe adds what
    // sets them apart.
    case Headgear::Crown:
      hair_back(d, t, c, r);
      face(d, t, c, r);
      // Spiky fringe sweeping back.
      d.add(inked(polygon({c + Vec2{-0.6f, 0.1f}, c + Vec2{-0.95f, 0.45f}, c + Vec2{-0.5f, 0.5f},
                           c + Vec2{-0.7f, 0.85f}, c + Vec2{-0.2f, 0.62f}, c + Vec2{-0.1f, 0.9f},
                           c + Vec2{0.2f, 0.56f}, c + Vec2{0.5f, 0.62f}, c + Vec2{0.45f, 0.3f},
                           c + Vec2{0.0f, 0.3f}},
                          t.hair),
                  t));
      if (look.headgear == Headgear::Headband) {
        d.add(inked(polygon({c + Vec2{-0.56f, 0.18f}, c + Vec2{0.5f, 0.26f}, c + Vec2{0.52f, 0.4f},
                             c + Vec2{-0.5f, 0.34f}},
                            t.trim),
                    t, 0.7f));
        d.add(inked(round_rect(c + Vec2{0.2f, 0.22f}, c + Vec2{0.48f, 0.4f}, 0.04f, t.metal), t,
                    0.6f));
      } else {
        // A boss's crown is gold at any step. Another figure's crown follows its trim until the
        // last step.
        Color gold = t.step >= kMaxStep || look.role == Role::Boss ? pal::kGold : t.trim;
        d.add(
            inked(polygon({c + Vec2{-0.5f, 0.36f}, c + Vec2{0.5f, 0.36f}, c + Vec2{0.56f, 0.9f},
                           c + Vec2{0.32f, 0.62f}, c + Vec2{0.16f, 1.0f}, c + Vec2{0.0f, 0.64f},
                           c + Vec2{-0.16f, 1.0f}, c + Vec2{-0.32f, 0.62f}, c + Vec2{-0.56f, 0.9f}},
                          gold)
                      .up_to(lighten(gold, 0.4f)),
                  t));
        d.add(inked(circle(c + Vec2{0.0f, 0.5f}, 0.08f, t.accent), t, 0.5f));
      }
      break;
    case Headgear::StrawHat:
      hair_back(d, t, c, r);
      face(d, t, c, r);
      // Added before the hat, so the cone and its brim overlap the top of the shadow and just the
      // strip below them stays visible.
      d.add(rect(c + Vec2{-0.1f, 0.16f}, c + Vec2{r, 0.36f}, t.skin_shade));  // hat shadow
      d.add(inked(polygon({c + Vec2{-1.05f, 0.3f}, c + Vec2{1.1f, 0.3f}, c + Vec2{0.04f, 0.92f}},
                          darken(t.accent, 0.2f))
                      .up_to(lighten(t.accent, 0.15f)),
                  t));
      d.add(polygon({c + Vec2{-0.55f, 0.3f}, c + Vec2{0.6f, 0.3f}, c + Vec2{0.52f, 0.38f},
                     c + Vec2{-0.5f, 0.38f}},
                    darken(t.accent, 0.4f)));
      break;
    case Headgear::Helmet: {
      face(d, t, c, r);
      Color shell = look.role == Role::Enemy ? t.main_dark : darken(t.main, 0.15f);
      d.add(inked(polygon({c + Vec2{-0.55f, 0.12f}, c + Vec2{-0.95f, -0.3f},
                           c + Vec2{-0.4f, -0.25f}, c + Vec2{-0.2f, 0.1f}},
                          shell),
                  t));  // neck guard
      // With an inner radius of 0 the arc from 0 to 180 degrees becomes a filled half disc, the
      // dome of the helmet. It reaches 0.08 beyond the head's radius to enclose the face.
      d.add(inked(polygon(arc_points(c + Vec2{0, 0.12f}, 0, r + 0.08f, 0, 180, 14), shell)
                      .up_to(lighten(shell, 0.25f)),
                  t));
      d.add(inked(polygon({c + Vec2{-0.2f, 0.12f}, c + Vec2{r + 0.3f, 0.16f},
                           c + Vec2{r + 0.2f, 0.26f}, c + Vec2{-0.2f, 0.24f}},
                          darken(shell, 0.3f)),
                  t, 0.7f));  // brim
      d.add(inked(polygon(arc_points(c + Vec2{0.12f, 0.55f}, 0.34f, 0.46f, 20, 160, 10),
                          look.role == Role::Enemy ? t.trim : pal::kGold),
                  t, 0.6f));  // crest
      // Lower than the usual 0.06, since the brim's underside begins 0.12 above the head's centre.
      eye_at = c + Vec2{0.3f, 0.0f};
      break;
    }
    case Headgear::Horns:
      face(d, t, c, r);
      d.add(inked(polygon({c + Vec2{-0.62f, -0.1f}, c + Vec2{-0.8f, 0.35f}, c + Vec2{-0.45f, 0.7f},
                           c + Vec2{0.1f, 0.65f}, c + Vec2{0.3f, 0.38f}, c + Vec2{-0.1f, 0.32f},
                           c + Vec2{-0.3f, -0.05f}},
                          t.hair),
                  t));
      d.add(inked(
          polygon({c + Vec2{0.0f, 0.5f}, c + Vec2{0.3f, 1.05f}, c + Vec2{0.22f, 0.5f}}, ivory), t,
          0.7f));
      d.add(inked(polygon({c + Vec2{-0.42f, 0.5f}, c + Vec2{-0.5f, 1.1f}, c + Vec2{-0.2f, 0.55f}},
                          darken(ivory, 0.15f)),
                  t, 0.7f));
      d.add(polygon({c + Vec2{0.36f, -0.3f}, c + Vec2{0.44f, -0.3f}, c + Vec2{0.4f, -0.44f}},
                    pal::kWhite));  // fang
      break;
    case Headgear::Topknot:
      d.add(inked(ellipse(c + Vec2{-0.15f, 0.05f}, {r * 0.8f, r * 0.85f}, t.hair), t));
      face(d, t, c, r);
      // A flat cap of hair over the crown. It comes after face(), because the face circle would
      // otherwise hide its lower part.
      d.add(inked(ellipse(c + Vec2{-0.05f, 0.55f}, {0.3f, 0.12f}, t.hair), t, 0.7f));
      d.add(inked(
          polygon({c + Vec2{-0.1f, 0.6f}, c + Vec2{0.35f, 0.85f}, c + Vec2{0.05f, 0.7f}}, t.hair),
          t, 0.7f));
      break;
    case Headgear::DemonMask:
      // The hair is a little larger than usual, so that it still shows around a mask that reaches
      // further than a face.
      hair_back(d, t, c, r + 0.05f);
      d.add(inked(ellipse(c + Vec2{0.08f, -0.02f}, {r * 0.9f, r * 0.95f}, darken(t.accent, 0.15f))
                      .up_to(t.accent),
                  t));
      d.add(inked(
          polygon({c + Vec2{-0.1f, 0.4f}, c + Vec2{-0.05f, 0.95f}, c + Vec2{0.15f, 0.45f}}, ivory),
          t, 0.6f));
      d.add(inked(
          polygon({c + Vec2{0.25f, 0.4f}, c + Vec2{0.48f, 0.9f}, c + Vec2{0.45f, 0.35f}}, ivory), t,
          0.6f));
      d.add(polygon({c + Vec2{0.1f, -0.28f}, c + Vec2{0.62f, -0.24f}, c + Vec2{0.5f, -0.38f},
                     c + Vec2{0.14f, -0.4f}},
                    t.ink));  // grin
      d.add(polygon({c + Vec2{0.3f, -0.28f}, c + Vec2{0.38f, -0.28f}, c + Vec2{0.34f, -0.38f}},
                    pal::kWhite));
      break;
    case Headgear::FoxMask:
      hair_back(d, t, c, r + 0.06f);
      d.add(inked(polygon({c + Vec2{-0.3f, 0.4f}, c + Vec2{-0.2f, 0.98f}, c + Vec2{0.05f, 0.5f}},
                          pal::kWhite),
                  t, 0.7f));
      d.add(inked(polygon({c + Vec2{0.12f, 0.45f}, c + Vec2{0.35f, 1.0f}, c + Vec2{0.42f, 0.35f}},
                          pal::kWhite),
                  t, 0.7f));
      d.add(inked(polygon({c + Vec2{-0.4f, 0.45f}, c + Vec2{0.45f, 0.45f}, c + Vec2{0.95f, -0.2f},
                           c + Vec2{0.3f, -0.5f}, c + Vec2{-0.3f, -0.35f}},
                          pal::kWhite)
                      .up_to(Color::rgb(0xfff4f0)),
                  t));
      d.add(polygon({c + Vec2{0.0f, 0.3f}, c + Vec2{0.5f, 0.2f}, c + Vec2{0.45f, 0.28f}},
                    t.trim));  // markings
      d.add(
          polygon({c + Vec2{0.6f, -0.12f}, c + Vec2{0.9f, -0.2f}, c + Vec2{0.62f, -0.2f}}, t.trim));
      eye_at = c + Vec2{0.3f, 0.08f};
      break;
  }
  // Comes after the headgear, so the plate and tails lie on top of whatever the figure wears, and
  // before the eye, so the plate's halo can't tint it.
  if (look.role == Role::Player && t.step >= 1) step_headband(d, look, t, c, r);
  eye(d, t, eye_at, look.headgear == Headgear::DemonMask ? 1.2f : 1.0f);
  if (look.face_mask && look.headgear != Headgear::Hood) cloth_mask(d, t, c, r, t.main);
  // Heads drawn a size up: faces and headgear are what tells figures apart.
  for (auto& sh : d.shapes())
    for (auto& p : sh.points) p = p * kHeadScale;
  return d.finish(std::move(name));
}

// Stacks the clothing from the jacket outward: lapel and trim, then armour, then the step's
// lights, then the sash and the straps of the back gear. Shoulder and waist widths come from
// Tones, so most of the shapes stretch with the build.
SpriteRecipe body(const FigureLook& look, const Tones& t, std::string name) {
  Drawing d;
  float sw = t.shoulder, ww = t.waist;
  // The waist extends 0.06 further in front than behind, which gives the torso a slight lean
  // toward +x; the jacket shades from dark at the hem to light at the shoulders.
  d.add(inked(polygon({{-ww, -0.6f},
                       {ww + 0.06f, -0.6f},
                       {sw, 1.02f},
                       {sw - 0.14f, 1.32f},
                       {-sw + 0.14f, 1.32f},
                       {-sw, 1.02f}},
                      t.main_dark)
                  .up_to(t.main_light),
              t));
  // The crossed front of the jacket.
  d.add(
      polygon({{-0.05f, 1.32f}, {0.2f, 1.32f}, {ww + 0.02f, 0.2f}, {ww - 0.18f, 0.1f}}, t.second));
  d.add(polygon({{0.2f, 1.32f}, {0.3f, 1.32f}, {ww + 0.06f, 0.3f}, {ww + 0.02f, 0.2f}}, t.trim));
  // The heavy build's chest armour is in cloth colours. On a transformed player the metal
  // breastplate below is added over it and covers most of it.
  if (look.build == Build::Heavy)
    d.add(inked(round_rect({-sw + 0.14f, 0.3f}, {sw - 0.08f, 1.0f}, 0.14f, darken(t.main, 0.35f))
                    .up_to(t.main),
                t, 0.8f));
  if (look.role == Role::Player && t.step >= 2) {  // a breastplate from the second step
    const Color plate = t.step >= kMaxStep ? pal::kGold : t.metal;
    d.add(inked(round_rect({-sw + 0.12f, 0.5f}, {sw - 0.06f, 1.12f}, 0.16f, darken(plate, 0.3f))
                    .up_to(lighten(plate, 0.2f)),
                t, 0.8f));
  }
  // The seams run from y = -0.55 to 0.45. The sash is added later and crosses them between -0.4
  // and -0.12, so they look as if they pass beneath it.
  if (look.role == Role::Player && t.step >= 4)  // glowing seams down the jacket
    for (float x : {-ww * 0.55f, ww * 0.45f})
      d.add(rect({x - 0.035f, -0.55f}, {x + 0.035f, 0.45f}, alpha(lighten(t.glow, 0.4f), 0.9f)));
  if (t.step >= 3) {
    d.add(circle({0.12f, 0.66f}, 0.24f, alpha(t.glow, 0.4f)));
    d.add(inked(polygon(star_points({0.12f, 0.66f}, 4, 0.2f, 0.08f), lighten(t.glow, 0.5f)), t,
                0.5f));
  }
  // Sash with its knot at the front.
  d.add(inked(rect({-ww - 0.03f, -0.4f}, {ww + 0.1f, -0.12f}, t.trim), t, 0.8f));
  d.add(inked(polygon({{ww - 0.02f, -0.26f}, {ww + 0.22f, -0.62f}, {ww + 0.06f, -0.66f}}, t.trim),
              t, 0.7f));
  d.add(inked(circle({ww + 0.02f, -0.26f}, 0.1f, t.trim), t, 0.7f));
  // The scarf is split over two sprites: this collar belongs to the torso, while the streaming
  // tails are drawn by back().
  if (look.back == BackGear::Scarf)  // the scarf wraps the neck in front of the jacket
    d.add(inked(round_rect({-0.32f, 1.1f}, {0.36f, 1.42f}, 0.14f, t.accent), t));
  if (look.back == BackGear::Quiver)  // strap across the chest
    d.add(polygon({{-sw + 0.05f, 0.9f}, {-sw + 0.05f, 1.1f}, {ww + 0.05f, 0.0f}, {ww, -0.15f}},
                  darken(t.trim, 0.3f)));
  return d.finish(std::move(name));
}

// Hangs straight down from the shoulder at the origin: upper arm to -0.72, forearm to -1.2, hand
// at -1.35. The segments overlap slightly so that no gap shows at the elbow. Rest angle and pose
// come from the part object, not from the drawing.
SpriteRecipe arm(const FigureLook& look, const Tones& t, bool far_side, std::string name) {
  Drawing d;
  float r = t.limb, shade = far_side ? 0.22f : 0;
  // Fill colours go through this helper, so the far arm comes out 0.22 darker and recedes behind
  // the body. A new shape that skips it would stand out on the far side; the ink line stays the
  // same on both.
  auto c = [&](Color x) { return darken(x, shade); };
  d.add(inked(polygon(limb_points({0, 0.04f}, {0, -0.72f}, r + 0.04f, r), c(t.main)), t));
  d.add(inked(polygon(limb_points({0, -0.7f}, {0, -1.2f}, r, r * 0.85f), c(t.second)), t));
  for (float y : {-0.92f, -1.08f}) d.add(rect({-r * 0.9f, y}, {r * 0.9f, y + 0.07f}, c(t.trim)));
  if (look.role == Role::Player && t.step >= 1)  // a bracer in the step's colour
    d.add(inked(round_rect({-r * 1.02f, -1.16f}, {r * 1.02f, -0.86f}, 0.05f, c(t.trim))
                    .up_to(c(lighten(t.trim, 0.35f))),
                t, 0.6f));
  d.add(inked(circle({0.02f, -1.35f}, r * 0.95f, c(t.glove)), t));
  // Three separate reasons for a shoulder pad: the heavy build, the boss role, or a second step
  // reached.
  bool armoured = look.build == Build::Heavy || look.role == Role::Boss || t.step >= 2;
  if (armoured) {
    float pr = r + (look.role == Role::Boss ? 0.16f : 0.1f);
    // From 175 to 365 degrees the arc passes through 270, straight down, so the pad drapes over
    // the top of the arm. Its radius exceeds the arm's by 0.1, or by 0.16 for a boss.
    d.add(inked(polygon(arc_points({0, -0.05f}, 0, pr, 175, 365, 10), c(t.trim))
                    .up_to(c(lighten(t.trim, 0.3f))),
                t));
  }
  return d.finish(std::move(name));
}

// Built like arm(), from the hip at the origin downward. The sole lies at y = -2.15, so a change
// of length here moves the feet off the ground line unless the rig's hip moves as well.
SpriteRecipe leg(const FigureLook& look, const Tones& t, bool far_side, std::string name) {
  Drawing d;
  // Legs are a quarter thicker than arms: the normal build's 0.22 becomes 0.275.
  float r = t.limb * 1.25f, shade = far_side ? 0.22f : 0;
  auto c = [&](Color x) { return darken(x, shade); };
  d.add(inked(polygon(limb_points({0, 0.05f}, {0.05f, -1.05f}, r + 0.05f, r), c(t.second)), t));
  d.add(inked(polygon(limb_points({0.05f, -1.05f}, {0.0f, -1.86f}, r, r * 0.78f), c(t.second_dark)),
              t));
  d.add(inked(round_rect({-r * 0.82f, -1.82f}, {r * 0.86f, -1.32f}, 0.06f, c(t.trim)), t, 0.6f));
  if (look.role == Role::Player && t.step >= 4)  // greaves over the shins
    d.add(inked(round_rect({-r * 0.9f, -1.8f}, {r * 0.95f, -1.12f}, 0.1f, c(darken(t.metal, 0.2f)))
                    .up_to(c(lighten(t.metal, 0.25f))),
                t, 0.7f));
  // The toe reaches 0.44 forward against 0.2 at the heel, so the boot points the way the figure
  // faces. Its size is fixed and doesn't follow the build.
  d.add(inked(
      polygon(
          {{-0.18f, -1.86f}, {0.12f, -1.86f}, {0.42f, -2.02f}, {0.44f, -2.15f}, {-0.2f, -2.15f}},
          c(look.role == Role::Boss ? darken(t.trim, 0.3f) : pal::kInkSoft)),
      t));
  return d.finish(std::move(name));
}

// A curved blade: thick at `to_deg` where it meets the haft, a point at `from_deg`.
std::vector<Vec2> crescent(Vec2 c, float r, float thickness, float from_deg, float to_deg) {
  std::vector<Vec2> pts;
  const int n = 12;
  // The outer edge, at a constant radius from the point to the haft.
  for (int i = 0; i <= n; ++i) {
    float a = (from_deg + (to_deg - from_deg) * float(i) / n) * engine::kDegToRad;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  // The inner edge, walked back toward the point. It stops at 1, because at 0 the thickness is nil
  // and the point would repeat the first one of the outer edge.
  for (int i = n; i >= 1; --i) {
    float f = float(i) / n;
    float a = (from_deg + (to_deg - from_deg) * f) * engine::kDegToRad;
    // The blade thins evenly toward its point: with r = 1.05 and thickness 0.2 the inner radius is
    // 0.85 at the haft, 0.95 halfway and nearly 1.05 at the end.
    float ri = r - thickness * f;
    pts.push_back({c.x + ri * std::cos(a), c.y + ri * std::sin(a)});
  }
  return pts;
}

void blade(Drawing& d, const Tones& t, float base, float length, float width, float curve) {
  Vec2 tip{curve, base + length};
  d.add(inked(polygon({{-width / 2, base},
                       {width / 2, base},
                       {width / 2 + curve * 0.7f, base + length * 0.85f},
                       tip,
                       {-width / 2 + curve * 0.8f, base + length * 0.8f}},
                      t.metal_dark)
                  .up_to(lighten(t.metal, 0.3f)),
              t));
  // Kept 0.02 inside the front edge, so the highlight stays clear of most of the ink line.
  d.add(polygon({{width * 0.1f, base + 0.05f},
                 {width / 2 - 0.02f, base + 0.05f},
                 {width / 2 + curve * 0.7f - 0.02f, base + length * 0.83f}},
                alpha(pal::kWhite, 0.55f)));  // edge shine
}

// The hand holds at y = 0: the grip runs from -length up to 0.1, where a blade or head begins. A
// guard of 0 leaves the crosspiece out, as the club, kunai and sickle need.
void hilt(Drawing& d, const Tones& t, float length, float guard) {
  d.add(inked(round_rect({-0.07f, -length}, {0.07f, 0.1f}, 0.04f, darken(t.trim, 0.4f)), t, 0.7f));
  // Wraps repeat every 0.14. A length of 0.34 gives them at -0.26, -0.12 and 0.02; stopping below
  // 0.05 keeps the last one, 0.05 tall, within the grip.
  for (float y = -length + 0.08f; y < 0.05f; y += 0.14f)
    d.add(rect({-0.07f, y}, {0.07f, y + 0.05f}, lighten(t.trim, 0.2f)));
  if (guard > 0)
    d.add(inked(ellipse({0, 0.13f}, {guard, 0.05f}, t.step >= kMaxStep ? pal::kGold : t.metal_dark),
                t, 0.7f));
}

// Draws a straight pole on the y axis. Besides the long weapons, the banner in back() uses it.
void shaft(Drawing& d, const Tones& t, float from, float to, float radius) {
  d.add(inked(polygon(limb_points({0, from}, {0, to}, radius, radius, 3), palette::kWood)
                  .up_to(lighten(palette::kWood, 0.2f)),
              t, 0.8f));
}

// Weapons are drawn upright with the hand's grip at the origin and the striking end toward +y, the
// bow and the fan being built around the hand. The held angle comes from the part's rest rotation,
// so it shouldn't be drawn in here.
SpriteRecipe weapon(const FigureLook& look, const Tones& t, std::string name) {
  Drawing d;
  Color head = t.metal;
  switch (look.weapon) {
    case Weapon::ShortBlade:
      hilt(d, t, 0.34f, 0.17f);
      blade(d, t, 0.17f, 1.35f, 0.15f, 0.0f);
      break;
    case Weapon::Katana:
      hilt(d, t, 0.5f, 0.16f);
      blade(d, t, 0.17f, 2.0f, 0.13f, 0.14f);
      break;
    case Weapon::GreatBlade:
      hilt(d, t, 0.6f, 0.36f);
      blade(d, t, 0.2f, 2.7f, 0.44f, 0.0f);
      d.add(rect({-0.04f, 0.35f}, {0.04f, 2.2f}, alpha(t.metal_dark, 0.8f)));  // fuller
      break;
    case Weapon::Club:
      hilt(d, t, 0.4f, 0);
      d.add(inked(polygon(limb_points({0, 0.05f}, {0, 1.95f}, 0.1f, 0.28f, 4), darken(head, 0.2f))
                      .up_to(lighten(head, 0.1f)),
                  t));
      for (float y : {0.9f, 1.3f, 1.7f})
        for (float x : {-0.12f, 0.1f}) d.add(inked(circle({x, y}, 0.06f, t.metal_dark), t, 0.4f));
      break;
    // Both polearms share the shaft and the ring. Their heads start at y = 2.0, exactly where the
    // shaft ends, so the two values must move together.
    case Weapon::Spear:
    case Weapon::Naginata:
      shaft(d, t, -1.3f, 2.0f, 0.055f);
      d.add(inked(ellipse({0, 1.95f}, {0.11f, 0.08f}, t.accent), t, 0.6f));  // tassel ring
      if (look.weapon == Weapon::Spear)
        d.add(inked(polygon({{0, 2.0f}, {0.14f, 2.25f}, {0, 2.75f}, {-0.14f, 2.25f}}, head)
                        .up_to(lighten(head, 0.35f)),
                    t));
      else
        d.add(inked(
            polygon({{-0.06f, 2.0f}, {0.1f, 2.0f}, {0.18f, 2.4f}, {0.06f, 2.95f}, {-0.06f, 2.5f}},
                    head)
                .up_to(lighten(head, 0.35f)),
            t));
      break;
    case Weapon::Bow: {
      // Light lacquered wood, tall and thick enough to read as a bow at a glance.
      Color wood = lighten(mix(palette::kWood, t.accent, 0.3f), 0.15f);
      // The bow is an arc of a circle centred 1.2 behind the hand with radius 1.3, so its middle
      // passes 0.1 in front of the grip.
      float cx = -1.2f, ends = 58, r = 1.3f;
      // The string joins the arc's two ends: -1.2 + 1.3 * cos 58 gives x of about -0.51, and 1.3 *
      // sin 58 a half length of about 1.10. Computing them from the arc keeps the string attached
      // when the bow's size changes.
      float ex = cx + r * std::cos(ends * engine::kDegToRad),
            ey = r * std::sin(ends * engine::kDegToRad);
      d.add(rect({ex - 0.02f, -ey}, {ex + 0.02f, ey}, pal::kEyeWhite));  // string
      d.add(inked(polygon(arc_points({cx, 0}, r - 0.08f, r + 0.1f, -ends, ends, 18), wood)
                      .up_to(lighten(wood, 0.2f)),
                  t, 0.8f));
      d.add(inked(round_rect({-0.02f, -0.18f}, {0.16f, 0.18f}, 0.05f, t.trim), t, 0.6f));
      break;
    }
    case Weapon::Kunai:
      // A ring made of its line alone: the fill has an alpha of 0, so the background shows through
      // the middle.
      d.add(circle({0, -0.36f}, 0.09f, alpha(t.metal_dark, 0)).line(t.metal_dark, 0.05f));
      hilt(d, t, 0.26f, 0);
      d.add(inked(
          polygon({{-0.05f, 0.1f}, {0.05f, 0.1f}, {0.14f, 0.42f}, {0, 0.85f}, {-0.14f, 0.42f}},
                  t.metal_dark)
              .up_to(lighten(t.metal, 0.3f)),
          t));
      break;
    case Weapon::Axe:
      shaft(d, t, -0.5f, 2.1f, 0.065f);
      d.add(inked(
          polygon({{0.04f, 1.45f}, {0.55f, 1.3f}, {0.78f, 1.75f}, {0.58f, 2.25f}, {0.04f, 2.05f}},
                  darken(head, 0.2f))
              .up_to(lighten(head, 0.3f)),
          t));
      d.add(
          inked(polygon({{-0.04f, 1.6f}, {-0.3f, 1.75f}, {-0.04f, 1.95f}}, t.metal_dark), t, 0.6f));
      break;
    case Weapon::Hammer:
      shaft(d, t, -0.5f, 2.0f, 0.065f);
      d.add(inked(round_rect({-0.42f, 1.8f}, {0.48f, 2.45f}, 0.08f, darken(head, 0.25f))
                      .up_to(lighten(head, 0.2f)),
                  t));
      for (float x : {-0.26f, 0.3f}) d.add(rect({x - 0.05f, 1.8f}, {x + 0.05f, 2.45f}, t.trim));
      break;
    case Weapon::Scythe:
      shaft(d, t, -0.9f, 2.5f, 0.06f);
      // At 92 degrees the thick end lies at about 1.45 + 1.05 = 2.5, the top of the shaft, and the
      // point swings down to 4 degrees, out in front.
      d.add(inked(
          polygon(crescent({0, 1.45f}, 1.05f, 0.2f, 4, 92), head).up_to(lighten(head, 0.3f)), t));
      break;
    case Weapon::Sickle:
      hilt(d, t, 0.4f, 0);
      d.add(inked(round_rect({-0.06f, 0.1f}, {0.06f, 0.7f}, 0.03f, palette::kWood), t, 0.7f));
      // Joins its handle the same way as the scythe: 0.22 + 0.5 = 0.72, just at the handle's top
      // of 0.7.
      d.add(inked(
          polygon(crescent({0, 0.22f}, 0.5f, 0.12f, 0, 95), head).up_to(lighten(head, 0.3f)), t));
      break;
    case Weapon::Claws:
      d.add(inked(round_rect({-0.18f, -0.12f}, {0.18f, 0.14f}, 0.05f, t.metal_dark), t, 0.7f));
      for (float x : {-0.12f, 0.0f, 0.12f})
        d.add(inked(polygon({{x - 0.04f, 0.12f}, {x + 0.04f, 0.12f}, {x + 0.08f, 0.95f}}, head)
                        .up_to(lighten(head, 0.4f)),
                    t, 0.6f));
      break;
    case Weapon::Fan:
      d.add(inked(polygon(arc_points({0, 0}, 0.2f, 1.1f, 20, 160, 14), t.accent)
                      .up_to(lighten(t.accent, 0.3f)),
                  t));
      // Places ribs at 30, 56, 82, 108 and 134 degrees. The next would be 160, the very edge of
      // the leaf, and the strict comparison leaves it out.
      for (float a = 30; a < 160; a += 26) {
        float ra = a * engine::kDegToRad;
        Vec2 dir{std::cos(ra), std::sin(ra)};
        d.add(polygon(limb_points(dir * 0.22f, dir * 1.06f, 0.02f, 0.02f, 2), t.trim));
      }
      d.add(inked(circle({0, 0}, 0.09f, t.metal), t, 0.6f));
      break;
    case Weapon::Staff:
      shaft(d, t, -1.5f, 1.9f, 0.065f);
      for (float y : {-1.5f, 1.9f}) d.add(inked(circle({0, y}, 0.1f, t.metal), t, 0.6f));
      break;
  }
  // Runs after the switch, so it reaches the outlines of whichever weapon was drawn. Shapes with a
  // fully transparent outline, such as a blade's shine, are passed over and gain no edge.
  if (t.step >= 4)  // the weapon's edges burn with the aura
    for (auto& s : d.shapes())
      if (s.outline.a > 0) s.outline = lighten(t.glow, 0.3f), s.outline_width *= 1.4f;
  return d.finish(std::move(name));
}

// Gear is drawn from its joint and trails toward -x, behind a figure that faces +x. Body() adds
// the matching collar for a scarf and the chest strap for a quiver, so a change to those belongs
// in both places.
SpriteRecipe back(const FigureLook& look, const Tones& t, std::string name) {
  Drawing d;
  switch (look.back) {
    case BackGear::Scarf: {
      // The tails stream further with each step: 1.5 at step 0, 1.86 at step 3. The points along
      // them are fractions of this length, so the shape stretches without breaking.
      float len = 1.5f + 0.12f * float(t.step);
      d.add(inked(polygon({{0.1f, 0.12f},
                           {-len * 0.35f, 0.0f},
                           {-len * 0.7f, 0.14f},
                           {-len, -0.1f},
                           {-len * 0.7f, -0.08f},
                           {-len * 0.35f, -0.2f},
                           {0.1f, -0.12f}},
                          darken(t.accent, 0.1f)),
                  t));
      d.add(inked(polygon({{0.05f, -0.05f},
                           {-len * 0.3f, -0.32f},
                           {-len * 0.62f, -0.22f},
                           {-len * 0.8f, -0.48f},
                           {-len * 0.55f, -0.4f},
                           {-len * 0.28f, -0.5f},
                           {0.05f, -0.25f}},
                          darken(t.accent, 0.3f)),
                  t));
      break;
    }
    case BackGear::Ribbons:
      // Two copies of one ribbon, the second 0.2 lower and darker so that the pair can be told
      // apart.
      for (float dy : {0.0f, -0.2f})
        d.add(inked(polygon({{-0.3f, 1.0f + dy},
                             {-0.7f, 0.95f + dy},
                             {-1.15f, 1.02f + dy},
                             {-1.3f, 0.82f + dy},
                             {-0.9f, 0.84f + dy},
                             {-0.62f, 0.78f + dy},
                             {-0.3f, 0.88f + dy}},
                            darken(t.trim, dy < 0 ? 0.2f : 0.0f)),
                    t, 0.8f));
      break;
    case BackGear::Cape:
      d.add(inked(polygon({{0.25f, 0.1f},
                           {-0.45f, 0.1f},
                           {-0.95f, -1.6f},
                           {-1.15f, -2.6f},
                           {-0.7f, -2.45f},
                           {-0.35f, -2.65f},
                           {0.0f, -2.4f},
                           {0.3f, -2.5f}},
                          darken(t.accent, 0.35f))
                      .up_to(t.accent),
                  t));
      break;
    case BackGear::Quiver: {
      // The tube is shaped first but added last, so it covers the lower ends of the arrows. The
      // shafts begin at 0.2, inside the tube, and rise past its mouth at 0.35. Tube, shafts and
      // fletching take the same 28 degree turn about the joint, which keeps them lined up.
      auto tube = rotated(limb_points({0, -1.3f}, {0, 0.35f}, 0.17f, 0.19f, 3), {0, 0}, 28);
      for (float dx : {-0.1f, 0.0f, 0.1f}) {
        auto shaft_pts =
            rotated(limb_points({dx, 0.2f}, {dx, 0.85f}, 0.025f, 0.025f, 2), {0, 0}, 28);
        d.add(polygon(shaft_pts, palette::kWood));
        auto fletch = rotated(
            {{dx - 0.07f, 0.65f}, {dx + 0.07f, 0.65f}, {dx + 0.05f, 0.95f}, {dx - 0.05f, 0.95f}},
            {0, 0}, 28);
        d.add(inked(polygon(fletch, pal::kEyeWhite), t, 0.5f));
      }
      d.add(inked(polygon(tube, darken(t.trim, 0.3f)).up_to(t.trim), t));
      break;
    }
    case BackGear::Bundle:
      d.add(inked(ellipse({-0.15f, -0.55f}, {0.36f, 0.48f}, darken(t.accent, 0.2f)).up_to(t.accent),
                  t));
      d.add(rect({-0.5f, -0.6f}, {0.2f, -0.5f}, darken(t.trim, 0.3f)));
      break;
    case BackGear::Banner: {
      // The pole reaches 2.5, just above the cloth's upper edge at 2.45, and the cloth hangs on
      // its rear side.
      shaft(d, t, -1.4f, 2.5f, 0.045f);
      d.add(inked(rect({-0.95f, 1.0f}, {-0.05f, 2.45f}, t.accent).up_to(lighten(t.accent, 0.15f)),
                  t));
      d.add(inked(circle({-0.5f, 1.75f}, 0.24f, t.trim), t, 0.6f));
      break;
    }
  }
  return d.finish(std::move(name));
}

// Meant for step 3 and up, which is where parts_at starts to include the Aura. Layers two soft
// ellipses, the flames from step 4, and a pool of light at the feet, in the glow colour or a
// lightened form of it.
SpriteRecipe aura(const Tones& t, std::string name) {
  Drawing d;
  float power = float(t.step - 2);  // 1..3
  Color g = t.glow;
  // Grows with the step: wider, taller and brighter each time.
  d.add(ellipse({0, -0.1f}, {1.4f + 0.3f * power, 2.6f + 0.3f * power},
                alpha(g, 0.1f + 0.04f * power))
            .up_to(alpha(g, 0.02f)));
  // A smaller, stronger ellipse inside the first, so the light gathers toward the figure. At step
  // 3 it measures 1.32 by 2.52 at alpha 0.21, inside 1.7 by 2.9 at 0.14.
  d.add(ellipse({0, -0.2f}, {1.1f + 0.22f * power, 2.3f + 0.22f * power},
                alpha(g, 0.16f + 0.05f * power))
            .up_to(alpha(g, 0.04f)));
  if (t.step >= 4) {
    // Flame tongues licking up around the figure.
    std::vector<Vec2> flame;
    int tips = 7;
    // Fifteen points from the left side over the top to the right. Even ones lie at full radius as
    // tips and odd ones at 0.78 as the dips between, so an even end index makes both sides finish
    // on a tip.
    for (int i = 0; i <= tips * 2; ++i) {
      float a = engine::kPi * float(i) / float(tips * 2);
      float r = i % 2 == 0 ? 1.0f : 0.78f;
      // The flames first appear at power 2, so their growth counts from there: 1.5 by 3.2 at step
      // 4, then 1.75 by 3.55 at step 5.
      const float w = 1.5f + 0.25f * (power - 2), h = 3.2f + 0.35f * (power - 2);
      flame.push_back({-w * std::cos(a) * r, -0.6f + h * std::sin(a) * r});
    }
    d.add(polygon(flame, alpha(g, 0.28f)).up_to(alpha(lighten(g, 0.4f), 0.06f)));
  }
  // Centred at -2.45, close to the feet at -2.5, and flat, so it reads as light on the ground.
  d.add(ellipse({0, -2.45f}, {1.1f + 0.25f * power, 0.22f},
                alpha(lighten(g, 0.3f), 0.35f)));  // ground glow
  return d.finish(std::move(name));
}

}  // namespace

// Returns one recipe per part in the order parts_at gives. The step isn't clamped here, so the
// caller keeps it within the look's range, as figure_set_recipes does with max_step.
std::vector<SpriteRecipe> figure_recipes(const FigureLook& look, int step) {
  Tones t = tones_for(look, step);
  std::vector<SpriteRecipe> out;
  for (Part p : parts_at(look, step)) {
    // The name carries the step's suffix, so the sets of several steps can be registered side by
    // side.
    std::string n = part_sprite(look.name, p, step);
    // A Part without a case here would be skipped silently and its sprite would never be made by
    // this function.
    switch (p) {
      case Part::Body:
        out.push_back(body(look, t, n));
        break;
      case Part::Head:
        out.push_back(head(look, t, n));
        break;
      case Part::Arm_L:
        // The true marks the far side: the left limbs are drawn in darker colours than their right
        // counterparts.
        out.push_back(arm(look, t, true, n));
        break;
      case Part::Arm_R:
        out.push_back(arm(look, t, false, n));
        break;
      case Part::Leg_L:
        out.push_back(leg(look, t, true, n));
        break;
      case Part::Leg_R:
        out.push_back(leg(look, t, false, n));
        break;
      case Part::Weapon:
        out.push_back(weapon(look, t, n));
        break;
      case Part::Back:
        out.push_back(back(look, t, n));
        break;
      case Part::Aura:
        out.push_back(aura(t, n));
        break;
    }
  }
  return out;
}

}  // namespace content::art
