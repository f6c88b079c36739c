#pragma once
#include <SDL.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "device/sdl/raster.h"
#include "engine/sprite.h"

namespace device {

/// Textures rasterised from sprite recipes, each made once per size band: a
/// texture is reused while the wanted density is at most its own (a hair over)
/// and down to its own over 1.5, so what is prepared never draws blurred.
/// Drawing makes do with up to 1.5 times its own meanwhile, rather than make
/// one in a frame. Textures
/// are meant to be prepared (reserve(), then fill()) before a scene draws;
/// what drawing still finds missing is made on the spot and counted.
class SpriteCache {
 public:
  explicit SpriteCache(SDL_Renderer* renderer);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  struct Entry {
    SDL_Texture* texture = nullptr;
    SDL_Texture* mirrored = nullptr;  ///< left-right mirror, when prepared or first used
    int width = 0, height = 0;
    float density = 0;    ///< texture pixels per recipe unit
    bool opaque = false;  ///< every pixel fully covered: no blending needed at full alpha
    bool ready = true;    ///< given its pixels (a reserved one is not until fill())
  };
  /// The texture for drawing `recipe` at `density` pixels per recipe unit,
  /// made now when no band has it.
  Entry* get(const engine::SpriteRecipe& recipe, float density);
  /// The entry's left-right mirror: sprites facing left draw with a plain copy,
  /// which is far cheaper than a flipped one on the software renderer.
  SDL_Texture* mirrored(const engine::SpriteRecipe& recipe, Entry& entry);

  /// An entry that draws `density` sharp and `lowest` (<= density) within
  /// its band, or nullptr.
  Entry* find(const std::string& name, float density, float lowest = 0);
  /// The entry made for exactly `density`, or nullptr.
  Entry* band(const std::string& name, float density);
  /// Where the pixels of reserved textures may be written directly, from any
  /// thread, until fill(): packed rows of width x height. Null: give them to fill().
  struct Target {
    uint8_t* pixels = nullptr;
    uint8_t* mirror = nullptr;
  };
  /// Makes the textures of a picture still to come as the entry for `density`
  /// (a scene's art: no band is dropped for it)
  /// (the mirror's too when asked), so that their making need not wait for
  /// the pixels. nullptr when the renderer refuses them.
  Entry* reserve(const std::string& name, float density, int width, int height, bool mirror,
                 Target* target = nullptr);
  /// Makes the missing mirror texture of an entry.
  void reserve_mirror(Entry& entry, Target* target = nullptr);
  /// Finishes reserved textures: those without a target take `image` and `mirror`.
  void fill(Entry& entry, const RgbaImage* image, const RgbaImage* mirror, bool opaque);
  /// Ends the writing of every target still open, filled or not.
  void close_targets();
  /// Drops every texture but `kept` (entries of this cache).
  void keep_only(const std::set<const Entry*>& kept);
  void clear();
  size_t size() const;
  /// Grows whenever a texture is made, dropped or given pixels: a drawing that
  /// names the same textures at the same count draws the same pixels.
  uint64_t changes() const { return changes_; }

  /// Whether reserved textures may be written in place. Only SDL's software
  /// renderer allows it (others would keep a second copy of every texture);
  /// there it is on unless turned off.
  void write_in_place(bool on) { in_place_ = on && can_write_in_place_; }
  /// Textures (mirrors included) that drawing had to make: none when a scene's
  /// art was prepared.
  size_t made_while_drawing() const { return made_while_drawing_; }
  /// The first of them by name, for a developer to declare with their scene.
  const std::vector<std::string>& made_while_drawing_names() const { return made_names_; }
  /// While held, get() and mirrored() make nothing: what they lack, or find
  /// still waiting for its pixels, or could only draw blurred, they note and
  /// answer null. A frame laid out so can be laid out again once it is made.
  void hold(bool on) { hold_ = on; }
  struct Held {
    const engine::SpriteRecipe* recipe;
    float density;
  };
  /// What drawing asked for while held, since the last take_held().
  std::vector<Held> take_held() { return std::move(held_); }
  bool any_held() const { return !held_.empty(); }

  /// Texture size for `recipe` at `density`, as get() and add() make it.
  void texture_size(const engine::SpriteRecipe& recipe, float density, int& w, int& h) const;

  /// Longest texture side made (a background a whole level wide is clamped to it).
  static constexpr int kMaxSide = 4096;

 private:
  RgbaImage picture(const engine::SpriteRecipe& recipe, int width, int height) const;
  SDL_Texture* make_texture(int width, int height);
  // A texture whose memory can be written in place, or nullptr (the renderer keeps a copy).
  SDL_Texture* make_target(int width, int height, uint8_t*& pixels);
  void unlock(SDL_Texture* texture);
  void destroy(Entry& e);
  // The bands of a recipe, found by its id once its name was looked up.
  std::vector<Entry>* bands(const engine::SpriteRecipe& recipe);

  static constexpr size_t kBandsPerSprite = 3;
  SDL_Renderer* renderer_;
  int max_side_ = kMaxSide;
  size_t made_while_drawing_ = 0;
  static constexpr size_t kNamesKept = 20;
  std::vector<std::string> made_names_;
  void note_made(const std::string& what);
  bool hold_ = false;
  std::vector<Held> held_;
  bool can_write_in_place_ = false;  // SDL's software renderer: its textures are plain memory
  bool in_place_ = false;
  uint64_t changes_ = 0;
  std::set<SDL_Texture*> locked_;
  std::map<std::string, std::vector<Entry>, std::less<>> entries_;
  std::vector<std::vector<Entry>*> by_id_;  // by SpriteRecipe::id; null: not looked up yet
};

}  // namespace device
