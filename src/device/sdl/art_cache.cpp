/*
 * Turns each sprite into a 64-bit key and its pixels into run-length coded 32-bit words, and keeps
 * the pictures of one scene in one file: header, index, then payload. read_pack() checks the
 * header, the index checksum and the bounds of each entry once; a picture's own payload checksum
 * waits until load_into() or packed() asks for that picture. write_pack() lays out the same three
 * parts under a temporary name and renames the result. On any failure a read gives an empty pack,
 * so callers see only misses.
 */
#include "device/sdl/art_cache.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include "device/sdl/fnv_hash.h"
#include "engine/files.h"

namespace device {

namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'S', 'L', 'S', 'P', 'P', 'A', 'C', 'K'};
constexpr uint32_t kByteOrder = 0x01020304;  // reads otherwise on a machine of the other order
// The top bit of a head word marks a run and the other 31 bits hold the count: 0x80000005 is a run
// of five pixels, 5 is five literal pixels.
constexpr uint32_t kRun = 0x80000000u, kMaxCount = 0x7FFFFFFFu;
// Caps what a header can make read_pack() allocate, index and payload each on its own.
constexpr uint64_t kMaxPackBytes = uint64_t(1) << 31;
constexpr int kMaxSide = 1 << 15;

// Goes to disk as raw bytes, so the order and widths of the fields are the file format.
struct Header {
  char magic[8];
  uint32_t byte_order;
  uint32_t reserved;
  uint64_t count;  // pictures
  uint64_t words;  // of payload, after the index
  uint64_t index_checksum;
  uint64_t reserved2;
};
static_assert(sizeof(Header) == 48);

// The index is hashed as raw bytes, so padding here would bring indeterminate bytes into its
// checksum; the assert below excludes it.
struct IndexEntry {
  uint64_t key;
  uint32_t width, height;
  uint64_t at, words;  // into the payload
  uint64_t checksum;
};
static_assert(sizeof(IndexEntry) == 40);

class Hash : public FnvHash {
 public:
  using FnvHash::add;
  void add(engine::Color c) {
    for (float v : {c.r, c.g, c.b, c.a}) add(v);
  }
};

// Guards against damage, not against tampering: a word-wise multiply-xorshift.
uint64_t checksum(const uint32_t* words, size_t n) {
  uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
  for (size_t i = 0; i < n; ++i) {
    h = (h ^ words[i]) * 0x100000001B3ull;
    // Multiplying carries a difference only upwards; the shift brings it back to the low bits.
    h ^= h >> 29;
  }
  return h;
}

// Copied rather than cast, since a byte pointer need not be aligned for a 32-bit read.
uint32_t pixel(const uint8_t* pixels, size_t i) {
  uint32_t v;
  std::memcpy(&v, pixels + i * 4, 4);
  return v;
}

