/*
 * Records a frame's renderer calls as plain values, then compares them or replays them. Each
 * recording method appends one Op holding only what its kind needs and leaves the other fields at
 * their defaults, so two Ops of a kind compare equal exactly when their arguments do. A caller can
 * find the prefix two lists share, keep it with assign_prefix(), and replay just the rest; since
 * run() starts with whatever clip the renderer has, clip_after() must come first in that case.
 * Textures are held by pointer and not owned, so they must outlive any replay.
 */
#include "device/sdl/draw_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace device {

namespace {
// Bit for bit on purpose: the same bits draw the same picture (SDL's plain
// structs of ints and floats have no padding).
template <class T>
bool same(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;  // NOLINT(bugprone-suspicious-memory-comparison)
}
}  // namespace

// Textures match by address alone: new pixels in the same texture go unnoticed here. Angle and
// amount compare as numbers, the rectangles and colours by their bits, so 0.0 and -0.0 in a
// rectangle count as different.
bool DrawList::Op::operator==(const Op& o) const {
  return kind == o.kind && blend == o.blend && flip == o.flip && has_src == o.has_src &&
         texture == o.texture && angle == o.angle && amount == o.amount && same(color, o.color) &&
         same(rect, o.rect) && same(dst, o.dst) && same(pivot, o.pivot);
}

void DrawList::clear_to(SDL_Color color) {
  Op op;
  op.kind = Op::Kind::Clear;
  op.color = color;
  ops_.push_back(op);
}

void DrawList::clip(const SDL_Rect* rect) {
  Op op;
  op.kind = rect ? Op::Kind::Clip : Op::Kind::NoClip;
  if (rect) op.rect = *rect;
  ops_.push_back(op);
}

void DrawList::fill_opaque(const SDL_Rect& rect, SDL_Color color) {
  Op op;
  op.kind = Op::Kind::FillOpaque;
  op.rect = rect;
  op.color = color;
  ops_.push_back(op);
}

void DrawList::fill_blended(const SDL_FRect& rect, SDL_Color color) {
  Op op;
  op.kind = Op::Kind::FillBlended;
  op.dst = rect;
  op.color = color;
  ops_.push_back(op);
}

void DrawList::copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, SDL_Color mod,
                    SDL_BlendMode blend) {
  Op op;
  op.kind = Op::Kind::Copy;
  op.texture = texture;
  // Recorded separately because a null source means the whole texture, which an all-zero rect
  // could not tell apart from a real, empty source.
  op.has_src = src != nullptr;
  if (src) op.rect = *src;
  op.dst = dst;
  op.color = mod;
  op.blend = blend;
  ops_.push_back(op);
}

void DrawList::copy_turned(SDL_Texture* texture, const SDL_FRect& dst, SDL_Color mod,
                           SDL_BlendMode blend, float angle, SDL_FPoint pivot,
                           SDL_RendererFlip flip) {
  Op op;
  op.kind = Op::Kind::Turned;
  op.texture = texture;
  op.dst = dst;
  op.color = mod;
  op.blend = blend;
  op.angle = angle;
  op.pivot = pivot;
  op.flip = flip;
  ops_.push_back(op);
}

void DrawList::copy_plain(SDL_Texture* texture, const SDL_FRect& dst) {
  Op op;
  op.kind = Op::Kind::Plain;
  op.texture = texture;
  op.dst = dst;
  ops_.push_back(op);
}

void DrawList::radial(const SDL_FRect& dst, float amount, SDL_Texture* texture, SDL_Color color) {
  Op op;
  op.kind = Op::Kind::Radial;
  op.dst = dst;
  op.amount = amount;
  op.texture = texture;
  op.color = color;
  ops_.push_back(op);
}

// Stops at the first difference, and later matches do not count: lists of 5 and 8 calls that first
// differ at index 3 share 3.
size_t DrawList::common_prefix(const DrawList& other) const {
  const size_t n = std::min(ops_.size(), other.ops_.size());
  size_t i = 0;
  while (i < n && ops_[i] == other.ops_[i]) ++i;
  return i;
}

bool DrawList::copies_in(size_t n) const {
  for (size_t i = 0; i < n && i < ops_.size(); ++i) {
    const Op::Kind k = ops_[i].kind;
    if (k == Op::Kind::Copy || k == Op::Kind::Turned || k == Op::Kind::Plain) return true;
  }
  return false;
}

void DrawList::assign_prefix(const DrawList& other, size_t n) {
  n = std::min(n, other.ops_.size());
  ops_.assign(other.ops_.begin(), other.ops_.begin() + ptrdiff_t(n));
}

// Works out the clip without drawing, by following the same rules as run(): the last Clip wins,
// and NoClip or Clear cancels it. With n of 0 the clip is switched off.
void DrawList::clip_after(SDL_Renderer* r, size_t n) const {
  const SDL_Rect* clip = nullptr;
  for (size_t i = 0; i < n && i < ops_.size(); ++i) {
    const Op& op = ops_[i];
    if (op.kind == Op::Kind::Clip) clip = &op.rect;
    if (op.kind == Op::Kind::NoClip || op.kind == Op::Kind::Clear) clip = nullptr;
  }
  SDL_RenderSetClipRect(r, clip);
}

