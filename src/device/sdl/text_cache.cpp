/*
 * Turns strings into textures with SDL_ttf and keeps them by text and style until they have gone
 * unused for some hundred frames. A label tries its own slot first, then the map, then the word
 * pack if one is in use, and only then the font. Slots point into the map, so dropping an entry
 * raises epoch_, which makes the slots filled before it stale at once. Between use_words() and
 * take_words() the pictures newly put into textures are also noted for the next pack. end_frame()
 * moves the clock that entries age by and saves dropped map nodes for reuse.
 */
#include "device/sdl/text_cache.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "device/sdl/device.h"
#include "device/sdl/fnv_hash.h"
#include "engine/ui.h"

namespace device {

namespace {
// Grows when what render() makes of the same words changes.
constexpr uint32_t kWordsVersion = 1;
constexpr Uint32 kWordsFormat = SDL_PIXELFORMAT_ARGB8888;  // what SDL_ttf draws

using Hash = FnvHash;

// Path, size and modification time stand for the file's contents, which are not read. With the
// error code a failed query gives a fixed value instead of throwing.
void add_file(Hash& h, const std::string& path) {
  h.bytes(path.data(), path.size());
  std::error_code ec;
  h.add(uint64_t(std::filesystem::file_size(path, ec)));
  h.add(int64_t(std::filesystem::last_write_time(path, ec).time_since_epoch().count()));
}

constexpr const char* kFontDirs[] = {
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/TTF",
    "/usr/share/fonts/dejavu",
    "/usr/share/fonts/dejavu-sans-fonts",
    "/usr/local/share/fonts",
    "/usr/local/share/fonts/dejavu",
    "/Library/Fonts",
    "/opt/homebrew/share/fonts",
};
// Drawn text lives this many frames after its last use.
constexpr uint64_t kKeepFrames = 300;
constexpr size_t kMaxSlots = 4096;
// Nodes made up front: more new texts than this between two drops allocate.
constexpr size_t kSpareNodes = 256;
constexpr size_t kSpareTextBytes = 64;
}  // namespace

// STORMLEAF_FONT serves both faces, whatever `bold` says, and an empty value counts as unset.
// Otherwise the first directory that has the file wins.
std::string find_font_file(bool bold) {
  if (const char* own = std::getenv("STORMLEAF_FONT"); own && *own) {
    if (std::filesystem::exists(own)) return own;
    throw DeviceError(std::string("STORMLEAF_FONT names \"") + own + "\", which does not exist");
  }
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  for (const char* dir : kFontDirs) {
    std::filesystem::path p = std::filesystem::path(dir) / file;
    std::error_code ec;
    if (std::filesystem::exists(p, ec)) return p.string();
  }
  std::string searched;
  for (const char* dir : kFontDirs) searched += std::string("\n  ") + dir;
  throw DeviceError(std::string("no font: ") + file + " was not found in" + searched +
                    "\ninstall the DejaVu fonts (Debian: fonts-dejavu-core) or set STORMLEAF_FONT "
                    "to a .ttf file");
}

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
  spare_.reserve(kSpareNodes);
  // A map gives out a node only by extraction, so each spare is inserted and taken out again. The
  // padded key gives its string room for later texts of up to 64 bytes.
  for (size_t i = 0; i < kSpareNodes; ++i) {
    Key key{std::string(kSpareTextBytes, ' ') + std::to_string(i), Style{}};
    spare_.push_back(entries_.extract(entries_.emplace(std::move(key), Entry{}).first));
  }
  slots_.reserve(kMaxSlots);
  bold_path_ = find_font_file(true);
  // The bold face is required, and its error leaves the constructor; a missing regular face is
  // replaced by the bold one.
  try {
    regular_path_ = find_font_file(false);
  } catch (const DeviceError&) {
    regular_path_ = bold_path_;
  }
  // This hash goes into every word key, so a pack's pictures are found only under the same fonts
  // and library versions. The linked SDL_ttf counts before the one compiled against.
  Hash h;
  h.add(kWordsVersion);
  add_file(h, bold_path_);
  add_file(h, regular_path_);
  SDL_version ttf;
  SDL_TTF_VERSION(&ttf);
  if (const SDL_version* linked = TTF_Linked_Version()) ttf = *linked;
  h.add(ttf.major), h.add(ttf.minor), h.add(ttf.patch);
  int ft[3] = {0, 0, 0};
  TTF_GetFreeTypeVersion(&ft[0], &ft[1], &ft[2]);
  h.add(ft[0]), h.add(ft[1]), h.add(ft[2]);
  font_key_ = h.value();
}

