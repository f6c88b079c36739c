#include "device/sdl/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>

namespace device {

using engine::SpriteShape;
using engine::Vec2;

namespace {

constexpr int kSubsamples = 4;  // per axis: 16 samples on edge pixels

struct Box {
  float x0, y0, x1, y1;
};

Box corners_box(const std::vector<Vec2>& pts) {
  Box b{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  for (Vec2 p : pts) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

// Signed distance to a shape's edge, negative inside (recipe units). Exact for
// rectangles and polygons; close to the edge for ellipses, which is where it matters.
// Polygons only look at the edges near the current row: a farther edge cannot be
// within `reach`, and no decision here needs a distance beyond that.
class Field {
 public:
  Field(const SpriteShape& s, float reach) : kind_(s.kind), rule_(s.fill_rule), reach_(reach) {
    if (s.kind == SpriteShape::Kind::Polygon) {
      pts_ = s.points;
      return;
    }
    Box b = corners_box({s.points[0], s.points[1]});
    cx_ = (b.x0 + b.x1) / 2, cy_ = (b.y0 + b.y1) / 2;
    hx_ = (b.x1 - b.x0) / 2, hy_ = (b.y1 - b.y0) / 2;
    r_ = s.kind == SpriteShape::Kind::RoundRect
             ? std::clamp(s.corner_radius, 0.0f, std::min(hx_, hy_))
             : 0.0f;
  }

  /// How far the edge is at least, given the value `d` there: the value
  /// itself where it is the true distance; for an ellipse, whose value is only
  /// close near its edge, the distance to the unit circle once squashed to one
  /// (squashing shortens no distance by more than the shorter axis).
  float clearance(float x, float y, float d) const {
    if (kind_ != SpriteShape::Kind::Ellipse) return std::abs(d);
    float a = std::max(hx_, 1e-6f), c = std::max(hy_, 1e-6f);
    float qx = (x - cx_) / a, qy = (y - cy_) / c;
    return std::abs(std::sqrt(qx * qx + qy * qy) - 1) * std::min(a, c);
  }

  /// Picks the polygon edges that matter for points with y in [y0, y1], left
  /// to right, and finds where the outline crosses each line y = lines[k]
  /// (points on those lines then need no walk over every edge to tell inside).
  void begin_row(float y0, float y1, std::span<const float> lines) {
    if (kind_ != SpriteShape::Kind::Polygon) return;
    row_.clear();
    for (size_t i = 0, n = pts_.size(); i < n; ++i) {
      Vec2 a = pts_[i], b = pts_[(i + 1) % n];
      if (std::max(a.y, b.y) >= y0 - reach_ && std::min(a.y, b.y) <= y1 + reach_)
        row_.push_back({a, b, std::min(a.x, b.x), std::max(a.x, b.x)});
    }
    std::sort(row_.begin(), row_.end(), [](const Edge& p, const Edge& q) { return p.x0 < q.x0; });
    lines_.resize(lines.size());
    for (size_t k = 0; k < lines.size(); ++k) {
      Line& l = lines_[k];
      l.y = lines[k];
      l.crossings.clear();
      for (const Edge& e : row_)
        if ((e.a.y <= l.y) != (e.b.y <= l.y)) {
          const float ex = e.b.x - e.a.x, ey = e.b.y - e.a.y;
          l.crossings.push_back({e.a.x + (l.y - e.a.y) / ey * ex, ey > 0 ? 1 : -1});
        }
      std::sort(l.crossings.begin(), l.crossings.end(),
                [](const Crossing& p, const Crossing& q) { return p.x < q.x; });
      // Winding of the crossings from each one to the right end.
      for (size_t m = l.crossings.size(); m-- > 1;)
        l.crossings[m - 1].right += l.crossings[m].right;
    }
  }

  float operator()(float x, float y) const {
    switch (kind_) {
      case SpriteShape::Kind::Rect:
      case SpriteShape::Kind::RoundRect: {
        float qx = std::abs(x - cx_) - (hx_ - r_), qy = std::abs(y - cy_) - (hy_ - r_);
        float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r_;
      }
      case SpriteShape::Kind::Ellipse: {
        float a = std::max(hx_, 1e-6f), c = std::max(hy_, 1e-6f);
        float px = x - cx_, py = y - cy_;
        float f = px * px / (a * a) + py * py / (c * c) - 1;
        float gx = 2 * px / (a * a), gy = 2 * py / (c * c);
        float g = std::sqrt(gx * gx + gy * gy);
        return g < 1e-6f ? -std::min(a, c) : f / g;
      }
      case SpriteShape::Kind::Polygon:
        return polygon(x, y);
    }
    return 1;
  }

 private:
  struct Edge {
    Vec2 a, b;
    float x0, x1;  // its extent across
  };
  struct Crossing {
    float x;
    int right;  // winding of this crossing and all those right of it
  };
  struct Line {
    float y;
    std::vector<Crossing> crossings;  // left to right
  };

  float polygon(float x, float y) const {
    float best = reach_ * reach_ * 4 + 1;
    for (const Edge& e : row_) {
      // Edges come left to right: once one starts too far right, all the rest do.
      if (e.x0 > x && (e.x0 - x) * (e.x0 - x) >= best) break;
      if (e.x1 < x && (x - e.x1) * (x - e.x1) >= best) continue;
      float ex = e.b.x - e.a.x, ey = e.b.y - e.a.y, wx = x - e.a.x, wy = y - e.a.y;
      float len2 = ex * ex + ey * ey;
      float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
      float dx = wx - ex * t, dy = wy - ey * t;
      best = std::min(best, dx * dx + dy * dy);
    }
    float d = std::sqrt(best);
    return inside(x, y) ? -d : d;
  }

  // Counts the outline's crossings right of the point.
  bool inside(float x, float y) const {
    int winding = 0;
    size_t count = 0;
    if (const Line* l = line(y)) {
      auto it = std::upper_bound(l->crossings.begin(), l->crossings.end(), x,
                                 [](float v, const Crossing& c) { return v < c.x; });
      count = size_t(l->crossings.end() - it);
      winding = count ? it->right : 0;
    } else {
      for (const Edge& e : row_) {
        float ex = e.b.x - e.a.x, ey = e.b.y - e.a.y;
        if ((e.a.y <= y) != (e.b.y <= y) && x < e.a.x + (y - e.a.y) / ey * ex) {
          ++count;
          winding += ey > 0 ? 1 : -1;
        }
      }
    }
    return rule_ == SpriteShape::FillRule::EvenOdd ? count % 2 == 1 : winding != 0;
  }

  const Line* line(float y) const {
    for (const Line& l : lines_)
      if (l.y == y) return &l;
    return nullptr;
  }

  SpriteShape::Kind kind_;
  SpriteShape::FillRule rule_;
  float reach_;
  float cx_ = 0, cy_ = 0, hx_ = 0, hy_ = 0, r_ = 0;
  std::vector<Vec2> pts_;
  std::vector<Edge> row_;
  std::vector<Line> lines_;
};

bool usable(const SpriteShape& s) {
  return s.points.size() >= (s.kind == SpriteShape::Kind::Polygon ? 3u : 2u);
}

// Rounds by adding a half: the value is never negative.
uint8_t to_byte(float v) {
  // NOLINTNEXTLINE(bugprone-incorrect-roundings)
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

constexpr float kByte = 1.0f / 255.0f;

// `count` copies of one pixel, in ever longer copies of what is already there.
void fill_pixels(uint8_t* dst, const uint8_t* px, size_t count) {
  if (count == 0) return;
  std::memcpy(dst, px, 4);
  for (size_t done = 1; done < count;) {
    const size_t n = std::min(done, count - done);
    std::memcpy(dst + done * 4, dst, n * 4);
    done += n;
  }
}

// Source-over in straight alpha, on byte pixels.
void blend(uint8_t* d, const engine::Color& c, float coverage) {
  const float sa = c.a * coverage;
  if (sa <= 0) return;
  if (d[3] == 0) {
    d[0] = to_byte(c.r), d[1] = to_byte(c.g), d[2] = to_byte(c.b), d[3] = to_byte(sa);
    return;
  }
  const float k = float(d[3]) * kByte * (1 - sa);
  const float oa = sa + k, inv = 1 / oa;
  d[0] = to_byte((c.r * sa + float(d[0]) * kByte * k) * inv);
  d[1] = to_byte((c.g * sa + float(d[1]) * kByte * k) * inv);
  d[2] = to_byte((c.b * sa + float(d[2]) * kByte * k) * inv);
  d[3] = to_byte(oa);
}

}  // namespace

void raster_size(const engine::SpriteRecipe& recipe, float pixels_per_unit, int max_side,
                 int& width, int& height) {
  float w = std::max(recipe.width, 1e-3f) * pixels_per_unit;
  float h = std::max(recipe.height, 1e-3f) * pixels_per_unit;
  float longest = std::max(w, h);
  if (longest > float(max_side)) {
    w *= float(max_side) / longest;
    h *= float(max_side) / longest;
  }
  width = std::clamp(int(std::ceil(w - 1e-3f)), 1, max_side);
  height = std::clamp(int(std::ceil(h - 1e-3f)), 1, max_side);
}

RgbaImage blank_image(int width, int height) {
  RgbaImage out;
  out.width = std::max(width, 1);
  out.height = std::max(height, 1);
  out.pixels.assign(size_t(out.width) * size_t(out.height) * 4, 0);
  return out;
}

RgbaImage rasterise(const engine::SpriteRecipe& recipe, int width, int height) {
  RgbaImage out = blank_image(width, height);
  rasterise_rows(recipe, out, 0, out.height);
  return out;
}

void rasterise_rows(const engine::SpriteRecipe& recipe, RgbaImage& image, int row_begin,
                    int row_end) {
  rasterise_rows(recipe, image.pixels.data(), image.width, image.height, row_begin, row_end);
}

void rasterise_rows(const engine::SpriteRecipe& recipe, uint8_t* pixels, int width, int height,
                    int row_begin, int row_end) {
  row_begin = std::max(row_begin, 0);
  row_end = std::min(row_end, height);
  const float ux = recipe.width / float(width), uy = recipe.height / float(height);
  const float half_diag = 0.5f * std::sqrt(ux * ux + uy * uy);
  // Recipe y grows upward; image rows go down.
  auto px_x = [&](float x) { return x / ux; };
  auto px_y = [&](float y) { return (recipe.height - y) / uy; };

  for (const SpriteShape& shape : recipe.shapes) {
    if (!usable(shape)) continue;
    const bool has_outline = shape.outline.a > 0 && shape.outline_width > 0;
    const float half_stroke = has_outline ? shape.outline_width / 2 : 0;
    Field sdf(shape, half_stroke + 2 * half_diag);
    Box b = corners_box(shape.points);
    const float grow = half_stroke + 2 * half_diag;
    int i0 = std::max(0, int(std::floor(px_x(b.x0 - grow))));
    int i1 = std::min(width - 1, int(std::ceil(px_x(b.x1 + grow))));
    int j0 = std::max(row_begin, int(std::floor(px_y(b.y1 + grow))));
    int j1 = std::min(row_end - 1, int(std::ceil(px_y(b.y0 - grow))));
    const float span_y = b.y1 - b.y0;
    const float clear = half_diag + half_stroke;

    for (int j = j0; j <= j1; ++j) {
      // The row's centre line, then the lines of its samples.
      float lines[1 + kSubsamples];
      lines[0] = recipe.height - (float(j) + 0.5f) * uy;
      for (int sj = 0; sj < kSubsamples; ++sj)
        lines[1 + sj] = recipe.height - (float(j) + (float(sj) + 0.5f) / kSubsamples) * uy;
      sdf.begin_row(recipe.height - float(j + 1) * uy, recipe.height - float(j) * uy, lines);
      const float cy = lines[0];
      // A gradient runs bottom to top, so a row has one fill colour.
      engine::Color c = shape.fill;
      if (shape.gradient && span_y > 0) {
        float t = std::clamp((cy - b.y0) / span_y, 0.0f, 1.0f);
        c = {c.r + (shape.fill_to.r - c.r) * t, c.g + (shape.fill_to.g - c.g) * t,
             c.b + (shape.fill_to.b - c.b) * t, c.a + (shape.fill_to.a - c.a) * t};
      }
      const bool solid = c.a >= 1;
      const uint8_t solid_px[4] = {to_byte(c.r), to_byte(c.g), to_byte(c.b), 255};
      uint8_t* row = pixels + size_t(j) * size_t(width) * 4;

      for (int i = i0; i <= i1; ++i) {
        float cx = (float(i) + 0.5f) * ux;
        float d = sdf(cx, cy);
        float fill_cov, line_cov = 0;
        bool fill_sure = d <= -half_diag || d >= half_diag;
        bool line_sure = !has_outline || std::abs(d) <= half_stroke - half_diag ||
                         std::abs(d) >= half_stroke + half_diag;
        fill_cov = d <= -half_diag ? 1.0f : 0.0f;
        if (has_outline) line_cov = std::abs(d) <= half_stroke - half_diag ? 1.0f : 0.0f;
        // Clear of the edge and its line by a margin: the next pixels within it
        // come out the same, so they skip the field.
        int same = 0;
        if (float margin = sdf.clearance(cx, cy, d); margin >= clear)
          same = std::min(i1 - i, int((margin - clear) / ux));
        if (!fill_sure || !line_sure) {
          int in_fill = 0, in_line = 0;
          for (int sj = 0; sj < kSubsamples; ++sj) {
            for (int si = 0; si < kSubsamples; ++si) {
              float sx = (float(i) + (float(si) + 0.5f) / kSubsamples) * ux;
              float sy = lines[1 + sj];
              float sd = sdf(sx, sy);
              in_fill += sd <= 0;
              in_line += has_outline && std::abs(sd) <= half_stroke;
            }
          }
          constexpr float kSamples = kSubsamples * kSubsamples;
          if (!fill_sure) fill_cov = float(in_fill) / kSamples;
          if (!line_sure) line_cov = float(in_line) / kSamples;
        }
        if (fill_cov <= 0 && line_cov <= 0) {
          i += same;
          continue;
        }
        if (fill_cov >= 1 && solid && line_cov <= 0) {
          fill_pixels(row + size_t(i) * 4, solid_px, size_t(same) + 1);  // covers what was there
          i += same;
          continue;
        }
        for (int k = i; k <= i + same; ++k) {
          uint8_t* dst = row + size_t(k) * 4;
          if (fill_cov > 0) {
            if (fill_cov >= 1 && solid)
              std::memcpy(dst, solid_px, 4);
            else
              blend(dst, c, fill_cov);
          }
          if (line_cov > 0) blend(dst, shape.outline, line_cov);
        }
        i += same;
      }
    }
  }
}

RgbaImage mirrored(const RgbaImage& image) {
  RgbaImage out;
  out.width = image.width;
  out.height = image.height;
  out.pixels.resize(image.pixels.size());
  mirror_into(image.pixels.data(), out.pixels.data(), image.width, image.height);
  return out;
}

void mirror_into(const uint8_t* src, uint8_t* dst, int width, int height) {
  const size_t w = size_t(width);
  for (size_t y = 0; y < size_t(height); ++y) {
    const uint8_t* from = src + y * w * 4;
    uint8_t* to = dst + y * w * 4;
    for (size_t x = 0; x < w; ++x) std::copy_n(from + (w - 1 - x) * 4, 4, to + x * 4);
  }
}

bool is_opaque(const RgbaImage& image) {
  return is_opaque(image.pixels.data(), image.pixels.size() / 4);
}

bool is_opaque(const uint8_t* pixels, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (pixels[i * 4 + 3] != 255) return false;
  return count > 0;
}

}  // namespace device