void DrawList::run(SDL_Renderer* r, size_t from, size_t to) const {
  auto mods = [](const Op& op) {
    SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
    SDL_SetTextureAlphaMod(op.texture, op.color.a);
    SDL_SetTextureBlendMode(op.texture, op.blend);
  };
  // Only the end is clamped; a start at or past it replays nothing.
  to = std::min(to, ops_.size());
  for (size_t i = from; i < to; ++i) {
    const Op& op = ops_[i];
    switch (op.kind) {
      case Op::Kind::Clear:
        // Clear also ends any clip for the calls after it, which clip_after() relies on.
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, op.color.r, op.color.g, op.color.b, op.color.a);
        SDL_RenderClear(r);
        break;
      case Op::Kind::Clip:
        SDL_RenderSetClipRect(r, &op.rect);
        break;
      case Op::Kind::NoClip:
        SDL_RenderSetClipRect(r, nullptr);
        break;
      case Op::Kind::FillOpaque:
        // The draw blend mode stays set on the renderer between calls, so both kinds of fill set
        // their own.
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, op.color.r, op.color.g, op.color.b, op.color.a);
        SDL_RenderFillRect(r, &op.rect);
        break;
      case Op::Kind::FillBlended:
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, op.color.r, op.color.g, op.color.b, op.color.a);
        SDL_RenderFillRectF(r, &op.dst);
        break;
      case Op::Kind::Copy:
        mods(op);
        SDL_RenderCopyF(r, op.texture, op.has_src ? &op.rect : nullptr, &op.dst);
        break;
      case Op::Kind::Turned:
        mods(op);
        SDL_RenderCopyExF(r, op.texture, nullptr, &op.dst, double(op.angle), &op.pivot, op.flip);
        break;
      case Op::Kind::Plain:
        // No mods() here: the texture keeps the colour, alpha and blend mode it already has, since
        // this Op recorded none.
        SDL_RenderCopyF(r, op.texture, nullptr, &op.dst);
        break;
      case Op::Kind::Radial:
        run_radial(r, op);
        break;
    }
  }
}

void DrawList::run_radial(SDL_Renderer* renderer, const Op& op) {
  if (op.texture) {
    // Mods left by an earlier copy would stay on the texture; they go back to neutral because the
    // tint travels in the vertex colours.
    SDL_SetTextureColorMod(op.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(op.texture, 255);
    SDL_SetTextureBlendMode(op.texture, SDL_BLENDMODE_BLEND);
  }
  const SDL_FRect& r = op.dst;
  // Between consecutive angles (the rectangle's corners included) the swept
  // edge is one straight side.
  const float cx = r.x + r.w / 2, cy = r.y + r.h / 2, hw = r.w / 2, hh = r.h / 2;
  constexpr float kTau = 6.28318530718f;
  const float sweep = op.amount * kTau;
  // Angle from twelve o'clock to the top right corner, hence half width before half height; a
  // square gives an eighth of a turn. The other corners mirror it.
  const float corner = std::atan2(hw, hh);
  // At most: twelve o'clock, four corners, the sweep's end.
  std::array<float, 6> angles{};
  int n_angles = 0;
  angles[n_angles++] = 0;
  for (float a : {corner, kTau / 2 - corner, kTau / 2 + corner, kTau - corner})
    if (a < sweep) angles[n_angles++] = a;
  angles[n_angles++] = sweep;

  auto vertex = [&](float x, float y) {
    SDL_Vertex v;
    v.position = {x, y};
    v.color = op.color;
    v.tex_coord = {(x - r.x) / r.w, (y - r.y) / r.h};
    return v;
  };
  std::array<SDL_Vertex, 7> verts{};
  int n_verts = 0;
  verts[n_verts++] = vertex(cx, cy);
  for (int k = 0; k < n_angles; ++k) {
    const float a = angles[k];
    float dx = std::sin(a), dy = -std::cos(a);
    // Distance along the ray to the nearer side of the rectangle. A ray parallel to a side never
    // meets it, so a huge distance stands in and the other side wins: in a 100 by 50 rectangle,
    // angle 0 gives 25, the middle of the top edge.
    float t = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e9f,
                       std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e9f);
    verts[n_verts++] = vertex(cx + dx * t, cy + dy * t);
  }
  std::array<int, 15> indices{};
  int n_indices = 0;
  // A fan around the centre, vertex 0. A full turn has 6 edge points, so 5 triangles and 15
  // indices, which fills both arrays; a zero amount leaves one triangle without area.
  for (int i = 1; i + 1 < n_verts; ++i) {
    indices[n_indices++] = 0;
    indices[n_indices++] = i;
    indices[n_indices++] = i + 1;
  }
  SDL_RenderGeometry(renderer, op.texture, verts.data(), n_verts, indices.data(), n_indices);
}

}  // namespace device
