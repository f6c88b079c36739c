#include "device/sdl/art_cache.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/files.h"

namespace device {

namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'S', 'L', 'S', 'P', 'R', 'I', 'T', 'E'};
constexpr uint32_t kByteOrder = 0x01020304;  // reads otherwise on a machine of the other order
constexpr uint32_t kRun = 0x80000000u, kMaxCount = 0x7FFFFFFFu;

struct Header {
  char magic[8];
  uint32_t byte_order;
  uint32_t width, height;
  uint32_t reserved;
  uint64_t key;
  uint64_t words;  // of payload
  uint64_t checksum;
};
static_assert(sizeof(Header) == 48);

// FNV-1a, 64 bits.
class Hash {
 public:
  void bytes(const void* data, size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 0x100000001B3ull;
  }
  template <class T>
  void add(T v) {
    bytes(&v, sizeof v);
  }
  void add(engine::Color c) {
    for (float v : {c.r, c.g, c.b, c.a}) add(v);
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 0xCBF29CE484222325ull;
};

// Guards against damage, not against tampering: a word-wise multiply-xorshift.
uint64_t checksum(const std::vector<uint32_t>& words) {
  uint64_t h = 0x9E3779B97F4A7C15ull ^ words.size();
  for (uint32_t w : words) {
    h = (h ^ w) * 0x100000001B3ull;
    h ^= h >> 29;
  }
  return h;
}

uint32_t pixel(const uint8_t* pixels, size_t i) {
  uint32_t v;
  std::memcpy(&v, pixels + i * 4, 4);
  return v;
}

// Runs of one pixel as (kRun | count, pixel); anything else as (count, pixels...).
std::vector<uint32_t> encode(const uint8_t* image, size_t n) {
  std::vector<uint32_t> out;
  size_t literal = 0;  // first pixel of the pending literal stretch
  auto flush = [&](size_t end) {
    while (literal < end) {
      size_t count = std::min<size_t>(end - literal, kMaxCount);
      out.push_back(uint32_t(count));
      for (size_t k = literal; k < literal + count; ++k) out.push_back(pixel(image, k));
      literal += count;
    }
  };
  for (size_t i = 0; i < n;) {
    const uint32_t v = pixel(image, i);
    size_t run = 1;
    while (i + run < n && run < kMaxCount && pixel(image, i + run) == v) ++run;
    if (run >= 3) {
      flush(i);
      out.push_back(kRun | uint32_t(run));
      out.push_back(v);
      literal = i + run;
    }
    i += run;
  }
  flush(n);
  return out;
}

bool decode(const std::vector<uint32_t>& words, uint8_t* dst, size_t n) {
  size_t at = 0, k = 0;
  while (k < words.size()) {
    const uint32_t head = words[k++];
    const size_t count = head & kMaxCount;
    if (count == 0 || count > n - at) return false;
    if (head & kRun) {
      if (k >= words.size()) return false;
      const uint32_t v = words[k++];
      for (size_t p = at; p < at + count; ++p) std::memcpy(dst + p * 4, &v, 4);
    } else {
      if (count > words.size() - k) return false;
      std::memcpy(dst + at * 4, &words[k], count * 4);
      k += count;
    }
    at += count;
  }
  return at == n;
}

std::string hex(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// A picture half written when its writer was killed. Other games may be
// writing theirs in the same folder right now: those are left alone.
bool left_by_killed_writer(const fs::directory_entry& entry) {
  const std::string name = entry.path().filename().string();
  const size_t at = name.find(".sprite.part-");
  if (at == std::string::npos) return false;
  const std::string_view tail = std::string_view(name).substr(at + 13);
  if (engine::writer_is_gone(tail)) return true;
  // Older games named their parts by a random number, not by their process.
  constexpr auto kStale = std::chrono::hours(1);
  std::error_code ec;
  const auto written = entry.last_write_time(ec);
  const bool old_style = tail.size() > 16 && tail[16] == '-';
  return !ec && old_style && fs::file_time_type::clock::now() - written > kStale;
}

struct File {
  std::FILE* f;
  ~File() {
    if (f) std::fclose(f);
  }
};

}  // namespace

uint64_t art_key(const engine::SpriteRecipe& recipe, int width, int height) {
  Hash h;
  h.add(kRasterVersion);
  h.add(width);
  h.add(height);
  h.add(recipe.width);
  h.add(recipe.height);
  h.add(recipe.shapes.size());
  for (const engine::SpriteShape& s : recipe.shapes) {
    h.add(int(s.kind));
    h.add(int(s.fill_rule));
    h.add(s.gradient);
    h.add(s.fill);
    h.add(s.fill_to);
    h.add(s.outline);
    h.add(s.outline_width);
    h.add(s.corner_radius);
    h.add(s.points.size());
    for (engine::Vec2 p : s.points) {
      h.add(p.x);
      h.add(p.y);
    }
  }
  return h.value();
}

ArtDiskCache::ArtDiskCache(std::string dir) : dir_(std::move(dir)) {
  if (dir_.empty()) return;
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (ec || !fs::is_directory(dir_, ec)) {
    problem_ = "cannot make the art cache folder " + dir_ + (ec ? ": " + ec.message() : "");
    dir_.clear();
    return;
  }
  std::vector<fs::path> dead;
  for (auto it = fs::directory_iterator(dir_, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    if (left_by_killed_writer(*it)) dead.push_back(it->path());
  }
  for (const auto& p : dead) fs::remove(p, ec);
}

std::string ArtDiskCache::default_dir() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
    return (fs::path(xdg) / "stormleaf").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (fs::path(home) / ".cache" / "stormleaf").string();
  return {};
}

std::string ArtDiskCache::file_for(uint64_t key) const {
  return (fs::path(dir_) / (hex(key) + ".sprite")).string();
}

std::optional<RgbaImage> ArtDiskCache::load(uint64_t key, int width, int height) const {
  if (width <= 0 || height <= 0) return std::nullopt;
  RgbaImage image;
  image.width = width;
  image.height = height;
  image.pixels.resize(size_t(width) * size_t(height) * 4);
  if (!load_into(key, width, height, image.pixels.data())) return std::nullopt;
  return image;
}

bool ArtDiskCache::load_into(uint64_t key, int width, int height, uint8_t* pixels) const {
  if (!enabled() || width <= 0 || height <= 0) return false;
  File file{std::fopen(file_for(key).c_str(), "rb")};
  if (!file.f) return false;
  Header h;
  if (std::fread(&h, sizeof h, 1, file.f) != 1) return false;
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.byte_order != kByteOrder ||
      h.key != key || h.width != uint32_t(width) || h.height != uint32_t(height))
    return false;
  // Never more words than a picture of pixels alone would take: a run costs two.
  const uint64_t most = 2 * uint64_t(width) * uint64_t(height) + 1;
  if (h.words == 0 || h.words > most) return false;
  std::vector<uint32_t> words(h.words);
  if (std::fread(words.data(), 4, words.size(), file.f) != words.size()) return false;
  if (std::fgetc(file.f) != EOF) return false;  // longer than it says
  if (checksum(words) != h.checksum) return false;
  return decode(words, pixels, size_t(width) * size_t(height));
}

