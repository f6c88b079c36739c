// The bot plays the campaign or one arena fight headless and writes CSV: for tools/balance.sh.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/settings_file.h"
#include "runner/balance/balance_arena.h"
#include "runner/balance/balance_campaign.h"
#include "runner/balance/balance_jobs.h"
#include "runner/script/cli.h"
#include "runner/session.h"

namespace {

// Turns one command line into CSV rows of simulated play. parse_options fills a single Options,
// and main hands it to the campaign, arena or sweep function. Campaign and sweep open their Output
// before the long work starts, stream rows into it as the runner produces them, and end in finish,
// which turns an error or a failed write into the exit status. Arena runs one fight and prints its
// row to standard output itself. Messages and the progress bar go to standard error, so the CSV
// can be piped.
constexpr int kExitFailure = 2;

// Messages can quote option values and file paths, so the line passes through runner::printable
// before it reaches the terminal.
void say(const std::string& line) {
  std::cerr << "stormleaf-balance: " << runner::printable(line) << '\n';
}

// The defaults and ranges in this text are repeated by hand: the initializers in Options and the
// limits in parse_options must change together with it.
constexpr std::string_view kUsage =
    R"(usage: stormleaf-balance campaign [--seed N | --seeds A-B] [--jobs N] [--levels N]
                         [--strategy NAME] [--hours H] [--attempts N] [--reels N]
                         [--menu-seconds S] [--stall-hours H] [--settings FILE]
                         [--snapshots DIR]
                         [--snapshot-at L,L,...] [--out FILE]
       stormleaf-balance arena --store FILE --boss B --rank R [--seed N] [--point TEXT]
                         [--header]
       stormleaf-balance sweep --snapshots DIR[:DIR...] --seeds A-B
                         [--snapshot-at L,L,...] [--jobs N] [--out FILE]

campaign: from a fresh store, the bot plays levels 1 to N (default 90) in order,
  playing a lost level again, and spends between battles in the menu, until the
  last level is won or --hours of play (default 40) are counted: battle time,
  reel time, 8 s per arena screen and --menu-seconds (default 20) per menu visit.
  One CSV line per battle goes to --out (default standard output), after a header.
  --strategy campaign  spends in the menu and plays on (the default)
             reels     also watches the free-gem reel --reels times (default 20)
                       after each loss
             grind     also fights rank-B arena battles with its duel points
                       (none after a lost one until a level is won), and after a
                       loss replays the won level that pays best per second
             generous  grind with the Generous battle rewards
  --attempts N       give a level up after N battles and play the next (default: never)
  --stall-hours H    stop once no new level was cleared in H hours of play (default: never)
  --settings FILE    the settings to play with (battle rewards), as the game writes them
  --snapshots DIR    save the store there after the levels of --snapshot-at
                     (default 30,60,90), as DIR/after-L.store (DIR/seed-S/ with --seeds)
  --seeds A-B        the campaigns of seeds A to B, on --jobs threads (default: the
                     number of cores), rows in seed order: the same bytes as the
                     --seed runs one after another, with the header once
arena: one arena fight of boss B (0..37) at rank R (1 B, 2 A, 3 S, 4 SS) with the
  progress of a store snapshot; one CSV line to standard output (--header: the
  header line first). --point is copied to the line's first column.
sweep: every arena fight (38 bosses x 4 ranks) on each snapshot DIR/seed-S/after-L.store
  that exists, for seeds A-B and the levels of --snapshot-at, on --jobs threads; the
  header and the lines, in seed, level, boss and rank order. With several folders
  (DIR:DIR, as in PATH), each level's fights take the first where a campaign got past
  it; the progress column names that folder (its last part: the strategy, in
  tools/balance.sh's folders). A level no campaign got past is told on standard error.

All are deterministic for a seed (default 1).
Exit status: 0 when done; 2 for a bad option or a file that cannot be read or written.
)";

// One struct serves all three modes. parse_options accepts every option in every mode, and each
// mode function reads just the fields it needs. An empty string means the option was not given.
struct Options {
  std::string mode;
  uint64_t seed = 1;
  // When set, campaign() takes this range and ignores seed.
  std::optional<std::pair<uint64_t, uint64_t>> seeds;
  // 0 means not given, as --jobs itself starts at 1; threads() then picks the number.
  int jobs = 0;
  int32_t levels = 90;
  // Holds what the options set directly. campaign() copies it and adds the last level, the
  // snapshot levels and folder and, for a single run, the seed.
  runner::CampaignOptions campaign;
  std::string snapshots, out, store, point, settings;
  std::vector<std::string> sweep_from;  // the sweep's folders, in order
  std::set<int32_t> snapshot_at{30, 60, 90};
  // Both start outside the ranges the options accept (0 to 37 and 1 to 4), which is how
  // parse_options tells that arena was not given them.
  int32_t boss = -1, rank = 0;
  bool header = false, help = false;
};

// Cuts the text at each comma. The set sorts the levels and drops repeats, so "60,30,60" gives 30
// and 60.
std::set<int32_t> parse_levels(std::string_view text) {
  std::set<int32_t> levels;
  while (!text.empty()) {
    const size_t comma = text.find(',');
    // With no comma left, comma is npos and substr takes the whole rest, so the last level needs
    // no case of its own.
    levels.insert(
        runner::parse_whole_number<int32_t>("--snapshot-at", text.substr(0, comma), 1, 90));
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
  }
  return levels;
}

// Both ends are inclusive: "1-8" is eight seeds.
std::pair<uint64_t, uint64_t> parse_seeds(std::string_view text) {
  const size_t dash = text.find('-');
  if (dash == std::string_view::npos) throw runner::UsageError{"--seeds wants A-B, as 1-8"};
  // The limit is one below the largest 64-bit value, so that one past the last seed still fits
  // without wrapping to 0.
  const auto a =
      runner::parse_whole_number<uint64_t>("--seeds", text.substr(0, dash), 0, UINT64_MAX - 1);
  const auto b =
      runner::parse_whole_number<uint64_t>("--seeds", text.substr(dash + 1), 0, UINT64_MAX - 1);
  // The order test comes first because the unsigned b - a would wrap for a reversed range. The
  // second test caps a range at 100000 seeds: 1-100000 differs by 99999 and passes, 0-100000 is
  // refused. This also keeps the count in campaign() within an int.
  if (b < a || b - a >= 100000) throw runner::UsageError{"--seeds wants A-B with A <= B"};
  return {a, b};
}

// Also reads --menu-seconds, so the unit is the caller's; the result is above 0 and at most
// `most`.
double parse_hours(std::string_view option, std::string_view text, double most) {
  double v = 0;
  const std::string t(text);
  size_t used = 0;
  try {
    v = std::stod(t, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // stod stops quietly at the first character it cannot use, so the whole text must have been
  // consumed: "2.5h" uses 3 of 4 characters and is refused. Empty text throws and leaves used at
  // 0, equal to its size, hence the separate test. Writing !(v > 0) rather than v <= 0 also
  // refuses NaN, and infinity fails the upper limit.
  if (used != t.size() || t.empty() || !(v > 0) || v > most)
    throw runner::UsageError{std::string(option) + " wants a number above 0 and up to " +
                             std::to_string(static_cast<int>(most)) + ", not " +
                             runner::quoted(text)};
  return v;
}

Options parse_options(int argc, char** argv) {
  Options o;
  // A first word without a dash is the mode. Stepping argc and argv past it leaves the mode word
  // in the program name's place, so split_options sees an ordinary argument list.
  if (argc >= 2 && argv[1][0] != '-') {
    o.mode = argv[1];
    --argc;
    ++argv;
  }
  static constexpr std::string_view kFlags[] = {"--help", "-h", "--header"};
  static constexpr std::string_view kValued[] = {
      "--seed",  "--seeds", "--jobs",     "--levels",    "--attempts",     "--strategy",
      "--hours", "--reels", "--settings", "--snapshots", "--snapshot-at",  "--out",
      "--store", "--boss",  "--rank",     "--point",     "--menu-seconds", "--stall-hours"};
  auto& c = o.campaign;
  // Options are applied in the order they come, so a repeated one overwrites the earlier value.
  for (auto [arg, value] : runner::split_options(argc, argv, kFlags, kValued)) {
    if (arg == "--help" || arg == "-h") o.help = true;
    if (arg == "--header") o.header = true;
    if (arg == "--seed") o.seed = runner::parse_whole_number<uint64_t>(arg, value, 0, UINT64_MAX);
    if (arg == "--seeds") o.seeds = parse_seeds(value);
    if (arg == "--jobs") o.jobs = runner::parse_whole_number<int>(arg, value, 1, 1024);
    if (arg == "--levels") o.levels = runner::parse_whole_number<int32_t>(arg, value, 1, 90);
    if (arg == "--attempts") c.attempts = runner::parse_whole_number<int>(arg, value, 1, 100000);
    if (arg == "--reels") c.reels_per_loss = runner::parse_whole_number<int>(arg, value, 0, 10000);
    if (arg == "--hours") c.hours = parse_hours(arg, value, 100000);
    if (arg == "--menu-seconds") c.menu_seconds = parse_hours(arg, value, 3600);
    if (arg == "--stall-hours") c.stall_hours = parse_hours(arg, value, 100000);
    if (arg == "--strategy") {
      const auto s = runner::strategy_from_name(value);
      if (!s)
        throw runner::UsageError{"unknown strategy " + runner::quoted(value) +
                                 " (campaign, reels, grind or generous)"};
      c.strategy = *s;
    }
    if (arg == "--settings") o.settings = value;
    if (arg == "--snapshots") o.snapshots = value;
    if (arg == "--snapshot-at") o.snapshot_at = parse_levels(value);
    if (arg == "--out") o.out = value;
    if (arg == "--store") o.store = value;
    if (arg == "--boss") o.boss = runner::parse_whole_number<int32_t>(arg, value, 0, 37);
    if (arg == "--rank") o.rank = runner::parse_whole_number<int32_t>(arg, value, 1, 4);
    if (arg == "--point") o.point = value;
  }
  // Help returns before the checks on mode and required options, so --help works alone. A
  // malformed value has already thrown in the loop above.
  if (o.help) return o;
  if (o.mode == "arena" && (o.store.empty() || o.boss < 0 || o.rank == 0))
    throw runner::UsageError{"arena wants --store FILE, --boss B and --rank R"};
  // sweep() dereferences o.seeds without a test and relies on this check.
  if (o.mode == "sweep" && (o.snapshots.empty() || !o.seeds))
    throw runner::UsageError{"sweep wants --snapshots DIR and --seeds A-B"};
  if (o.mode == "sweep")
    for (std::string_view rest = o.snapshots; !rest.empty();) {
      const size_t colon = rest.find(':');
      // An empty part between colons is skipped: "a::b" gives the folders a and b. Their order
      // matters, since the first suitable folder is taken for each level.
      if (colon != 0) o.sweep_from.emplace_back(rest.substr(0, colon));
      rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    }
  if (o.mode != "campaign" && o.mode != "arena" && o.mode != "sweep")
    throw runner::UsageError{o.mode.empty() ? "say campaign, arena or sweep"
                                            : "unknown mode " + runner::quoted(o.mode) +
                                                  " (campaign, arena or sweep)"};
  return o;
}

int threads(const Options& o) {
  if (o.jobs > 0) return o.jobs;
  // hardware_concurrency may return 0 when the number of cores is unknown; at least one thread is
  // then used.
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Where the lines go: --out, or standard output.
class Output {
 public:
  explicit Output(const std::string& path) : path_(path) {
    // Opening truncates, so an existing file loses its old rows here, before any new one is
    // written.
    if (!path.empty()) file_.open(path, std::ios::trunc);
  }
  // Asked right after construction, so that a bad path ends the run before hours of play are
  // simulated.
  bool ok() const { return path_.empty() || file_.is_open(); }
  std::ostream& stream() { return path_.empty() ? std::cout : file_; }
  // Flushes and reports the stream's state. A stream's error bits stay set, so a write that failed
  // much earlier is caught here too.
  bool close() { return path_.empty() ? static_cast<bool>(std::cout.flush()) : !!file_.flush(); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::ofstream file_;
};

// A bar on standard error while the jobs run, done / total; a line per step when that is
// no terminal.
void progress(const char* what, int done, int total) {
  if (!::isatty(2)) {
    if (done > 0) std::cerr << what << ' ' << done << '/' << total << " done\n";
    return;
  }
  constexpr int kWidth = 40;
  // Integer division rounds down: 3 of 8 fills 15 of the 40 cells. A total of 0 shows a full bar
  // instead of dividing by zero.
  const int fill = total ? done * kWidth / total : kWidth;
  std::cerr << '\r' << what << " [" << std::string(fill, '#') << std::string(kWidth - fill, '.')
            << "] " << done << '/' << total << (done == total ? "\n" : "") << std::flush;
}

// The exit status of a run that wrote to `out`: its error, or a write that failed.
int finish(Output& out, const std::string& error) {
  // The run's own error is told first, and the write check is then skipped.
  if (!error.empty()) {
    say(error);
    return kExitFailure;
  }
  if (!out.close()) {
    say("cannot write " + (out.path().empty() ? std::string("the standard output") : out.path()));
    return kExitFailure;
  }
  return 0;
}

// The settings are read before the output is opened, so a bad settings file leaves an existing
// --out file untouched.
int campaign(const Options& o) {
  engine::Settings settings;
  if (!o.settings.empty()) {
    std::string error;
    const auto text = runner::read_text(o.settings, "the settings file", error);
    if (!text) {
      say(error);
      return kExitFailure;
    }
    engine::SettingsRead read = engine::parse_settings(*text);
    if (read.error) {
      say("the settings file " + o.settings + " " + *read.error);
      return kExitFailure;
    }
    // Warnings are told but do not stop the run; only read.error does.
    for (const auto& w : read.warnings) say("settings: " + w);
    settings = read.settings;
  }
  Output out(o.out);
  if (!out.ok()) {
    say("cannot write " + o.out);
    return kExitFailure;
  }
  runner::CampaignOptions c = o.campaign;
  c.last_level = o.levels;
  c.snapshot_after = o.snapshot_at;
  // Without --seeds the range is the one seed, giving a count of 1.
  const auto [first, last] = o.seeds ? *o.seeds : std::pair{o.seed, o.seed};
  const int count = static_cast<int>(last - first + 1);
  std::string error;
  // Tests whether --seeds was given, not how many seeds it holds: "5-5" still goes through
  // run_campaigns. That branch writes no header here, while the single run below writes its own.
  if (o.seeds) {
    c.snapshot_dir = o.snapshots;
    error = runner::run_campaigns(c, first, last, threads(o), settings, out.stream(),
                                  [&](int done) { progress("campaigns", done, count); });
  } else {
    // One seed: its snapshots straight in the folder named.
    out.stream() << runner::campaign_csv_header() << '\n';
    c.seed = o.seed;
    c.snapshot_dir = o.snapshots;
    // The same seed goes to both the session and the campaign options; the two must agree for a
    // run to repeat.
    runner::Session::Config config = runner::Session::bare(o.seed);
    config.settings = settings;
    runner::Session session(std::move(config));
    error = run_campaign(session.engine(), c, out.stream()).error;
  }
  return finish(out, error);
}

int arena(const Options& o) {
  runner::ArenaFight fight{o.store, o.point, "", o.boss, o.rank, o.seed};
  std::string error;
  // The fight runs before anything is printed, so a failed one leaves standard output empty,
  // without even a header.
  auto row = runner::run_arena_fight(fight, error);
  if (!row) {
    say(error);
    return kExitFailure;
  }
  if (o.header) std::cout << runner::arena_csv_header() << '\n';
  std::cout << *row << '\n';
  return 0;
}

int sweep(const Options& o) {
  Output out(o.out);
  if (!out.ok()) {
    say("cannot write " + o.out);
    return kExitFailure;
  }
  std::vector<int32_t> unreached;
  const std::vector<runner::ArenaFight> fights =
      runner::sweep_fights(o.sweep_from, *o.seeds, o.snapshot_at, unreached);
  // A level with no snapshot is told and left out; the other levels are still fought, and the exit
  // status does not change.
  for (int32_t point : unreached)
    say("no arena fights after level " + std::to_string(point) +
        ": no campaign got past it (no snapshot after-" + std::to_string(point) +
        ".store for seeds " + std::to_string(o.seeds->first) + "-" +
        std::to_string(o.seeds->second) + ")");
  const int count = static_cast<int>(fights.size());
  out.stream() << runner::arena_csv_header() << '\n';
  int done = 0;
  // 1000 fights give a step of 50. Below 20 the division gives 0, and max keeps the step at 1 so
  // that the modulo below is valid.
  const int step = std::max(1, count / 20);  // a line per 5 % when no terminal watches
  const std::string error = runner::run_in_order(
      count, threads(o),
      [&](int i) {
        // Each job reads the const list of fights and keeps its row and error in locals; the
        // output stream and the done counter are touched only in the second callback.
        std::string why;
        auto row = runner::run_arena_fight(fights[static_cast<size_t>(i)], why);
        // A result carries either a finished line or an error, so a failed fight adds no text to
        // the CSV.
        return runner::JobResult{row ? *row + '\n' : "", row ? "" : why};
      },
      [&](const runner::JobResult& r) {
        out.stream() << r.text;
        // The test against count reports the end even when it is no multiple of the step: 47
        // fights have a step of 2, so 46 is followed by 47. A terminal gets every step.
        if (++done % step == 0 || done == count || ::isatty(2)) progress("arena", done, count);
      });
  return finish(out, error);
}

}  // namespace

// Arena can be the fallback here because parse_options throws on an unknown mode, except when help
// was asked for.
int main(int argc, char** argv) {
  return runner::tool_main("stormleaf-balance", kUsage, kExitFailure, argc, argv, parse_options,
                           [](const Options& o) {
                             if (o.mode == "campaign") return campaign(o);
                             return o.mode == "sweep" ? sweep(o) : arena(o);
                           });
}