uint64_t TextCache::word_key(const std::string& text, const Style& style) const {
  Hash h;
  h.add(font_key_);
  // The length goes first, so the text's bytes cannot be taken for the fields that follow.
  h.add(uint64_t(text.size()));
  h.bytes(text.data(), text.size());
  h.add(style.size_px);
  for (const SDL_Color& c : {style.color, style.outline})
    h.add(c.r), h.add(c.g), h.add(c.b), h.add(c.a);
  h.add(style.wrap_px);
  h.add(style.align);
  h.add(style.bold);
  return h.value();
}

void TextCache::use_words(std::shared_ptr<const ArtDiskCache::Pack> pack) {
  words_ = std::move(pack);
  noting_ = true;
  drawn_ = false;
  noted_.clear();
}

// When every word came from the pack, the result is empty, as there is nothing new to store. One
// drawn word is enough to return all that were noted.
std::vector<ArtDiskCache::Packed> TextCache::take_words() {
  noting_ = false;
  words_.reset();
  std::vector<ArtDiskCache::Packed> out;
  if (drawn_) out.swap(noted_);
  noted_.clear();
  return out;
}

namespace {
// Its rows packed, whatever its pitch.
ArtDiskCache::Packed packed(uint64_t key, const SDL_Surface& s) {
  const auto* pixels = static_cast<const uint8_t*>(s.pixels);
  const size_t row = size_t(s.w) * 4;
  // SDL may pad its rows: at width 3 a row is 12 bytes, and a pitch of 16 leaves 4 to drop from
  // each.
  if (size_t(s.pitch) == row) return ArtDiskCache::pack(key, pixels, s.w, s.h);
  std::vector<uint8_t> rows(row * size_t(s.h));
  for (int y = 0; y < s.h; ++y)
    std::memcpy(rows.data() + size_t(y) * row, pixels + size_t(y) * size_t(s.pitch), row);
  return ArtDiskCache::pack(key, rows.data(), s.w, s.h);
}
}  // namespace

// Null for no pack, an unknown word or a failed load alike; get() then draws the word instead.
SDL_Surface* TextCache::from_pack(uint64_t key) {
  int w = 0, h = 0;
  if (!words_ || !words_->size_of(key, w, h)) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kWordsFormat);
  if (!s) return nullptr;
  // load_into() is told no pitch, so it is used only when the rows lie without gaps.
  if (s->pitch != w * 4 || !words_->load_into(key, w, h, static_cast<uint8_t*>(s->pixels))) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

TextCache::~TextCache() {
  for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
}

// One fourteenth of the size, at least 1: 28 gives 2, and 10 gives 1.
int TextCache::outline_px(int size_px) { return std::max(1, size_px / 14); }

