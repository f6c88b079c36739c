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
  EXPECT_TRUE(a.pixels == b.pixels);
}

TEST_F(ArtCache, APictureComesBackPixelForPixel) {
  device::ArtDiskCache disk(dir_.string());
  ASSERT_TRUE(disk.enabled()) << disk.problem();
  device::RgbaImage noise = device::blank_image(37, 11);  // no two neighbours alike
  for (size_t i = 0; i < noise.pixels.size(); ++i) noise.pixels[i] = uint8_t(i * 7 + i / 5);
  const device::RgbaImage cases[] = {device::rasterise(emblem(), 300, 200),
                                     device::blank_image(1, 1), noise};
  uint64_t key = 1;
  for (const auto& image : cases) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(disk.store(key, image));
    auto back = disk.load(key, image.width, image.height);
    ASSERT_TRUE(back);
    expect_same(*back, image);
    EXPECT_FALSE(disk.load(key, image.width + 1, image.height))
        << "another size is another picture";
    ++key;
  }
  // The flat picture is kept small.
  EXPECT_LT(fs::file_size(disk.file_for(1)), 300u * 200 * 4 / 4);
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
  for (auto& [what, change] : shown) {
    SpriteRecipe r = base;
    change(r);
    EXPECT_NE(device::art_key(r, 300, 200), key) << what;
  }
  EXPECT_NE(device::art_key(base, 301, 200), key) << "raster size";
  SpriteRecipe renamed = base;
  renamed.name = "Other";
  renamed.pivot = {0, 0};
  EXPECT_EQ(device::art_key(renamed, 300, 200), key) << "name and pivot do not change pixels";
}

TEST_F(ArtCache, AChangedRecipeIsDrawnAfreshNeverReadStale) {
  device::ArtDiskCache disk(dir_.string());
  SpriteRecipe r = emblem();
  bool rasterised = false;
  device::cached_picture(disk, r, 90, 60, &rasterised);
  EXPECT_TRUE(rasterised);
  device::cached_picture(disk, r, 90, 60, &rasterised);
  EXPECT_FALSE(rasterised) << "the second time comes from disk";
  r.shapes[1].fill = Color::rgb(0x30C060);
  auto changed = device::cached_picture(disk, r, 90, 60, &rasterised);
  EXPECT_TRUE(rasterised);
  expect_same(changed, device::rasterise(r, 90, 60));
}

TEST_F(ArtCache, ADamagedFileIsIgnoredAndRebuilt) {
  const SpriteRecipe r = emblem();
  const device::RgbaImage truth = device::rasterise(r, 90, 60);
  using Damage = std::function<void(std::string & bytes)>;
  const std::pair<const char*, Damage> damages[] = {
      {"empty", [](std::string& b) { b.clear(); }},
      {"cut in the header", [](std::string& b) { b.resize(20); }},
      {"cut in the pixels", [](std::string& b) { b.resize(b.size() - 9); }},
      {"a pixel changed", [](std::string& b) { b[b.size() - 3] ^= 0x40; }},
      {"a count changed", [](std::string& b) { b[48] ^= 0x01; }},
      {"not ours", [](std::string& b) { b[0] = 'X'; }},
      {"longer than it says", [](std::string& b) { b += "tail"; }},
      {"another picture's size", [](std::string& b) { b[16] ^= 0x01; }},
  };
  for (auto& [what, damage] : damages) {
    SCOPED_TRACE(what);
    fs::remove_all(dir_);
    device::ArtDiskCache disk(dir_.string());
    device::cached_picture(disk, r, 90, 60);
    const std::string file = disk.file_for(device::art_key(r, 90, 60));
    std::string bytes;
    {
      std::ifstream in(file, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 64u);
    damage(bytes);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    EXPECT_FALSE(disk.load(device::art_key(r, 90, 60), 90, 60));
    bool rasterised = false;
    expect_same(device::cached_picture(disk, r, 90, 60, &rasterised), truth);
    EXPECT_TRUE(rasterised);
    auto rebuilt = disk.load(device::art_key(r, 90, 60), 90, 60);
    ASSERT_TRUE(rebuilt) << "the damaged file is replaced";
    expect_same(*rebuilt, truth);
  }
}

TEST_F(ArtCache, PartsLeftByAKilledStartAreRemovedAndOthersKept) {
  fs::create_directories(dir_);
  const fs::path dead = dir_ / "00000000000000aa.sprite.part-999999999-3-deadbeef";
  const fs::path live =
      dir_ / ("00000000000000bb.sprite.part-" + std::to_string(::getpid()) + "-0-1");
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
  std::ofstream(dir_ / "file") << "in the way";
  device::ArtDiskCache disk((dir_ / "file" / "art").string());
  EXPECT_FALSE(disk.enabled());
  EXPECT_NE(disk.problem().find("cannot make"), std::string::npos) << disk.problem();
  bool rasterised = false;
  expect_same(device::cached_picture(disk, emblem(), 30, 20, &rasterised),
              device::rasterise(emblem(), 30, 20));
  EXPECT_TRUE(rasterised);
  EXPECT_FALSE(device::ArtDiskCache().enabled());
}

TEST(ArtCacheFolder, UserCacheFolderFromTheEnvironment) {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  const std::optional<std::string> saved = xdg ? std::optional<std::string>(xdg) : std::nullopt;
  ::setenv("XDG_CACHE_HOME", "/tmp/xdg", 1);
  EXPECT_EQ(device::ArtDiskCache::default_dir(), "/tmp/xdg/stormleaf");
  ::setenv("XDG_CACHE_HOME", "", 1);
  const char* home = std::getenv("HOME");
  if (home && *home) {
    EXPECT_EQ(device::ArtDiskCache::default_dir(), (fs::path(home) / ".cache/stormleaf").string());
  }
  if (saved)
    ::setenv("XDG_CACHE_HOME", saved->c_str(), 1);
  else
    ::unsetenv("XDG_CACHE_HOME");
}

}  // namespace
