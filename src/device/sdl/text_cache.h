#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "device/sdl/art_cache.h"

namespace engine {
class Text;
}

namespace device {

/// The bold face the game's labels use, found on this machine; throws
/// DeviceError naming the places searched when there is none.
/// `STORMLEAF_FONT` names a file to use instead.
std::string find_font_file(bool bold);

/// Rendered text textures by (text, size, colours, wrap width, alignment).
/// Entries not drawn for a while are dropped, so changing figures (timers,
/// damage numbers) do not pile up.
class TextCache {
 public:
  explicit TextCache(SDL_Renderer* renderer);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  struct Style {
    int size_px = 28;
    SDL_Color color{255, 255, 255, 255};
    SDL_Color outline{0, 0, 0, 0};  ///< alpha 0: none
    int wrap_px = 0;                ///< 0: break at newlines only
    int align = 1;                  ///< 0 left, 1 centre, 2 right (for wrapped lines)
    bool bold = true;
    auto tie() const {
      return std::tuple(size_px, color.r, color.g, color.b, color.a, outline.r, outline.g,
                        outline.b, outline.a, wrap_px, align, bold);
    }
  };
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t last_used = 0;
    /// Drawn with a colour or alpha mod at least once, so every later draw
    /// sets its mods (a plain copy would keep the last one).
    mutable bool tinted = false;
  };
  /// nullptr for empty text or a text the font cannot render.
  const Entry* get(const std::string& text, const Style& style);
  /// The same for a label: it keeps a handle to its entry, so while its words
  /// (revision) and style stay, a frame looks nothing up and copies no string.
  const Entry* get(const engine::Text& label, const Style& style);
  /// What `get` would draw, measured: its size and the box of its visible
  /// pixels (empty when none), both in the texture's pixels. Keeps nothing.
  struct Ink {
    int width = 0, height = 0;
    SDL_Rect box{0, 0, 0, 0};
  };
  std::optional<Ink> measure(const std::string& text, const Style& style);
  /// Words drawn before, kept as pictures in an art pack: get() takes what
  /// `pack` holds rather than draw it again, and from now on notes every
  /// word it gives, for take_words().
  void use_words(std::shared_ptr<const ArtDiskCache::Pack> pack);
  /// The words given since use_words(), as pictures for the next pack, when
  /// any of them had to be drawn; else nothing. Ends the noting.
  std::vector<ArtDiskCache::Packed> take_words();

  /// While held, get() makes nothing: a text not made yet is null (a frame
  /// laid out only to learn what art it asks for).
  void hold(bool on) { hold_ = on; }
  /// Call once per frame: ages entries and drops stale ones.
  void end_frame();
  size_t size() const { return entries_.size(); }
  /// Grows whenever a texture is made or dropped: a drawing that names the
  /// same textures at the same count draws the same pixels.
  uint64_t changes() const { return changes_; }

 private:
  TTF_Font* font(int size_px, int outline_px, bool bold);
  /// The text with its outline as one surface the caller frees; nullptr when none.
  SDL_Surface* render(const std::string& text, const Style& style);
  static int outline_px(int size_px);

  struct Key {
    std::string text;
    Style style;
  };
  // Looked up by the words as they stand, so a find copies no string.
  struct Probe {
    std::string_view text;
    const Style& style;
  };
  struct KeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return std::string_view(a.text) < std::string_view(b.text) ||
             (std::string_view(a.text) == std::string_view(b.text) &&
              a.style.tie() < b.style.tie());
    }
  };
  using Entries = std::map<Key, Entry, KeyLess>;
  /// A node for a new text: a dropped one if any, so a changing figure
  /// (a health count) makes its texture without allocating.
  Entries::node_type spare_node(const std::string& text, const Style& style);

  SDL_Renderer* renderer_;
  std::string bold_path_, regular_path_;
  std::map<std::tuple<int, int, bool>, TTF_Font*> fonts_;
  Entries entries_;
  std::vector<Entries::node_type> spare_;
  uint64_t frame_ = 0;
  // A label's handle indexes slots_; a slot is good while no entry was dropped since.
  struct Slot {
    const engine::Text* label;
    uint32_t revision;
    Style style;
    const Entry* entry;
    uint64_t epoch;
  };
  std::vector<Slot> slots_;
  uint64_t epoch_ = 0;
  uint64_t changes_ = 0;
  bool hold_ = false;
  // The words' pack, and what get() gave since use_words().
  uint64_t font_key_ = 0;  // the font files as found, and the libraries that draw them
  uint64_t word_key(const std::string& text, const Style& style) const;
  SDL_Surface* from_pack(uint64_t key);
  bool noting_ = false, drawn_ = false;
  std::shared_ptr<const ArtDiskCache::Pack> words_;
  std::vector<ArtDiskCache::Packed> noted_;
};

}  // namespace device