ArtDiskCache::Packed ArtDiskCache::pack(uint64_t key, const uint8_t* pixels, int width,
                                        int height) {
  return {key, width, height, encode(pixels, size_t(width) * size_t(height))};
}

bool ArtDiskCache::store(uint64_t key, const RgbaImage& image) const {
  return store(pack(key, image.pixels.data(), image.width, image.height));
}

bool ArtDiskCache::store(const Packed& packed) const {
  if (!enabled() || packed.width <= 0 || packed.height <= 0 || packed.words.empty()) return false;
  const std::vector<uint32_t>& words = packed.words;
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.byte_order = kByteOrder;
  h.width = uint32_t(packed.width);
  h.height = uint32_t(packed.height);
  h.key = packed.key;
  h.words = words.size();
  h.checksum = checksum(words);
  const std::string path = file_for(packed.key), part = engine::temp_name(path, "part");
  bool ok = false;
  {
    File file{std::fopen(part.c_str(), "wb")};
    ok = file.f && std::fwrite(&h, sizeof h, 1, file.f) == 1 &&
         std::fwrite(words.data(), 4, words.size(), file.f) == words.size();
    if (file.f) ok = std::fclose(file.f) == 0 && ok;
    file.f = nullptr;
  }
  std::error_code ec;
  if (ok) fs::rename(part, path, ec);
  if (!ok || ec) {
    fs::remove(part, ec);
    return false;
  }
  return true;
}

RgbaImage cached_picture(const ArtDiskCache& disk, const engine::SpriteRecipe& recipe, int width,
                         int height, bool* rasterised) {
  const uint64_t key = art_key(recipe, width, height);
  if (auto image = disk.load(key, width, height)) {
    if (rasterised) *rasterised = false;
    return std::move(*image);
  }
  RgbaImage image = rasterise(recipe, width, height);
  disk.store(key, image);
  if (rasterised) *rasterised = true;
  return image;
}

}  // namespace device
