// The bot plays the campaign or one arena fight headless and writes CSV: for tools/balance.sh.
#include <cstdint>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "runner/balance/balance_arena.h"
#include "runner/balance/balance_campaign.h"
#include "runner/script/cli.h"
#include "runner/session.h"

namespace {

constexpr int kExitFailure = 2;

void say(const std::string& line) {
  std::cerr << "stormleaf-balance: " << runner::printable(line) << '\n';
}

constexpr std::string_view kUsage =
    R"(usage: stormleaf-balance campaign [--seed N] [--levels N] [--attempts N]
                         [--snapshots DIR] [--snapshot-at L,L,...] [--out FILE]
       stormleaf-balance arena --store FILE --boss B --rank R [--seed N] [--point TEXT]
                         [--header]

campaign: from a fresh store, the bot plays levels 1 to N (default 90) in order,
  playing a lost level again up to --attempts battles (default 10) before giving
  it up, and spends between battles in the menu. One CSV line per battle goes to
  --out (default standard output).
  --snapshots DIR    save the store there after the levels of --snapshot-at
                     (default 30,60,90), as DIR/after-L.store
arena: one arena fight of boss B (0..37) at rank R (1 B, 2 A, 3 S, 4 SS) with the
  progress of a store snapshot; one CSV line to standard output (--header: the
  header line first). --point is copied to the line's first column.

Both are deterministic for a --seed (default 1).
Exit status: 0 when done; 2 for a bad option or a file that cannot be read or written.
)";

struct Options {
  std::string mode;
  uint64_t seed = 1;
  int32_t levels = 90;
  int attempts = 10;
  std::string snapshots, out, store, point;
  std::set<int32_t> snapshot_at{30, 60, 90};
  int32_t boss = -1, rank = 0;
  bool header = false, help = false;
};

std::set<int32_t> parse_levels(std::string_view text) {
  std::set<int32_t> levels;
  while (!text.empty()) {
    const size_t comma = text.find(',');
    levels.insert(
        runner::parse_whole_number<int32_t>("--snapshot-at", text.substr(0, comma), 1, 90));
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
  }
  return levels;
}

Options parse_options(int argc, char** argv) {
  Options o;
  if (argc >= 2 && argv[1][0] != '-') {
    o.mode = argv[1];
    --argc;
    ++argv;
  }
  static constexpr std::string_view kFlags[] = {"--help", "-h", "--header"};
  static constexpr std::string_view kValued[] = {
      "--seed", "--levels", "--attempts", "--snapshots", "--snapshot-at",
      "--out",  "--store",  "--boss",     "--rank",      "--point"};
  for (auto [arg, value] : runner::split_options(argc, argv, kFlags, kValued)) {
    if (arg == "--help" || arg == "-h") o.help = true;
    if (arg == "--header") o.header = true;
    if (arg == "--seed") o.seed = runner::parse_whole_number<uint64_t>(arg, value, 0, UINT64_MAX);
    if (arg == "--levels") o.levels = runner::parse_whole_number<int32_t>(arg, value, 1, 90);
    if (arg == "--attempts") o.attempts = runner::parse_whole_number<int>(arg, value, 1, 1000);
    if (arg == "--snapshots") o.snapshots = value;
    if (arg == "--snapshot-at") o.snapshot_at = parse_levels(value);
    if (arg == "--out") o.out = value;
    if (arg == "--store") o.store = value;
    if (arg == "--boss") o.boss = runner::parse_whole_number<int32_t>(arg, value, 0, 37);
    if (arg == "--rank") o.rank = runner::parse_whole_number<int32_t>(arg, value, 1, 4);
    if (arg == "--point") o.point = value;
  }
  if (o.help) return o;
  if (o.mode == "arena" && (o.store.empty() || o.boss < 0 || o.rank == 0))
    throw runner::UsageError{"arena wants --store FILE, --boss B and --rank R"};
  if (o.mode != "campaign" && o.mode != "arena")
    throw runner::UsageError{o.mode.empty() ? "say campaign or arena"
                                            : "unknown mode " + runner::quoted(o.mode) +
                                                  " (campaign or arena)"};
  return o;
}

int campaign(const Options& o) {
  runner::CampaignOptions c;
  c.last_level = o.levels;
  c.attempts = o.attempts;
  c.snapshot_dir = o.snapshots;
  c.snapshot_after = o.snapshot_at;
  std::ofstream file;
  if (!o.out.empty()) {
    file.open(o.out, std::ios::trunc);
    if (!file) {
      say("cannot write " + o.out);
      return kExitFailure;
    }
  }
  runner::Session session(runner::Session::bare(o.seed));
  const runner::CampaignSummary s =
      run_campaign(session.engine(), c, o.out.empty() ? std::cout : file);
  if (!s.error.empty()) {
    say(s.error);
    return kExitFailure;
  }
  if (file.is_open() && !file.flush()) {
    say("cannot write " + o.out);
    return kExitFailure;
  }
  return 0;
}

int arena(const Options& o) {
  runner::ArenaFight fight{o.store, o.point, o.boss, o.rank, o.seed};
  std::string error;
  auto row = runner::run_arena_fight(fight, error);
  if (!row) {
    say(error);
    return kExitFailure;
  }
  if (o.header) std::cout << runner::arena_csv_header() << '\n';
  std::cout << *row << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return runner::tool_main(
      "stormleaf-balance", kUsage, kExitFailure, argc, argv, parse_options,
      [](const Options& o) { return o.mode == "campaign" ? campaign(o) : arena(o); });
}
