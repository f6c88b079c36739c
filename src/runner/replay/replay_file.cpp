/*
 * Turns a Replay into one self-checking string of bytes and back. The bytes carry no field names,
 * so encode_replay and decode_replay must walk the fields in the same order with the same widths;
 * a change to one needs the same change in the other and a new kFormat. Decoding tests the magic
 * word, then the checksum, then the layout number, and reads fields after that. The Reader reports
 * bad data by throwing Damaged, which decode_replay turns into nullopt and a message.
 */
#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>

#include "engine/number_text.h"
#include "runner/replay/replay.h"

#ifndef STORMLEAF_VERSION
// Builds made without the macro all call themselves "dev", so they accept each other's replays.
#define STORMLEAF_VERSION "dev"
#endif

namespace runner {

namespace {

constexpr std::string_view kMagic = "STLFRPLY";
// Compared for equality when read, so raising it makes files of the earlier layout unreadable.
constexpr uint32_t kFormat = 1;
constexpr size_t kChecksumBytes = 8;
constexpr size_t kMaxText = 256;
constexpr size_t kMaxSettings = size_t{64} * 1024;

// 64-bit FNV-1a: xor the byte in, then multiply, wrapping modulo 2^64. Filed checksums and input
// digests both come from it, so another constant or order would make existing files fail.
uint64_t fnv1a(std::string_view bytes) {
  uint64_t h = 0xcbf29ce484222325ULL;
  for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ULL;
  return h;
}

class Writer {
 public:
  // Seven bits a byte, lowest group first, with the top bit set while more follow: 300 becomes AC
  // 02. The loop tests at its end so that 0 still writes one byte.
  void u(uint64_t v) {
    do {
      uint8_t b = v & 0x7F;
      v >>= 7;
      out_ += static_cast<char>(v ? b | 0x80 : b);
    } while (v);
  }
  // Folds the sign into the lowest bit, so 0, -1, 1, -2 become 0, 1, 2, 3 and small negative
  // numbers stay short. A plain cast would make -1 take ten bytes.
  void i(int64_t v) { u((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
  void f32(float v) { fixed(engine::bit_cast<uint32_t>(v), 4); }
  void f64(double v) { fixed(engine::bit_cast<uint64_t>(v), 8); }
  void text(std::string_view s) {
    u(s.size());
    out_ += s;
  }
  // Lowest byte first by shifting, so the file does not depend on the machine's byte order.
  void fixed(uint64_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) out_ += static_cast<char>((v >> (8 * k)) & 0xFF);
  }
  std::string& out() { return out_; }

 private:
  std::string out_;
};

struct Damaged : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  // Shifts 0 to 63 in steps of seven allow ten bytes, enough for any 64-bit value; a tenth byte
  // that still asks for more ends in the throw.
  uint64_t u() {
    uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      uint8_t b = byte();
      v |= static_cast<uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return v;
    }
    throw Damaged("a number runs on too long");
  }
  int64_t i() {
    uint64_t z = u();
    // The right-hand side is 0 for even z and all ones for odd z, undoing Writer::i: z = 3 gives 1
    // ^ ~0 = -2.
    return static_cast<int64_t>((z >> 1) ^ (~(z & 1) + 1));
  }
  // The limit itself is allowed, so callers with an exclusive bound pass one less.
  uint64_t at_most(uint64_t limit, const char* what) {
    uint64_t v = u();
    if (v > limit) throw Damaged(std::string(what) + " is out of range");
    return v;
  }
  // A count can never exceed the bytes left, so a damaged one cannot ask for a huge allocation.
  size_t count(const char* what) { return at_most(in_.size() - pos_, what); }
  float f32() { return engine::bit_cast<float>(static_cast<uint32_t>(fixed(4))); }
  double f64() { return engine::bit_cast<double>(fixed(8)); }
  std::string text(size_t limit = kMaxText) {
    size_t n = at_most(limit, "a text's length");
    need(n);
    std::string s(in_.substr(pos_, n));
    pos_ += n;
    return s;
  }
  uint64_t fixed(int bytes) {
    need(bytes);
    uint64_t v = 0;
    for (int k = 0; k < bytes; ++k)
      v |= static_cast<uint64_t>(static_cast<uint8_t>(in_[pos_ + k])) << (8 * k);
    pos_ += bytes;
    return v;
  }
  bool done() const { return pos_ == in_.size(); }

