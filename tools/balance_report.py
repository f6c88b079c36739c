#!/usr/bin/env python3
"""Usage: tools/balance_report.py DIR

Reads DIR/campaign.csv and DIR/arena.csv (written by tools/balance.sh) and
writes DIR/report.html: one self-contained page with the plots inlined as PNG
and the list of findings.
"""
import base64
import csv
import html
import io
import statistics
import sys
from collections import defaultdict
from pathlib import Path

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

LEVELS = range(1, 91)
RANKS = {1: "B", 2: "A", 3: "S", 4: "SS"}
BOSSES = 38
# A level is trivial when every seed won it at the first try losing less than this share of its health.
TRIVIAL_HEALTH_SHARE = 0.10


def read_rows(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def num(row, key):
    return float(row[key])


def median_or_none(values):
    return statistics.median(values) if values else None


def png(fig):
    buf = io.BytesIO()
    fig.savefig(buf, format="png", dpi=100, bbox_inches="tight")
    plt.close(fig)
    return base64.b64encode(buf.getvalue()).decode("ascii")


def ranges(levels):
    """[3, 4, 5, 9] -> '3-5, 9'."""
    out, run = [], []
    for lv in sorted(levels):
        if run and lv == run[-1] + 1:
            run.append(lv)
            continue
        if run:
            out.append(f"{run[0]}-{run[-1]}" if len(run) > 1 else str(run[0]))
        run = [lv]
    if run:
        out.append(f"{run[0]}-{run[-1]}" if len(run) > 1 else str(run[0]))
    return ", ".join(out) if out else "none"


class Campaign:
    def __init__(self, rows):
        self.rows = rows
        self.seeds = sorted({int(r["seed"]) for r in rows})
        self.by_level = defaultdict(list)
        for r in rows:
            self.by_level[int(r["level"])].append(r)
        self.levels = sorted(self.by_level)

    def last_battle(self, seed, level):
        rows = [r for r in self.by_level[level] if int(r["seed"]) == seed]
        return rows[-1] if rows else None

    def per_level(self, key):
        """Median over seeds of `key` at each level's last battle."""
        xs, ys, _, _ = self.spread(key)
        return xs, ys

    def spread(self, key):
        """Levels, and the median, lowest and highest over seeds of `key` at each level's last battle."""
        xs, mid, lo, hi = [], [], [], []
        for lv in LEVELS:
            vals = [num(r, key) for s in self.seeds if (r := self.last_battle(s, lv))]
            if vals:
                xs.append(lv)
                mid.append(statistics.median(vals))
                lo.append(min(vals))
                hi.append(max(vals))
        return xs, mid, lo, hi


def plot_wins(c):
    fig, (a1, a2, a3) = plt.subplots(3, 1, figsize=(12, 10), sharex=True)
    xs, rate, cleared, clear_time, losses = [], [], [], [], []
    for lv in LEVELS:
        rows = c.by_level[lv]
        if not rows:
            continue
        wins = [r for r in rows if r["result"] == "win"]
        xs.append(lv)
        rate.append(100 * len(wins) / len(rows))
        cleared.append(100 * len({r["seed"] for r in wins}) / len(c.seeds))
        clear_time.append(median_or_none([num(r, "seconds") for r in wins]))
        losses.append(sum(r["result"] != "win" for r in rows) / len(c.seeds))
    a1.bar(xs, rate, color="#4c72b0", label="battles won (% of battles played)")
    a1.plot(xs, cleared, "o-", color="#dd8452", ms=3, label="seeds that cleared it (%)")
    a1.set_ylabel("win rate (%)")
    a1.set_ylim(0, 105)
    a1.legend(loc="upper right")
    a1.set_title("Win rate per level")
    tx = [x for x, t in zip(xs, clear_time) if t is not None]
    a2.plot(tx, [t for t in clear_time if t is not None], "o-", ms=3, color="#55a868")
    a2.set_ylabel("clear time (game s, median of wins)")
    a2.set_title("Clear time per level")
    a3.bar(xs, losses, color="#c44e52")
    a3.set_ylabel("losses per seed (mean)")
    a3.set_xlabel("level")
    a3.set_title("Losses per level (a seed gives a level up after 10 battles)")
    for a in (a1, a2, a3):
        a.grid(alpha=0.3)
    return png(fig)


def plot_stats(c):
    keys = [
        ("player_level", "player level"),
        ("damage", "damage"),
        ("defence", "defence"),
        ("health", "health"),
        ("crit", "critical (%)"),
        ("damage_taken", "damage taken in the battle"),
    ]
    fig, axes = plt.subplots(3, 2, figsize=(12, 10), sharex=True)
    for (key, label), a in zip(keys, axes.flat):
        xs, mid, lo, hi = c.spread(key)
        a.fill_between(xs, lo, hi, color="#4c72b0", alpha=0.2, label="lowest..highest seed")
        a.plot(xs, mid, "-", color="#4c72b0", label="median")
        a.set_ylabel(label)
        a.grid(alpha=0.3)
    for a in axes[-1]:
        a.set_xlabel("level")
    axes[0][0].legend(loc="lower right")
    fig.suptitle("The player across the campaign (over seeds, each level's last battle)")
    return png(fig)


def plot_foes(c):
    fig, (a1, a2) = plt.subplots(2, 1, figsize=(12, 8), sharex=True)
    for key, label, colour in [("damage", "player's damage (median)", "#4c72b0"),
                               ("enemy_health", "an enemy's health (mean of the level)", "#c44e52")]:
        xs, ys = c.per_level(key)
        a1.plot(xs, ys, label=label, color=colour)
    bx = [lv for lv in LEVELS if c.by_level[lv] and num(c.by_level[lv][0], "boss_health") > 0]
    a1.plot(bx, [num(c.by_level[lv][0], "boss_health") for lv in bx], "s", color="#8172b2",
            label="the boss's health (boss levels)")
    a1.set_yscale("log")
    a1.set_ylabel("health, damage (log scale)")
    a1.set_title("The player's damage against what the level sends")
    a1.legend()
    a1.grid(alpha=0.3, which="both")
    for key, label, colour in [("defence", "player's defence (median)", "#4c72b0"),
                               ("enemy_damage", "an enemy's damage", "#c44e52")]:
        xs, ys = c.per_level(key)
        a2.plot(xs, ys, label=label, color=colour)
    a2.set_ylabel("damage, defence")
    a2.set_xlabel("level")
    a2.set_title("The player's defence against the enemies' damage (a hit takes (damage - defence) / 3)")
    a2.legend()
    a2.grid(alpha=0.3)
    return png(fig)


def plot_progress(c):
    keys = [("helmet", "helmet"), ("armor", "armor"), ("ring", "ring"), ("neck", "neck"),
            ("book_skill_levels", "skill levels of the book in use"), ("book", "book in use"),
            ("tier", "transformation tier")]
    fig, a = plt.subplots(figsize=(12, 5))
    for key, label in keys:
        xs, ys = c.per_level(key)
        a.plot(xs, ys, label=label)
    a.set_xlabel("level")
    a.set_ylabel("level bought (median over seeds)")
    a.set_title("What the spending bought by each level")
    a.grid(alpha=0.3)
    a.legend(ncol=4)
    return png(fig)


def plot_income(c):
    fig, (a1, a2) = plt.subplots(2, 1, figsize=(12, 9), sharex=True)
    for key, label, colour in [("gold", "gold earned per battle", "#dd8452"),
                               ("next_gold_price", "price of the cheapest next gold upgrade",
                                "#4c72b0"),
                               ("gold_left", "gold held going into the battle", "#55a868")]:
        xs, ys = c.per_level(key)
        a1.plot(xs, [max(y, 1) for y in ys], label=label, color=colour)
    a1.set_yscale("log")
    a1.set_ylabel("gold (log scale, 0 drawn as 1)")
    a1.set_title("Gold income against the price of the next upgrade (median over seeds)")
    a1.legend()
    a1.grid(alpha=0.3, which="both")
    for key, label, colour in [("gems", "gems earned per battle", "#dd8452"),
                               ("next_gem_price", "price of the next book or tier", "#4c72b0"),
                               ("gems_left", "gems held going into the battle", "#55a868"),
                               ("duel_points_total", "duel points held (never spent)", "#8172b2")]:
        xs, ys = c.per_level(key)
        a2.plot(xs, [max(y, 1) for y in ys], label=label, color=colour)
    a2.set_yscale("log")
    a2.set_ylabel("gems, duel points (log scale, 0 drawn as 1)")
    a2.set_xlabel("level")
    a2.set_title("Gem income against the price of the next book or tier (median over seeds)")
    a2.legend()
    a2.grid(alpha=0.3, which="both")
    return png(fig)


def arena_cells(rows):
    cells = defaultdict(list)
    for r in rows:
        cells[(int(r["point"]), int(r["boss"]), int(r["rank"]))].append(r["result"] == "win")
    return cells


def plot_arena(rows):
    cells = arena_cells(rows)
    points = sorted({p for p, _, _ in cells})
    cols = [(p, rk) for p in points for rk in RANKS]
    grid = [[None] * len(cols) for _ in range(BOSSES)]
    for j, (p, rk) in enumerate(cols):
        for b in range(BOSSES):
            wins = cells.get((p, b, rk))
            if wins:
                grid[b][j] = 100 * sum(wins) / len(wins)
    fig, a = plt.subplots(figsize=(12, 14))
    masked = [[float("nan") if v is None else v for v in row] for row in grid]
    im = a.imshow(masked, cmap="RdYlGn", vmin=0, vmax=100, aspect="auto")
    a.set_xticks(range(len(cols)))
    a.set_xticklabels([f"{RANKS[rk]}\nafter {p}" for p, rk in cols], fontsize=8)
    a.set_yticks(range(BOSSES))
    a.set_yticklabels([str(b) for b in range(BOSSES)])
    a.set_xlabel("rank, and the campaign point whose progress fought")
    a.set_ylabel("arena boss")
    a.set_title("Arena win rate (%) over the seeds")
    for b in range(BOSSES):
        for j in range(len(cols)):
            v = grid[b][j]
            if v is not None:
                a.text(j, b, f"{v:.0f}", ha="center", va="center", fontsize=7)
    for j in range(len(RANKS), len(cols), len(RANKS)):
        a.axvline(j - 0.5, color="black", lw=1.5)
    fig.colorbar(im, ax=a, label="win rate (%)", fraction=0.04)
    return png(fig)


def findings(c, arena_rows, timing):
    out = []
    n = len(c.seeds)
    attempts = max(int(r["attempt"]) for r in c.rows)
    never, some = [], []
    for lv in LEVELS:
        given = {r["seed"] for r in c.by_level[lv] if r["given_up"] == "1"}
        if len(given) == n:
            never.append(lv)
        elif given:
            some.append(f"{lv} ({len(given)} of {n})")
    out.append(f"Levels no seed won within {attempts} battles: {ranges(never)} "
               f"({len(never)} of {len(c.levels)}).")
    out.append("Levels given up by some seeds only: " + (", ".join(some) or "none") + ".")
    first = next((lv for lv in LEVELS if lv in never), None)
    if first:
        r = [c.last_battle(s, first) for s in c.seeds]
        r = [x for x in r if x]
        out.append(
            f"The wall: level {first}, met with player level "
            f"{statistics.median(num(x, 'player_level') for x in r):.0f}, damage "
            f"{statistics.median(num(x, 'damage') for x in r):.0f}, defence "
            f"{statistics.median(num(x, 'defence') for x in r):.0f} and health "
            f"{statistics.median(num(x, 'health') for x in r):.0f} (medians); its battles "
            f"end after {statistics.median(num(x, 'seconds') for x in c.by_level[first]):.0f} s "
            f"of game time with {statistics.median(num(x, 'kills') for x in c.by_level[first]):.0f} "
            f"kills (medians).")
    top = c.levels[-1]
    h1 = num(c.by_level[1][0], "enemy_health")
    h_top = num(c.by_level[top][0], "enemy_health")
    _, damage = c.per_level("damage")
    out.append(f"An enemy's health grows from {h1:.0f} at level 1 to {h_top:.0f} at level {top} "
               f"(x{h_top / h1:.0f}); the player's damage from {damage[0]:.0f} to {damage[-1]:.0f} "
               f"(x{damage[-1] / damage[0]:.1f}): from {h1 / damage[0]:.1f} to "
               f"{h_top / damage[-1]:.0f} full-damage hits per enemy.")
    trivial = []
    for lv in LEVELS:
        rows = c.by_level[lv]
        if len(rows) != n or any(r["result"] != "win" or r["attempt"] != "1" for r in rows):
            continue
        if all(num(r, "damage_taken") < TRIVIAL_HEALTH_SHARE * num(r, "health") for r in rows):
            trivial.append(lv)
    out.append(f"Trivial levels (every seed won at the first try losing under "
               f"{TRIVIAL_HEALTH_SHARE:.0%} of its health): {ranges(trivial)}.")
    won_first = [lv for lv in LEVELS
                 if c.by_level[lv] and all(r["result"] == "win" and r["attempt"] == "1"
                                           for r in c.by_level[lv])]
    out.append(f"Levels every seed won at the first try: {ranges(won_first)}.")

    # Income against prices.
    for lv in (1, 10, 20, 30, 60, 90):
        rows = [c.last_battle(s, lv) for s in c.seeds]
        rows = [r for r in rows if r]
        if not rows:
            continue
        gold = statistics.median(num(r, "gold") for r in rows)
        price = statistics.median(num(r, "next_gold_price") for r in rows)
        gems = statistics.median(num(r, "gems") for r in rows)
        gem_price = statistics.median(num(r, "next_gem_price") for r in rows)
        ratio = f"{price / gold:.0f} battles of gold" if gold > 0 else "no gold income"
        out.append(f"Level {lv}: its last battle paid {gold:.0f} gold and {gems:.0f} gems "
                   f"(medians); the next gold upgrade cost {price:.0f} ({ratio}), the next "
                   f"book or tier {gem_price:.0f} gems.")
    per_seed_gems = defaultdict(float)
    per_seed_gold = defaultdict(float)
    for r in c.rows:
        per_seed_gems[r["seed"]] += num(r, "gems")
        per_seed_gold[r["seed"]] += num(r, "gold")
    out.append(f"Over a whole campaign the battles paid {statistics.median(per_seed_gold.values()):.0f} "
               f"gold and {statistics.median(per_seed_gems.values()):.0f} gems (medians over seeds); "
               f"the first launch gives 25000 gold and 1200 gems, and every book and tier together "
               f"cost 30000 gems.")
    books = [max(int(r["book"]) for r in c.rows if r["seed"] == str(s)) for s in c.seeds]
    tiers = [max(int(r["tier"]) for r in c.rows if r["seed"] == str(s)) for s in c.seeds]
    dp = [num(c.last_battle(s, top), "duel_points_total") for s in c.seeds if c.last_battle(s, top)]
    out.append(f"Best book reached: {min(books)}..{max(books)}; best tier: {min(tiers)}..{max(tiers)} "
               f"(over seeds). Duel points held at the end: {statistics.median(dp) if dp else 0:.0f} "
               f"(median), for arena fights at 50 each.")
    lv_end = [num(c.last_battle(s, top), "player_level") for s in c.seeds if c.last_battle(s, top)]
    if lv_end:
        out.append(f"Player level at the end of the campaign: {min(lv_end):.0f}..{max(lv_end):.0f}.")

    # Arena.
    cells = arena_cells(arena_rows)
    for p in sorted({p for p, _, _ in cells}):
        for rk, name in RANKS.items():
            never_won = [b for b in range(BOSSES) if (p, b, rk) in cells and not any(cells[(p, b, rk)])]
            always = [b for b in range(BOSSES) if (p, b, rk) in cells and all(cells[(p, b, rk)])]
            out.append(f"Arena after level {p}, rank {name}: never won against "
                       f"{len(never_won)} of {BOSSES} bosses"
                       + (f" ({ranges(never_won)})" if 0 < len(never_won) < BOSSES else "")
                       + f"; always won against {len(always)}.")
    by_rank = defaultdict(list)
    for r in arena_rows:
        by_rank[int(r["rank"])].append(num(r, "boss_health") / max(num(r, "damage"), 1))
    if by_rank.get(1):
        b = statistics.median(by_rank[1])
        out.append("An arena boss takes " + ", ".join(
            f"{statistics.median(by_rank[rk]):.0f} ({RANKS[rk]})" for rk in sorted(by_rank))
            + f" full-damage hits of the player (medians): each rank multiplies the boss's health.")
    if timing:
        out.append(f"Wall time on this machine with {timing.get('jobs', '?')} jobs: "
                   f"{timing.get('campaign_seconds', '?')} s for the {timing.get('seeds', '?')} "
                   f"campaigns, {timing.get('arena_seconds', '?')} s for the "
                   f"{len(arena_rows)} arena fights.")
    return out


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip())
    out = Path(sys.argv[1])
    try:
        campaign = Campaign(read_rows(out / "campaign.csv"))
        arena = read_rows(out / "arena.csv")
    except (OSError, csv.Error, KeyError) as e:
        sys.exit(f"balance_report: cannot read the CSVs in {out}: {e}")
    if not campaign.rows:
        sys.exit(f"balance_report: {out / 'campaign.csv'} holds no battles")
    timing = {}
    if (out / "timing.txt").exists():
        for line in (out / "timing.txt").read_text().splitlines():
            k, _, v = line.partition(" ")
            timing[k] = v
    items = findings(campaign, arena, timing)
    images = [
        ("Win rate, clear time and losses per level", plot_wins(campaign)),
        ("The player's level and stats", plot_stats(campaign)),
        ("The player against the levels", plot_foes(campaign)),
        ("Equipment, skills, book and tier", plot_progress(campaign)),
        ("Income against prices", plot_income(campaign)),
    ]
    if arena:
        images.append(("Arena win rates", plot_arena(arena)))
    page = [
        "<!doctype html><html><head><meta charset='utf-8'><title>Stormleaf balance report</title>",
        "<style>body{font-family:sans-serif;max-width:1250px;margin:auto;padding:1em}"
        "img{max-width:100%}li{margin:.3em 0}</style></head><body>",
        "<h1>Stormleaf balance report</h1>",
        f"<p>{len(campaign.seeds)} campaigns (seeds {campaign.seeds[0]}..{campaign.seeds[-1]}) of "
        f"{len(campaign.rows)} battles, and {len(arena)} arena fights, played by the bot. "
        "Between battles the bot claims quests, buys the cheaper of the next book and tier with "
        "gems, then the cheapest equipment or skill level with gold; gems become gold only "
        "once every book and tier is owned. Data: <a href='campaign.csv'>campaign.csv</a>, "
        "<a href='arena.csv'>arena.csv</a>.</p>",
        "<h2>Findings</h2><ul>",
    ]
    page += [f"<li>{html.escape(item)}</li>" for item in items]
    page.append("</ul>")
    for title, data in images:
        page.append(f"<h2>{html.escape(title)}</h2><img alt='{html.escape(title)}' "
                    f"src='data:image/png;base64,{data}'>")
    page.append("</body></html>")
    (out / "report.html").write_text("\n".join(page))
    (out / "findings.txt").write_text("\n".join(items) + "\n")
    print("\n".join(items))


if __name__ == "__main__":
    main()
