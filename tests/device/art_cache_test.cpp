/*
 * Checks the disk cache that keeps rasterised sprites in one pack per scene. Pictures are packed
 * under a 64-bit key, written together under a scene name, and read back by key and size into a
 * buffer the caller supplies. The tests compare pixels after the round trip, damage packs byte by
 * byte, and look at which leftover files the cache clears from its folder when it is constructed.
 * The key tests make sure that a change to what is drawn leads to another key.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "device/sdl/art_cache.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::SpriteRecipe;
using engine::SpriteShape;

// Flat runs, a gradient, anti-aliased curves and an outline: every kind of stretch.
SpriteRecipe emblem() {
  // The box is 3 by 2 units, so a raster of 300 by 200 gives 100 pixels to the unit.
  SpriteRecipe r{"Emblem", 3, 2, {0.5f, 0.5f}, {}};
  SpriteShape back;
  back.points = {{0, 0}, {3, 2}};
  back.fill = Color::rgb(0x203040);
  back.gradient = true;
  back.fill_to = Color::rgb(0x80A0C0);
  r.shapes.push_back(back);
  SpriteShape disc;
  disc.kind = SpriteShape::Kind::Ellipse;
  disc.points = {{0.5f, 0.3f}, {2.2f, 1.8f}};
  disc.fill = Color::rgb(0xE0B070, 0.7f);
  disc.outline = Color::rgb(0x101010);
  disc.outline_width = 0.08f;
  r.shapes.push_back(disc);
  return r;
}

class ArtCache : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep runs at the same time out of each other's folder,
    // and the folder is removed first in case an earlier run left one.
    dir_ = fs::temp_directory_path() /
           ("stormleaf_art_cache_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
};

void expect_same(const device::RgbaImage& a, const device::RgbaImage& b) {
  ASSERT_EQ(a.width, b.width);
  ASSERT_EQ(a.height, b.height);
  // Compared as one bool, so a mismatch does not print both pixel arrays.
  EXPECT_TRUE(a.pixels == b.pixels);
}

// A pack's pictures read back from disk, into `pixels` of their size.
std::optional<device::RgbaImage> load(const device::ArtDiskCache::Pack& pack, uint64_t key, int w,
                                      int h) {
  device::RgbaImage image = device::blank_image(w, h);
  // A refusal becomes nullopt, so callers can tell it from a picture that is blank.
  if (!pack.load_into(key, w, h, image.pixels.data())) return std::nullopt;
  return image;
}

TEST_F(ArtCache, APackGivesBackEveryPicturePixelForPixel) {
  device::ArtDiskCache disk(dir_.string());
  ASSERT_TRUE(disk.enabled()) << disk.problem();
  device::RgbaImage noise = device::blank_image(37, 11);  // no two neighbours alike
  // The sum wraps to a byte: i = 40 gives 280 + 8 = 288, stored as 32.
  for (size_t i = 0; i < noise.pixels.size(); ++i) noise.pixels[i] = uint8_t(i * 7 + i / 5);
  const device::RgbaImage cases[] = {device::rasterise(emblem(), 300, 200),
                                     device::blank_image(1, 1), noise};
  std::vector<device::ArtDiskCache::Packed> packed;
  for (uint64_t key = 1; key <= 3; ++key) {
    // Keys count from 1 and the array from 0.
    const device::RgbaImage& image = cases[key - 1];
    packed.push_back(
        device::ArtDiskCache::pack(key, image.pixels.data(), image.width, image.height));
  }
  ASSERT_TRUE(disk.write_pack("Scene", {&packed[0], &packed[1], &packed[2]}));
  const device::ArtDiskCache::Pack pack = disk.read_pack("Scene");
  EXPECT_EQ(pack.size(), 3u);
  for (uint64_t key = 1; key <= 3; ++key) {
    SCOPED_TRACE(key);
    const device::RgbaImage& image = cases[key - 1];
    auto back = load(pack, key, image.width, image.height);
    ASSERT_TRUE(back);
    expect_same(*back, image);
    EXPECT_FALSE(load(pack, key, image.width + 1, image.height))
        << "another size is another picture";
  }
  EXPECT_FALSE(load(pack, 4, 1, 1)) << "a key it does not hold";
  EXPECT_EQ(disk.read_pack("Other").size(), 0u) << "each scene its own pack";
  // Flat pictures are kept small.
  EXPECT_LT(fs::file_size(disk.pack_file("Scene")), 300u * 200 * 4 / 4);
}

TEST(ArtKey, FollowsWhatShowsAndNothingElse) {
  const SpriteRecipe base = emblem();
  const uint64_t key = device::art_key(base, 300, 200);
  const std::pair<const char*, std::function<void(SpriteRecipe&)>> shown[] = {
      {"fill", [](SpriteRecipe& r) { r.shapes[1].fill.g += 0.01f; }},
      {"gradient end", [](SpriteRecipe& r) { r.shapes[0].fill_to.b = 0; }},
      {"gradient off", [](SpriteRecipe& r) { r.shapes[0].gradient = false; }},
      {"a point", [](SpriteRecipe& r) { r.shapes[1].points[1].x += 0.001f; }},
      {"outline", [](SpriteRecipe& r) { r.shapes[1].outline_width = 0.09f; }},
      {"kind", [](SpriteRecipe& r) { r.shapes[1].kind = SpriteShape::Kind::RoundRect; }},
      {"shape order", [](SpriteRecipe& r) { std::swap(r.shapes[0], r.shapes[1]); }},
      {"box", [](SpriteRecipe& r) { r.width = 3.5f; }},
      {"one shape more", [](SpriteRecipe& r) { r.shapes.push_back(r.shapes[1]); }},
  };
  // Each change is made to a fresh copy of the base, so a key that stays the same points to the
  // one property named in the message.
  for (auto& [what, change] : shown) {
    SpriteRecipe r = base;
    change(r);
    EXPECT_NE(device::art_key(r, 300, 200), key) << what;
  }
  EXPECT_NE(device::art_key(base, 301, 200), key) << "raster size";
  SpriteRecipe renamed = base;
  renamed.name = "Other";
  // The key has to ignore these, or a renamed sprite would be drawn again for the same pixels.
  renamed.pivot = {0, 0};
  EXPECT_EQ(device::art_key(renamed, 300, 200), key) << "name and pivot do not change pixels";
}

TEST_F(ArtCache, ADamagedPackIsNeverTrusted) {
  const device::RgbaImage truth = device::rasterise(emblem(), 90, 60);
  const device::ArtDiskCache::Packed packed =
      device::ArtDiskCache::pack(7, truth.pixels.data(), 90, 60);
  using Damage = std::function<void(std::string & bytes)>;
  // The header is 48 bytes, then one 40-byte index entry, then the pixels.
  const std::pair<const char*, Damage> damages[] = {
      {"empty", [](std::string& b) { b.clear(); }},
      {"cut in the header", [](std::string& b) { b.resize(20); }},
      {"cut in the index", [](std::string& b) { b.resize(60); }},
      {"cut in the pixels", [](std::string& b) { b.resize(b.size() - 9); }},
      {"a pixel changed", [](std::string& b) { b[b.size() - 3] ^= 0x40; }},
      {"a count changed", [](std::string& b) { b[16] ^= 0x01; }},
      {"an index entry changed", [](std::string& b) { b[48 + 12] ^= 0x01; }},
      {"not ours", [](std::string& b) { b[0] = 'X'; }},
      {"longer than it says", [](std::string& b) { b += "tail"; }},
      {"a huge count", [](std::string& b) { b[23] = char(0x7F); }},
  };
  for (auto& [what, damage] : damages) {
    SCOPED_TRACE(what);
    fs::remove_all(dir_);
    device::ArtDiskCache disk(dir_.string());
    ASSERT_TRUE(disk.write_pack("Scene", {&packed}));
    // The pack must load before it is damaged, or the refusal below would prove nothing.
    ASSERT_TRUE(load(disk.read_pack("Scene"), 7, 90, 60));
    const std::string file = disk.pack_file("Scene");
    std::string bytes;
    {
      // The inner block closes the reader before the same file is written again.
      std::ifstream in(file, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // More than 100 bytes keeps the damage where its label says: a file of 101 cut by 9 still has
    // 92, past the index end at 88, and its third byte from the end is a pixel byte.
    ASSERT_GT(bytes.size(), 100u);
    damage(bytes);
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the pack is read.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_FALSE(load(disk.read_pack("Scene"), 7, 90, 60));
    ASSERT_TRUE(disk.write_pack("Scene", {&packed})) << "the damaged pack is replaced";
    // A read after the rewrite shows that nothing of the damage stays behind.
    auto rebuilt = load(disk.read_pack("Scene"), 7, 90, 60);
    ASSERT_TRUE(rebuilt);
    expect_same(*rebuilt, truth);
  }
}

TEST_F(ArtCache, PicturesKeptOnePerFileByOlderGamesAreRemoved) {
  fs::create_directories(dir_);
  const fs::path old = dir_ / "00000000000000aa.sprite";
  const fs::path other = dir_ / "notes.txt";
  for (const auto& p : {old, other}) std::ofstream(p) << "old";
  // Constructing the cache is what clears the folder, so the files have to be there first.
  device::ArtDiskCache disk(dir_.string());
  EXPECT_FALSE(fs::exists(old));
  EXPECT_TRUE(fs::exists(other)) << "what is not ours stays";
}

TEST_F(ArtCache, PartsLeftByAKilledStartAreRemovedAndOthersKept) {
  fs::create_directories(dir_);
  // The number after "part-" is a process id; this one is higher than Linux hands out, so no
  // running process has it.
  const fs::path dead = dir_ / "00000000000000aa.pack.part-999999999-3-deadbeef";
  // Our own process id, which is certain to be alive during the test.
  const fs::path live =
      dir_ / ("00000000000000bb.pack.part-" + std::to_string(::getpid()) + "-0-1");
  // These names carry no process id, so age decides: the first is set back two hours below, the
  // second stays as new as it was written.
  const fs::path old_style = dir_ / "00000000000000cc.sprite.part-0123456789abcdef-4";
  const fs::path new_old_style = dir_ / "00000000000000dd.sprite.part-fedcba9876543210-5";
  for (const auto& p : {dead, live, old_style, new_old_style}) std::ofstream(p) << "half";
  fs::last_write_time(old_style, fs::file_time_type::clock::now() - std::chrono::hours(2));
  device::ArtDiskCache disk(dir_.string());
  ASSERT_TRUE(disk.enabled()) << disk.problem();
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_FALSE(fs::exists(old_style));
  EXPECT_TRUE(fs::exists(live)) << "another game may be writing it";
  EXPECT_TRUE(fs::exists(new_old_style)) << "too new to tell";
}

TEST_F(ArtCache, AFolderThatCannotBeMadeTurnsTheCacheOff) {
  fs::create_directories(dir_);
  // A plain file stands where a parent folder is needed, so making "file/art" fails even for a
  // user with full rights.
  std::ofstream(dir_ / "file") << "in the way";
  device::ArtDiskCache disk((dir_ / "file" / "art").string());
  EXPECT_FALSE(disk.enabled());
  EXPECT_NE(disk.problem().find("cannot make"), std::string::npos) << disk.problem();
  const device::RgbaImage image = device::rasterise(emblem(), 30, 20);
  const auto packed = device::ArtDiskCache::pack(1, image.pixels.data(), 30, 20);
  // A cache that is off still takes calls: the write reports false and the read gives an empty
  // pack.
  EXPECT_FALSE(disk.write_pack("Scene", {&packed}));
  EXPECT_EQ(disk.read_pack("Scene").size(), 0u);
  EXPECT_FALSE(device::ArtDiskCache().enabled());
}

TEST(ArtCacheFolder, UserCacheFolderFromTheEnvironment) {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  // Copied into a string because setenv may invalidate the pointer that getenv returned.
  const std::optional<std::string> saved = xdg ? std::optional<std::string>(xdg) : std::nullopt;
  ::setenv("XDG_CACHE_HOME", "/tmp/xdg", 1);
  EXPECT_EQ(device::ArtDiskCache::default_dir(), "/tmp/xdg/stormleaf");
  ::setenv("XDG_CACHE_HOME", "", 1);
  // An empty variable counts as unset, and the folder then comes from HOME; without a HOME there
  // is nothing to compare.
  const char* home = std::getenv("HOME");
  if (home && *home) {
    EXPECT_EQ(device::ArtDiskCache::default_dir(), (fs::path(home) / ".cache/stormleaf").string());
  }
  // The environment belongs to the whole process, so later tests must find it as it was, unset
  // included.
  if (saved)
    ::setenv("XDG_CACHE_HOME", saved->c_str(), 1);
  else
    ::unsetenv("XDG_CACHE_HOME");
}

}  // namespace