// The outline is a setting of the font object, so each width gets a font of its own. A failed open
// is stored as null too and not tried again.
TTF_Font* TextCache::font(int size_px, int outline, bool bold) {
  auto key = std::tuple(size_px, outline, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont((bold ? bold_path_ : regular_path_).c_str(), size_px);
  if (f && outline > 0) TTF_SetFontOutline(f, outline);
  fonts_[key] = f;
  return f;
}

SDL_Surface* TextCache::render(const std::string& text, const Style& style) {
  if (text.empty() || style.size_px <= 0) return nullptr;
  TTF_Font* fill_font = font(style.size_px, 0, style.bold);
  if (!fill_font) return nullptr;
  const int wrapped_align = style.align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                            : style.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                               : TTF_WRAPPED_ALIGN_CENTER;
  // Styles of the same size share a font, so the alignment is set before each drawing.
  TTF_SetFontWrappedAlign(fill_font, wrapped_align);
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(fill_font, text.c_str(), style.color,
                                                        Uint32(std::max(style.wrap_px, 0)));
  if (!surface) return nullptr;

  if (style.outline.a > 0) {
    // The outlined glyphs are `o` pixels larger on every side; the fill sits centred on them.
    int o = outline_px(style.size_px);
    TTF_Font* line_font = font(style.size_px, o, style.bold);
    SDL_Surface* back = nullptr;
    if (line_font) {
      TTF_SetFontWrappedAlign(line_font, wrapped_align);
      // The wrap width grows by the outline on both sides: at size 28, 200 becomes 204. Zero stays
      // zero, so only newlines break.
      int wrap = style.wrap_px > 0 ? style.wrap_px + 2 * o : 0;
      back = TTF_RenderUTF8_Blended_Wrapped(line_font, text.c_str(), style.outline, Uint32(wrap));
    }
    // Without an outline surface the plain fill is returned.
    if (back) {
      SDL_Rect at{o, o, surface->w, surface->h};
      SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(surface, nullptr, back, &at);
      SDL_FreeSurface(surface);
      surface = back;
    }
  }
  return surface;
}

// The text must not be in the map yet, or the fallback would pull out the live entry. A reused
// node still carries its old Entry, which the caller has to overwrite.
TextCache::Entries::node_type TextCache::spare_node(const std::string& text, const Style& style) {
  if (spare_.empty()) return entries_.extract(entries_.emplace(Key{text, style}, Entry{}).first);
  Entries::node_type node = std::move(spare_.back());
  spare_.pop_back();
  node.key().text.assign(text);
  node.key().style = style;
  return node;
}

const TextCache::Entry* TextCache::get(const std::string& text, const Style& style) {
  if (text.empty() || style.size_px <= 0) return nullptr;
  if (auto it = entries_.find(Probe{text, style}); it != entries_.end()) {
    it->second.last_used = frame_;
    return &it->second;
  }
  // Tested after the lookup, so texts already made are still given while held.
  if (hold_) return nullptr;
  const uint64_t word = noting_ ? word_key(text, style) : 0;
  SDL_Surface* surface = noting_ ? from_pack(word) : nullptr;
  const bool drawn = !surface;
  if (drawn) surface = render(text, style);
  if (!surface) return nullptr;
  // Packed pictures are taken as four bytes a pixel in this one format, so others are not noted.
  if (noting_ && surface->format->format == kWordsFormat) {
    drawn_ = drawn_ || drawn;
    noted_.push_back(drawn ? packed(word, *surface) : words_->packed(word, surface->w, surface->h));
  }
  Entry e;
  e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  ++changes_;
  e.width = surface->w;
  e.height = surface->h;
  e.last_used = frame_;
  SDL_FreeSurface(surface);
  // Nothing was stored, so the next call tries again.
  if (!e.texture) return nullptr;
  SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  Entries::node_type node = spare_node(text, style);
  node.mapped() = e;
  // Map nodes do not move, so the pointer holds until end_frame() drops the entry.
  return &entries_.insert(std::move(node)).position->second;
}

std::optional<TextCache::Ink> TextCache::measure(const std::string& text, const Style& style) {
  SDL_Surface* surface = render(text, style);
  if (!surface) return std::nullopt;
  Ink ink;
  ink.width = surface->w;
  ink.height = surface->h;
  // Faint anti-aliasing fringes do not read as touching anything.
  constexpr Uint8 kSeen = 48;
  // The box starts inside out, so the first seen pixel sets all four sides, and x1 stays -1 if
  // there is none.
  int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
  SDL_LockSurface(surface);
  const int bpp = surface->format->BytesPerPixel;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + ptrdiff_t(y) * surface->pitch;
    for (int x = 0; x < surface->w; ++x) {
      Uint32 px = 0;
      std::memcpy(&px, row + ptrdiff_t(x) * bpp, size_t(std::min(bpp, 4)));
      Uint8 r, g, b, a;
      SDL_GetRGBA(px, surface->format, &r, &g, &b, &a);
      if (a < kSeen) continue;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  // Both ends are included: x0 = 3 and x1 = 7 make a width of 5.
  if (x1 >= 0) ink.box = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  return ink;
}

const TextCache::Entry* TextCache::get(const engine::Text& label, const Style& style) {
  if (hold_) return get(label.text(), style);  // a null now is no answer to keep
  const int64_t h = label.device_handle;
  if (h >= 0 && size_t(h) < slots_.size()) {
    Slot& slot = slots_[size_t(h)];
    // The handle is only a hint, as slots_ may have been cleared and filled by other labels since;
    // the slot must name this very label.
    if (slot.label == &label && slot.epoch == epoch_ && slot.revision == label.revision() &&
        slot.style.tie() == style.tie()) {
      // This path skips the map lookup, so the entry's age is renewed here, or a label on screen
      // would lose its texture. A null entry is an answer too and is returned without another try.
      if (slot.entry) const_cast<Entry*>(slot.entry)->last_used = frame_;
      return slot.entry;
    }
  }
  const Entry* e = get(label.text(), style);
  if (h >= 0 && size_t(h) < slots_.size() && slots_[size_t(h)].label == &label) {
    slots_[size_t(h)] = {&label, label.revision(), style, e, epoch_};
  } else {
    // Labels of scenes gone leave their slots behind: start over now and then.
    if (slots_.size() >= kMaxSlots) {
      slots_.clear();
      ++epoch_;
    }
    label.device_handle = int64_t(slots_.size());
    slots_.push_back({&label, label.revision(), style, e, epoch_});
  }
  return e;
}

void TextCache::end_frame() {
  ++frame_;
  // Sweeping every 60 frames means an entry goes 301 to 360 frames after its last use.
  if (frame_ % 60 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.last_used > kKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      // Extracting the node invalidates `it`, so the next position is taken first.
      auto next = std::next(it);
      Entries::node_type node = entries_.extract(it);
      // Staying within the capacity keeps push_back from allocating; a node beyond it is freed.
      if (spare_.size() < spare_.capacity()) spare_.push_back(std::move(node));
      it = next;
      ++epoch_;
      ++changes_;
    } else {
      ++it;
    }
  }
}

}  // namespace device