 private:
  uint8_t byte() {
    need(1);
    return static_cast<uint8_t>(in_[pos_++]);
  }
  void need(size_t n) {
    // Compares with what is left instead of adding to pos_, since a sum could wrap. pos_ moves
    // after this check has passed, so it stays within the input and the subtraction cannot go
    // below zero.
    if (in_.size() - pos_ < n) throw Damaged("it ends in the middle");
  }
  std::string_view in_;
  size_t pos_ = 0;
};

// The map is walked in key order, so equal stores give equal bytes.
void write_store(Writer& w, const std::map<std::string, int32_t>& store) {
  w.u(store.size());
  for (const auto& [key, value] : store) {
    w.text(key);
    w.i(value);
  }
}

std::map<std::string, int32_t> read_store(Reader& r) {
  std::map<std::string, int32_t> store;
  for (size_t n = r.count("the store's size"); n > 0; --n) {
    std::string key = r.text();
    const int64_t v = r.i();
    // Tested while still 64 bits wide: after the cast an oversized value would look like a valid
    // one.
    if (v < INT32_MIN || v > INT32_MAX) throw Damaged("a saved value is out of range");
    store[key] = static_cast<int32_t>(v);
  }
  return store;
}

// Leans on the three pointer kinds standing together in the enum, as is_key leans on the key kinds
// coming first. The kinds are also filed as numbers, so reordering them would change what existing
// files mean.
bool is_pointer(ReplayEvent::Kind k) {
  return k >= ReplayEvent::Kind::PointerDown && k <= ReplayEvent::Kind::PointerUp;
}
bool is_key(ReplayEvent::Kind k) { return k <= ReplayEvent::Kind::KeyUp; }

}  // namespace

std::string_view game_version() { return STORMLEAF_VERSION; }

uint32_t Replay::frame_count() const {
  // Added up in 64 bits and then capped, because several 32-bit counts could wrap to a small
  // total.
  uint64_t n = 0;
  for (const auto& run : frames) n += run.count;
  return static_cast<uint32_t>(std::min<uint64_t>(n, UINT32_MAX));
}

double Replay::seconds() const {
  double s = 0;
  for (const auto& run : frames) s += static_cast<double>(run.seconds) * run.count;
  return s;
}

// Hashes all the fields of an event, even those its kind does not use. Those must therefore keep
// their defaults when recorded and when decoded, or the same input would give two digests.
uint64_t events_digest(const std::vector<ReplayEvent>& events) {
  Writer w;
  for (const auto& e : events) {
    w.u(e.frame);
    w.u(static_cast<uint8_t>(e.kind));
    w.u(static_cast<uint8_t>(e.key));
    w.i(e.pointer);
    w.f32(e.x);
    w.f32(e.y);
  }
  return fnv1a(w.out());
}

std::string encode_replay(const Replay& r) {
  Writer w;
  w.out() += kMagic;
  w.u(kFormat);
  w.text(r.version);
  w.text(r.scene);
  w.i(r.level);
  w.text(r.battle);
  w.i(r.recorded_at);
  w.u(r.random.seed);
  // Full-width words: a 64-bit value with high bits set would take up to ten bytes through u().
  for (uint64_t word : r.random.words) w.fixed(word, 8);
  w.f32(r.time.time_scale);
  w.f32(r.time.delta_time);
  w.f32(r.time.unscaled_delta_time);
  w.f64(r.time.time);
  w.f64(r.time.scene_time);
  w.f64(r.time.unscaled_time);
  w.u(r.time.frame_count);
  uint64_t held = 0;
  // Bit k stands for key number k: keys 0 and 3 held give 9.
  for (size_t k = 0; k < r.held.size(); ++k)
    if (r.held[k]) held |= 1ULL << k;
  w.u(held);
  w.text(r.settings);
  w.u(r.statics.size());
  for (const auto& [name, value] : r.statics) {
    w.text(name);
    w.f64(value);
  }
  write_store(w, r.store);
  w.u(r.frames.size());
  for (const auto& run : r.frames) {
    w.f32(run.seconds);
    w.u(run.count);
  }
  w.u(r.events.size());
  uint32_t frame = 0;
  for (const auto& e : r.events) {
    // Frames 5, 5 and 9 are written as 5, 0 and 4. An event out of order would make this unsigned
    // difference wrap, and the decoder would refuse the file.
    w.u(e.frame - frame);  // events are in frame order: the gaps are small
    frame = e.frame;
    w.u(static_cast<uint8_t>(e.kind));
    if (is_pointer(e.kind)) {
      w.i(e.pointer);
      w.f32(e.x);
      w.f32(e.y);
    } else if (is_key(e.kind)) {
      w.u(static_cast<uint8_t>(e.key));
    }
  }
  w.text(r.next_scene);
  w.u(static_cast<uint8_t>(r.result));
  write_store(w, r.store_changes);
  w.fixed(r.fields_digest, 8);
  w.fixed(r.input_digest, 8);
  // The hash is worked out before fixed() appends it, so it covers everything from the magic word
  // to the input digest but not itself.
  w.fixed(fnv1a(w.out()), kChecksumBytes);
  return std::move(w.out());
}

std::optional<Replay> decode_replay(std::string_view bytes, std::string& error) {
  // Tested before the checksum, so a file of another sort is told apart from a damaged replay.
  if (bytes.size() < kMagic.size() || bytes.substr(0, kMagic.size()) != kMagic) {
    error = "it is not a replay file";
    return std::nullopt;
  }
  if (bytes.size() < kMagic.size() + kChecksumBytes) {
    error = "it is damaged: it ends in the middle";
    return std::nullopt;
  }
  // Cannot wrap: the size check above leaves room for the magic word and the checksum.
  const std::string_view body = bytes.substr(0, bytes.size() - kChecksumBytes);
  Reader tail(bytes.substr(body.size()));
  if (tail.fixed(kChecksumBytes) != fnv1a(body)) {
    error = "it is damaged: its checksum does not match";
    return std::nullopt;
  }
  try {
    Reader rd(body.substr(kMagic.size()));
    // Read ahead of all fields, so that bytes of another layout are never taken for this one's.
    if (uint64_t format = rd.u(); format != kFormat)
      throw Damaged("its layout (" + std::to_string(format) + ") is not one this game reads");
    Replay r;
    r.version = rd.text();
    r.scene = rd.text();
    const int64_t level = rd.i();
    if (level < INT32_MIN || level > INT32_MAX) throw Damaged("its level is out of range");
    r.level = static_cast<int32_t>(level);
    r.battle = rd.text();
    // ReplayLibrary::add builds a file name from this text, so dots and path separators must not
    // get through. The cast is needed because isalnum is undefined for negative char values.
    for (char c : r.battle)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-')
        throw Damaged("its battle's name is not one the game writes");
    r.recorded_at = rd.i();
    r.random.seed = rd.u();
    for (uint64_t& word : r.random.words) word = rd.fixed(8);
    r.time.time_scale = rd.f32();
    r.time.delta_time = rd.f32();
    r.time.unscaled_delta_time = rd.f32();
    r.time.time = rd.f64();
    r.time.scene_time = rd.f64();
    r.time.unscaled_time = rd.f64();
    r.time.frame_count = rd.u();
    // With n keys the largest mask is 2^n - 1, so a bit beyond the last key is refused. The shift
    // needs n to stay below 64.
    const uint64_t held = rd.at_most((1ULL << r.held.size()) - 1, "the held keys");
    for (size_t k = 0; k < r.held.size(); ++k) r.held[k] = held & (1ULL << k);
    r.settings = rd.text(kMaxSettings);
    for (size_t n = rd.count("the number of class-wide fields"); n > 0; --n) {
      // Read in a statement of its own: the order in which a call's arguments are evaluated is not
      // fixed, and the name comes before its number in the file.
      std::string name = rd.text();
      r.statics.emplace_back(std::move(name), rd.f64());
    }
    r.store = read_store(rd);
    // The frames are counted before any is played, so a crafted count is refused at once.
    uint64_t frames = 0;
    for (size_t n = rd.count("the number of frame runs"); n > 0; --n) {
      FrameRun run;
      run.seconds = rd.f32();
      run.count = static_cast<uint32_t>(rd.at_most(kMaxReplayFrames, "a frame run"));
      // Put as a negated range so that NaN, which fails both comparisons, is refused too.
      if (!(run.seconds >= 0 && run.seconds <= engine::Time::kMaxFrame))
        throw Damaged("a frame's length is out of range");
      frames += run.count;
      if (frames > kMaxReplayFrames)
        throw Damaged("it has more than " + std::to_string(kMaxReplayFrames) + " frames");
      r.frames.push_back(run);
    }
    uint64_t frame = 0;
    for (size_t n = rd.count("the number of events"); n > 0; --n) {
      ReplayEvent e;
      frame += rd.at_most(kMaxReplayFrames, "an event's frame");
      // An event may equal the frame count: in a battle of 10 frames, number 10 marks input queued
      // after frame 9, which Playback::finish hands over at the end.
      if (frame > frames) throw Damaged("an event comes after the battle's end");
      e.frame = static_cast<uint32_t>(frame);
      // Bounded before the cast, because Playback::queue uses the kind to index a table.
      e.kind = static_cast<ReplayEvent::Kind>(
          rd.at_most(static_cast<uint8_t>(ReplayEvent::Kind::AppResume), "an event's kind"));
      if (is_pointer(e.kind)) {
        e.pointer = rd.i();
        e.x = rd.f32();
        e.y = rd.f32();
      } else if (is_key(e.kind)) {
        e.key = static_cast<engine::Key>(
            rd.at_most(static_cast<uint8_t>(engine::Key::Count) - 1, "an event's key"));
      }
      r.events.push_back(e);
    }
    r.next_scene = rd.text();
    // Bounded for the same reason: playback looks up the result's name by this number.
    r.result = static_cast<BattleResult>(
        rd.at_most(static_cast<uint8_t>(BattleResult::Lost), "the battle's result"));
    r.store_changes = read_store(rd);
    r.fields_digest = rd.fixed(8);
    // Carried along without a comparison here; playback holds it against the digest of the events
    // it queues again.
    r.input_digest = rd.fixed(8);
    if (!rd.done()) throw Damaged("it has bytes after its end");
    return r;
  } catch (const Damaged& e) {
    error = std::string("it is damaged: ") + e.what();
    return std::nullopt;
  }
}

}  // namespace runner