// Runs of one pixel as (kRun | count, pixel); anything else as (count, pixels...).
std::vector<uint32_t> encode(const uint8_t* image, size_t n) {
  std::vector<uint32_t> out;
  // Pixels before `literal` are already in `out`; those from `literal` to `i` still wait to be
  // flushed.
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
    // A run of two costs two words either way and could split a literal stretch, so runs start at
    // three. A B B C C C becomes 3, A, B, B, kRun|3, C.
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

// Succeeds only when the words fill exactly `n` pixels; on failure `dst` may already be partly
// written.
bool decode(const uint32_t* words, size_t size, uint8_t* dst, size_t n) {
  size_t at = 0, k = 0;
  while (k < size) {
    const uint32_t head = words[k++];
    const size_t count = head & kMaxCount;
    // `at` never passes `n`, so the subtraction cannot wrap. A zero count is refused, as encode()
    // writes none.
    if (count == 0 || count > n - at) return false;
    if (head & kRun) {
      if (k >= size) return false;
      const uint32_t v = words[k++];
      for (size_t p = at; p < at + count; ++p) std::memcpy(dst + p * 4, &v, 4);
    } else {
      if (count > size - k) return false;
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
  const size_t at = name.find(".part-");
  if (at == std::string::npos) return false;
  const std::string_view tail = std::string_view(name).substr(at + 6);
  if (engine::writer_is_gone(tail)) return true;
  // Older games named their parts by a random number, not by their process.
  constexpr auto kStale = std::chrono::hours(1);
  std::error_code ec;
  const auto written = entry.last_write_time(ec);
  const bool old_style = tail.size() > 16 && tail[16] == '-';
  // When the time cannot be read, the file is kept.
  return !ec && old_style && fs::file_time_type::clock::now() - written > kStale;
}

// Closes on every early return; code that closes the file itself must null `f` first.
struct File {
  std::FILE* f;
  ~File() {
    if (f) std::fclose(f);
  }
};

}  // namespace

// The recipe's name is left out, so sprites drawn alike at one size share a key. Counts are hashed
// before their items, which keeps the points of one shape from reading as part of the next.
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
  // Collected first and removed after the walk, so the folder does not change under the iterator.
  std::vector<fs::path> dead;
  for (auto it = fs::directory_iterator(dir_, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    // Pictures kept one per file by older games are read no more.
    if (left_by_killed_writer(*it) || it->path().extension() == ".sprite")
      dead.push_back(it->path());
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

std::string ArtDiskCache::pack_file(std::string_view scene) const {
  // Hashing lets a scene name hold characters such as a slash that a file name cannot.
  Hash h;
  h.bytes(scene.data(), scene.size());
  return (fs::path(dir_) / (hex(h.value()) + ".pack")).string();
}

ArtDiskCache::Packed ArtDiskCache::pack(uint64_t key, const uint8_t* pixels, int width,
                                        int height) {
  return {key, width, height, encode(pixels, size_t(width) * size_t(height))};
}

// Another size counts as a miss, because callers size their buffers from the width and height they
// pass.
const ArtDiskCache::Pack::Record* ArtDiskCache::Pack::find(uint64_t key, int width,
                                                           int height) const {
  auto it = index_.find(key);
  if (it == index_.end() || it->second.width != width || it->second.height != height)
    return nullptr;
  return &it->second;
}

bool ArtDiskCache::Pack::load_into(uint64_t key, int width, int height, uint8_t* pixels) const {
  const Record* r = width > 0 && height > 0 ? find(key, width, height) : nullptr;
  if (!r) return false;
  const uint32_t* words = words_.data() + r->at;
  if (checksum(words, r->words) != r->checksum) return false;
  return decode(words, r->words, pixels, size_t(width) * size_t(height));
}

ArtDiskCache::Packed ArtDiskCache::Pack::packed(uint64_t key, int width, int height) const {
  const Record* r = find(key, width, height);
  if (!r) return {};
  const uint32_t* words = words_.data() + r->at;
  if (checksum(words, r->words) != r->checksum) return {};
  return {key, width, height, std::vector<uint32_t>(words, words + r->words)};
}

std::vector<ArtDiskCache::Packed> ArtDiskCache::Pack::all_but(
    const std::set<uint64_t>& keys) const {
  std::vector<Packed> out;
  // A picture that fails its checksum comes back without words and is dropped here.
  for (const auto& [key, r] : index_)
    if (!keys.count(key))
      if (Packed p = packed(key, r.width, r.height); !p.words.empty()) out.push_back(std::move(p));
  return out;
}

ArtDiskCache::Pack ArtDiskCache::read_pack(std::string_view scene) const {
  Pack pack;
  if (!enabled()) return pack;
  File file{std::fopen(pack_file(scene).c_str(), "rb")};
  if (!file.f) return pack;
  Header h;
  if (std::fread(&h, sizeof h, 1, file.f) != 1) return pack;
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.byte_order != kByteOrder) return pack;
  // Must come before the vectors below, which are sized from these numbers.
  if (h.count == 0 || h.count > kMaxPackBytes / sizeof(IndexEntry) || h.words > kMaxPackBytes / 4)
    return pack;
  std::vector<IndexEntry> index(h.count);
  if (std::fread(index.data(), sizeof(IndexEntry), index.size(), file.f) != index.size())
    return pack;
  Hash ih;
  ih.bytes(index.data(), index.size() * sizeof(IndexEntry));
  if (ih.value() != h.index_checksum) return pack;
  std::vector<uint32_t> words(h.words);
  if (std::fread(words.data(), 4, words.size(), file.f) != words.size()) return pack;
  if (std::fgetc(file.f) != EOF) return pack;  // longer than it says
  for (const IndexEntry& e : index) {
    // Never more words than a picture of pixels alone would take: a run costs two.
    const uint64_t most = 2 * uint64_t(e.width) * uint64_t(e.height) + 1;
    // One bad entry refuses the whole pack. `at` is tested before the subtraction so that cannot
    // wrap: with 110 payload words, an entry at 100 claiming 20 fails, as only 10 remain.
    if (e.width == 0 || e.height == 0 || e.width > uint32_t(kMaxSide) ||
        e.height > uint32_t(kMaxSide) || e.words == 0 || e.words > most || e.at > h.words ||
        e.words > h.words - e.at)
      return {};
    pack.index_.emplace(e.key, Pack::Record{int(e.width), int(e.height), size_t(e.at),
                                            size_t(e.words), e.checksum});
  }
  pack.words_ = std::move(words);
  return pack;
}

bool ArtDiskCache::write_pack(std::string_view scene,
                              const std::vector<const Packed*>& pictures) const {
  if (!enabled()) return false;
  std::vector<IndexEntry> index;
  uint64_t at = 0;
  for (const Packed* p : pictures) {
    // The write loop below must skip by the same test, or the offsets would no longer match the
    // payload.
    if (!p || p->width <= 0 || p->height <= 0 || p->words.empty()) continue;
    index.push_back({p->key, uint32_t(p->width), uint32_t(p->height), at, p->words.size(),
                     checksum(p->words.data(), p->words.size())});
    at += p->words.size();
  }
  // With nothing to store, an existing pack stays as it is.
  if (index.empty()) return false;
  // Zeroed so the reserved fields have a fixed value on disk.
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.byte_order = kByteOrder;
  h.count = index.size();
  h.words = at;
  Hash ih;
  ih.bytes(index.data(), index.size() * sizeof(IndexEntry));
  h.index_checksum = ih.value();
  const std::string path = pack_file(scene), part = engine::temp_name(path, "part");
  bool ok = false;
  {
    File file{std::fopen(part.c_str(), "wb")};
    ok = file.f && std::fwrite(&h, sizeof h, 1, file.f) == 1 &&
         std::fwrite(index.data(), sizeof(IndexEntry), index.size(), file.f) == index.size();
    for (const Packed* p : pictures) {
      if (!ok || !p || p->width <= 0 || p->height <= 0 || p->words.empty()) continue;
      ok = std::fwrite(p->words.data(), 4, p->words.size(), file.f) == p->words.size();
    }
    // Closing flushes buffered data and can fail, so its result counts; it stands before `&& ok`
    // so that the file is closed after a failed write too.
    if (file.f) ok = std::fclose(file.f) == 0 && ok;
    file.f = nullptr;
  }
  std::error_code ec;
  // Renamed only once closed, so the final name never refers to a half-written pack.
  if (ok) fs::rename(part, path, ec);
  if (!ok || ec) {
    fs::remove(part, ec);
    return false;
  }
  return true;
}

}  // namespace device
