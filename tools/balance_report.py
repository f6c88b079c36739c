#!/usr/bin/env python3
"""Usage: tools/balance_report.py DIR

Reads DIR/campaign.csv and DIR/arena.csv (written by tools/balance.sh) and
writes DIR/report.html, one self-contained page with the plots inlined as PNG
and the findings, DIR/findings.txt and each plot as DIR/plot-NAME.png.

Every figure is over the seeds: a line is the median, the band the lowest and
highest seed. Time is play time as the campaign counts it (battles, reels, the
arena screen and a fixed time per menu visit).
"""
import base64
import csv
import html
import io
import math
import statistics
import sys
from collections import defaultdict
from pathlib import Path

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

RANKS = {1: "B", 2: "A", 3: "S", 4: "SS"}
BOSSES = 38
MARKS = (24, 45, 90)
ORDER = ["campaign", "reels", "grind", "generous"]
COLORS = {"campaign": "tab:gray", "reels": "tab:blue", "grind": "tab:orange",
          "generous": "tab:green"}
# Gems' worth: a gem buys 27.5 gold at the best exchange; 100 gems buy 50 duel points.
GOLD_PER_GEM = 27.5
GEMS_PER_DUEL_POINT = 2.0
SOURCES = ["battles", "arena", "reels", "quests", "exchanges"]
LOSS_RULE = ("loss per hit = trunc((hit - defence) / 3); at 1 or less it becomes a random "
             "2-4 (hits of 10-99), 4-8 (100-999) or 10-20 (1000-9999)")


def read_rows(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def num(row, key):
    return float(row[key])


def worth(gold=0.0, gems=0.0, duel=0.0):
    return gold / GOLD_PER_GEM + gems + duel * GEMS_PER_DUEL_POINT


def loss_per_hit(hit, defence):
    """What one hit of `hit` takes from the player on average (the minimum-loss rule)."""
    loss = math.trunc((hit - defence) / 3.0)
    if loss > 1:
        return loss
    if hit <= 9:
        return 1
    if hit <= 99:
        return 3
    if hit <= 999:
        return 6
    if hit <= 9999:
        return 15
    return max(loss, 1)


def spread(values):
    return statistics.median(values), min(values), max(values)


def fmt_spread(values, n, digits=1):
    if not values:
        return f"not reached (0 of {n} seeds)"
    m, lo, hi = spread(values)
    text = f"{m:.{digits}f} h ({lo:.{digits}f}-{hi:.{digits}f})"
    if len(values) < n:
        text += f", {len(values)} of {n} seeds"
    return text


def save(fig, out, name):
    fig.savefig(out / f"plot-{name}.png", format="png", dpi=100, bbox_inches="tight")
    buf = io.BytesIO()
    fig.savefig(buf, format="png", dpi=100, bbox_inches="tight")
    plt.close(fig)
    return base64.b64encode(buf.getvalue()).decode("ascii")


class Run:
    """One strategy's campaigns."""

    def __init__(self, name, rows):
        self.name = name
        self.rows = rows
        self.seeds = sorted({int(r["seed"]) for r in rows})
        self.by_seed = defaultdict(list)
        for r in rows:
            self.by_seed[int(r["seed"])].append(r)
        # Hours of play at which each level was first won, per seed.
        self.cleared = {}
        for s, rs in self.by_seed.items():
            got = {}
            for r in rs:
                if r["kind"] == "level" and r["result"] == "win":
                    got.setdefault(int(r["level"]), num(r, "play_hours"))
            self.cleared[s] = got
        self.hours = {s: max(num(r, "play_hours") for r in rs) for s, rs in self.by_seed.items()}

    def stop(self, seed, last_level, budget):
        """Why this seed's campaign ended: it won the last level, ran out of its hours of
        play, or stalled (no new level cleared for --stall-hours)."""
        if last_level and self.top(seed) >= last_level:
            return "cleared"
        if budget and self.hours[seed] >= budget:
            return "budget"
        return "stalled"

    def top(self, seed):
        got = self.cleared[seed]
        return max(got) if got else 0

    def level_at(self, seed, hours):
        best = 0
        for lv, h in self.cleared[seed].items():
            if h <= hours:
                best = max(best, lv)
        return best

    def hours_to(self, level):
        return [self.cleared[s][level] for s in self.seeds if level in self.cleared[s]]

    def won_level_rows(self):
        """The winning battle of each level, per seed (its first clear)."""
        out = defaultdict(list)
        for rs in self.by_seed.values():
            seen = set()
            for r in rs:
                lv = int(r["level"])
                if r["kind"] == "level" and r["result"] == "win" and lv not in seen:
                    seen.add(lv)
                    out[lv].append(r)
        return out


def per_level(run, value):
    """Levels, medians, lows and highs of value(row) over the first clears. Levels won by
    no seed are left out, so a stalled strategy's line ends where it stalled."""
    rows = run.won_level_rows()
    xs, med, lo, hi = [], [], [], []
    for lv in sorted(rows):
        vs = [v for v in (value(r) for r in rows[lv]) if v is not None]
        if not vs:
            continue
        m, a, b = spread(vs)
        xs.append(lv)
        med.append(m)
        lo.append(a)
        hi.append(b)
    return xs, med, lo, hi


def line(ax, run, xs, med, lo, hi, label=None):
    c = COLORS.get(run.name)
    ax.plot(xs, med, color=c, label=label or run.name, lw=1.6)
    if len(run.seeds) > 1:
        ax.fill_between(xs, lo, hi, color=c, alpha=0.18, lw=0)


# How each campaign's end is marked on the top plot.
STOP_MARKS = {"cleared": ("o", "the last level won"),
              "stalled": ("X", "stalled: no new level in {stall} h of play"),
              "budget": ("|", "the hours of play used up")}


def plot_compared(runs, budget, last_level, stall, out):
    fig, ax = plt.subplots(figsize=(12, 6))
    step = budget / 400
    for run in runs:
        # A line runs until its last campaign stopped; a seed that stopped before the others
        # holds the level it ended on, and a mark shows where and why each one stopped.
        end = max(run.hours.values())
        grid = [step * i for i in range(int(end / step) + 1)]
        if not grid or grid[-1] < end:
            grid.append(end)
        levels = [[run.level_at(s, h) for s in run.seeds] for h in grid]
        line(ax, run, grid, [statistics.median(v) for v in levels], [min(v) for v in levels],
             [max(v) for v in levels])
        for s in run.seeds:
            mark = STOP_MARKS[run.stop(s, last_level, budget)][0]
            ax.plot([run.hours[s]], [run.top(s)], marker=mark, ms=8, ls="none",
                    color=COLORS.get(run.name), mec="black", mew=0.8, zorder=3)
    used = {run.stop(s, last_level, budget) for run in runs for s in run.seeds}
    for why, (mark, text) in STOP_MARKS.items():
        if why in used:
            ax.plot([], [], marker=mark, ms=8, ls="none", color="white", mec="black",
                    label="a campaign stopped: " + text.format(stall=stall))
    top = last_level or 90
    for m in MARKS:
        if m <= top:
            ax.axhline(m, color="black", lw=0.6, ls=":")
            ax.text(budget, m, f" {m}", va="center", fontsize=8)
    ax.set_xlabel("hours of play (battles, reels, arena screen, menu visits)")
    ax.set_ylabel("highest level cleared")
    ax.set_xlim(0, budget)
    ax.set_ylim(0, top + 2)
    ax.set_title("Strategies compared: levels cleared against hours of play "
                 "(median over seeds, band: lowest to highest seed; a line ends when its "
                 "last campaign stopped)", fontsize=10)
    ax.legend(loc="lower right")
    ax.grid(alpha=0.3)
    return save(fig, out, "strategies")


def dress(ax, xlabel, ylabel, title):
    """The axes' words, their legend and a light grid: how every plot here ends."""
    ax.set_xlabel(xlabel)
    ax.set_ylabel(ylabel)
    ax.set_title(title)
    ax.legend()
    ax.grid(alpha=0.3)


def plot_hours_per_level(runs, out):
    fig, ax = plt.subplots(figsize=(12, 5))
    for run in runs:
        xs = [lv for lv in range(1, 91) if run.hours_to(lv)]
        if len(xs) < 2:
            continue
        vals = [spread(run.hours_to(lv)) for lv in xs]
        line(ax, run, xs, [v[0] for v in vals], [v[1] for v in vals], [v[2] for v in vals])
    dress(ax, "level", "hours of play to clear it", "Hours of play to clear each level (seeds that cleared it)")
    return save(fig, out, "hours-per-level")


def plot_kill_speed(runs, out):
    fig, (a, b) = plt.subplots(1, 2, figsize=(14, 5))
    fig.subplots_adjust(wspace=0.45)  # room for the left plot's second axis and its words
    health_x, health_y = [], []
    for run in runs:
        xs, med, lo, hi = per_level(run, lambda r: num(r, "level_health") / max(num(r, "seconds"), 1))
        if len(xs) >= 2:
            line(a, run, xs, med, lo, hi)
        xs2, med2, lo2, hi2 = per_level(run, lambda r: num(r, "seconds"))
        if len(xs2) >= 2:
            line(b, run, xs2, med2, lo2, hi2)
        for x, r in sorted(run.won_level_rows().items()):
            if x not in health_x:
                health_x.append(x)
                health_y.append(num(r[0], "level_health"))
    a.set_yscale("log")
    a.set_xlabel("level")
    a.set_ylabel("damage per second (health sent / battle time)")
    a.set_title("Damage per second against the health each level sends")
    if health_x:
        t = a.twinx()
        pts = sorted(zip(health_x, health_y))
        t.plot([p[0] for p in pts], [p[1] for p in pts], color="black", ls="--", lw=1,
               label="health the level sends")
        t.set_yscale("log")
        t.set_ylabel("health the level sends (every stage and the boss)")
        t.legend(loc="lower right")
    a.legend(loc="upper left")
    a.grid(alpha=0.3)
    dress(b, "level", "seconds of game time", "Time to clear (the winning battle)")
    return save(fig, out, "kill-speed")


def survived(r):
    return num(r, "health") / loss_per_hit(num(r, "enemy_damage"), num(r, "defence"))


def taken_per_second(r):
    per = loss_per_hit(num(r, "enemy_damage"), num(r, "defence"))
    return num(r, "damage_taken") / per / max(num(r, "seconds"), 1)


def plot_defence(runs, out):
    fig, (a, b) = plt.subplots(1, 2, figsize=(14, 5))
    for run in runs:
        xs, med, lo, hi = per_level(run, survived)
        if len(xs) >= 2:
            line(a, run, xs, med, lo, hi)
        xs, med, lo, hi = per_level(run, taken_per_second)
        if len(xs) >= 2:
            line(b, run, xs, med, lo, hi)
    a.set_yscale("log")
    a.set_xlabel("level")
    a.set_ylabel("wave-enemy hits the full health survives")
    a.set_title("Hits survived")
    b.set_xlabel("level")
    b.set_ylabel("hits taken per second of battle")
    b.set_title("Hits taken per second (health lost / loss per hit / battle time)")
    for ax in (a, b):
        ax.legend()
        ax.grid(alpha=0.3)
    fig.suptitle("Defence, by the minimum-loss rule: " + LOSS_RULE, fontsize=10)
    return save(fig, out, "defence")


def income(run):
    """Gems' worth per hour of play by source, per seed."""
    per_seed = {}
    for s, rs in run.by_seed.items():
        total = dict.fromkeys(SOURCES, 0.0)
        for r in rs:
            earned = worth(num(r, "gold"), num(r, "gems"), num(r, "duel_points"))
            if r["kind"] == "arena":
                total["arena"] += earned  # net of the fight's price in duel points
            else:
                total["battles"] += earned
            total["reels"] += num(r, "reel_gems")
            total["quests"] += worth(num(r, "quest_gold"), num(r, "quest_gems"),
                                     num(r, "quest_duel_points"))
            total["exchanges"] += worth(num(r, "exchange_gold"))
        hours = max(run.hours[s], 1e-9)
        per_seed[s] = {k: v / hours for k, v in total.items()}
    return per_seed


def plot_income(runs, out):
    fig, ax = plt.subplots(figsize=(12, 5))
    bottom = [0.0] * len(runs)
    palette = ["tab:red", "tab:purple", "tab:blue", "tab:olive", "tab:cyan"]
    for k, colour in zip(SOURCES, palette):
        vals = [statistics.median(v[k] for v in income(r).values()) for r in runs]
        ax.bar([r.name for r in runs], vals, bottom=bottom, label=k, color=colour)
        bottom = [b + v for b, v in zip(bottom, vals)]
    ax.set_ylabel("gems' worth per hour of play (median seed)")
    ax.set_title(f"Income per hour by source ({GOLD_PER_GEM} gold or half a duel point = one "
                 "gem; arena: net of the 50 duel points a fight costs; exchanges: the gold they "
                 "gave)", fontsize=10)
    ax.legend()
    ax.grid(alpha=0.3, axis="y")
    return save(fig, out, "income")


def upgrade_waits(run):
    """Minutes of play from one menu visit that bought something to the next, by level."""
    by_level = defaultdict(list)
    for rs in run.by_seed.values():
        last = 0.0
        for r in rs:
            if r["bought"].strip():
                h = num(r, "play_hours")
                by_level[int(r["level"])].append((h - last) * 60)
                last = h
    return by_level


def plot_upgrades(runs, out):
    fig, ax = plt.subplots(figsize=(12, 5))
    drawn = False
    for run in runs:
        waits = upgrade_waits(run)
        xs = sorted(waits)
        if len(xs) < 2:
            continue
        vals = [spread(waits[x]) for x in xs]
        line(ax, run, xs, [v[0] for v in vals], [v[1] for v in vals], [v[2] for v in vals])
        drawn = True
    ax.set_yscale("log")
    ax.set_xlabel("level being played")
    ax.set_ylabel("minutes of play")
    ax.set_title("Minutes to the next upgrade (between menu visits that bought something)")
    if drawn:
        ax.legend()
    ax.grid(alpha=0.3)
    return save(fig, out, "upgrades")


def arena_cells(rows):
    cells = defaultdict(list)
    for r in rows:
        cells[(int(r["point"]), int(r["boss"]), int(r["rank"]))].append(r["result"] == "win")
    return cells


def arena_progress(rows):
    """Whose campaigns' progress fought at each point (the sweep takes one strategy a point)."""
    return {int(r["point"]): r.get("progress", "") for r in rows}


def progress_of(name):
    return f"the {name} strategy's progress" if name else "the progress"


def plot_arena(rows, out):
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
    whose = arena_progress(rows)
    a.set_xticklabels([f"{RANKS[rk]}\nafter {p}\n{whose[p]}" for p, rk in cols], fontsize=8)
    a.set_yticks(range(BOSSES))
    a.set_yticklabels([str(b) for b in range(BOSSES)])
    a.set_xlabel("rank, the campaign point whose progress fought, and the strategy whose "
                 "campaigns it was")
    a.set_ylabel("arena boss")
    a.set_title("Arena win rate (%) over the seeds")
    for b in range(BOSSES):
        for j in range(len(cols)):
            v = grid[b][j]
            if v is not None:
                a.text(j, b, f"{v:.0f}", ha="center", va="center", fontsize=7)
    fig.colorbar(im, ax=a, label="win rate (%)", fraction=0.04)
    return save(fig, out, "arena")


def arena_notes(runs, arena_rows, timing):
    """Where the arena's fights came from, and plainly why a point has none."""
    points = [int(p) for p in timing.get("points", "").split()]
    levels = timing.get("levels", "")
    if "points" in timing and not points:
        return [f"No arena fights: the campaigns end at level {levels}, before level 30, "
                "the first level whose progress fights in the arena."]
    whose = arena_progress(arena_rows)
    tops = "; ".join(f"{run.name} {max(run.top(s) for s in run.seeds)}" for run in runs)
    out = []
    for p in points or sorted(whose):
        if p not in whose:
            out.append(f"No arena fights with the progress after level {p}: no campaign of "
                       f"any strategy got past it (highest level cleared: {tops}).")
            continue
        before = []
        for run in runs:
            if run.name == whose[p]:
                break
            before.append(run.name)
        if before:
            out.append(f"The arena after level {p} fought with {progress_of(whose[p])}: no "
                       f"campaign of the {' or '.join(before)} strateg{'y' if len(before) == 1 else 'ies'} "
                       f"got past it (highest level "
                       f"cleared: {tops}).")
    return out


def findings(runs, arena_rows, timing, budget):
    out = []
    for run in runs:
        n = len(run.seeds)
        tops = [run.top(s) for s in run.seeds]
        marks = "; ".join(f"level {m}: {fmt_spread(run.hours_to(m), n)}" for m in MARKS)
        m, lo, hi = spread(tops)
        battles = defaultdict(int)
        for r in run.rows:
            battles[r["kind"]] += 1
        reels = sum(int(r["reels"]) for r in run.rows)
        out.append(f"{run.name}: hours to clear {marks}. Highest level cleared within "
                   f"{budget:g} h: {m:.0f} ({lo}-{hi}). Over {n} seeds: "
                   f"{battles['level']} level battles, {battles['replay']} replays, "
                   f"{battles['arena']} arena fights, {reels} reels.")
    by_name = {r.name: r for r in runs}
    if "reels" in by_name and "generous" in by_name:
        a, b = by_name["reels"], by_name["generous"]
        parts = []
        for m in MARKS:
            ha, hb = a.hours_to(m), b.hours_to(m)
            if ha and hb:
                parts.append(f"level {m} in {statistics.median(hb):.1f} h against "
                             f"{statistics.median(ha):.1f} h")
        ta = statistics.median(a.top(s) for s in a.seeds)
        tb = statistics.median(b.top(s) for s in b.seeds)
        out.append("Pace of generous (no reels) against reels: " + ("; ".join(parts) or
                   "no common level mark") + f"; level {tb:.0f} against {ta:.0f} at the "
                   f"end of the budget (medians).")
    for run in runs:
        inc = income(run)
        med = {k: statistics.median(v[k] for v in inc.values()) for k in SOURCES}
        out.append(f"{run.name}: income per hour in gems' worth (median seed): " +
                   ", ".join(f"{k} {med[k]:.0f}" for k in SOURCES) + ".")
    for run in runs:
        waits = [w for ws in upgrade_waits(run).values() for w in ws]
        if waits:
            q = statistics.quantiles(waits, n=10) if len(waits) >= 10 else [max(waits)] * 9
            out.append(f"{run.name}: minutes to the next upgrade: median "
                       f"{statistics.median(waits):.1f}, 90th percentile {q[8]:.1f}, longest "
                       f"{max(waits):.1f}.")
    for run in runs:
        rows = run.won_level_rows()
        for lv in (10, 30, 60, 90):
            if lv not in rows:
                continue
            rs = rows[lv]
            dps = statistics.median(num(r, "level_health") / max(num(r, "seconds"), 1) for r in rs)
            out.append(f"{run.name}, level {lv}: it sends {num(rs[0], 'level_health'):.0f} health; "
                       f"cleared in {statistics.median(num(r, 'seconds') for r in rs):.0f} s "
                       f"({dps:.0f} health a second); the full health survives "
                       f"{statistics.median(survived(r) for r in rs):.0f} wave hits and took "
                       f"{statistics.median(taken_per_second(r) for r in rs):.2f} a second "
                       f"(medians).")
    out += arena_notes(runs, arena_rows, timing)
    cells = arena_cells(arena_rows)
    whose = arena_progress(arena_rows)
    for p in sorted({p for p, _, _ in cells}):
        for rk, name in RANKS.items():
            won = [b for b in range(BOSSES) if (p, b, rk) in cells and any(cells[(p, b, rk)])]
            if (p, 0, rk) in cells:
                out.append(f"Arena with {progress_of(whose[p])} after level {p}, rank {name}: "
                           f"won against {len(won)} of {BOSSES} bosses by at least one seed.")
    if timing:
        out.append(f"Wall time on this machine with {timing.get('jobs', '?')} threads: "
                   f"{timing.get('campaign_seconds', '?')} s for the campaigns "
                   f"({timing.get('seeds', '?')} seeds x {len(runs)} strategies), "
                   f"{timing.get('arena_seconds', '?')} s for {len(arena_rows)} arena fights.")
    return out


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip())
    out = Path(sys.argv[1])
    try:
        rows = read_rows(out / "campaign.csv")
        arena = read_rows(out / "arena.csv") if (out / "arena.csv").exists() else []
        by_strategy = defaultdict(list)
        for r in rows:
            by_strategy[r["strategy"]].append(r)
        runs = [Run(s, by_strategy[s]) for s in sorted(by_strategy, key=lambda s: (
            ORDER.index(s) if s in ORDER else len(ORDER), s))]
    except (OSError, csv.Error, KeyError, ValueError) as e:
        sys.exit(f"balance_report: cannot read the CSVs in {out}: {e}")
    if not rows:
        sys.exit(f"balance_report: {out / 'campaign.csv'} holds no battles")
    timing = {}
    if (out / "timing.txt").exists():
        for line_text in (out / "timing.txt").read_text().splitlines():
            k, _, v = line_text.partition(" ")
            timing[k] = v
    budget = float(timing.get("hours", 0)) or max(max(r.hours.values()) for r in runs)
    last_level = int(timing.get("levels", 0) or 0)
    items = findings(runs, arena, timing, budget)
    images = [
        ("Strategies compared",
         plot_compared(runs, budget, last_level, timing.get("stall_hours", "?"), out)),
        ("Hours to clear each level", plot_hours_per_level(runs, out)),
        ("Kill speed and time to clear", plot_kill_speed(runs, out)),
        ("Defence", plot_defence(runs, out)),
        ("Income per hour by source", plot_income(runs, out)),
        ("Minutes to the next upgrade", plot_upgrades(runs, out)),
    ]
    if arena:
        images.append(("Arena win rates", plot_arena(arena, out)))
    seeds = sorted({int(r["seed"]) for r in rows})
    page = [
        "<!doctype html><html><head><meta charset='utf-8'><title>Stormleaf balance report</title>",
        "<style>body{font-family:sans-serif;max-width:1250px;margin:auto;padding:1em}"
        "img{max-width:100%}li{margin:.3em 0}</style></head><body>",
        "<h1>Stormleaf balance report</h1>",
        f"<p>Strategies {', '.join(r.name for r in runs)}; seeds {seeds[0]}..{seeds[-1]}; a "
        f"budget of {budget:g} hours of play each; {len(rows)} battles and {len(arena)} arena "
        "sweep fights, played by the bot through the menu's own buttons. campaign: the next "
        "level, and spending after every battle (quests, the cheaper of book and tier with "
        "gems, the cheapest equipment or skill level with gold, gems into gold once all books "
        "and tiers are owned); reels: also the free-gem reel "
        f"{html.escape(timing.get('reels', '?'))} times after each loss; grind: also rank-B "
        "arena fights with the duel points (none after a lost one until a level is won), and "
        "after a loss a replay of the won level that pays best per second; generous: grind "
        "with the Generous battle rewards. Lines are medians over the seeds, bands the lowest "
        "and highest seed; at the top a strategy's line ends when its last campaign stopped, "
        "each campaign's end marked, and the other plots end at the last level it cleared. "
        "Data: "
        "<a href='campaign.csv'>campaign.csv</a>" +
        (", <a href='arena.csv'>arena.csv</a>" if (out / "arena.csv").exists() else "") + ".</p>",
    ]
    title, data = images[0]
    page.append(f"<h2>{html.escape(title)}</h2><img alt='{html.escape(title)}' "
                f"src='data:image/png;base64,{data}'>")
    page.append("<h2>Findings</h2><ul>")
    page += [f"<li>{html.escape(item)}</li>" for item in items]
    page.append("</ul>")
    for title, data in images[1:]:
        page.append(f"<h2>{html.escape(title)}</h2><img alt='{html.escape(title)}' "
                    f"src='data:image/png;base64,{data}'>")
    page.append("</body></html>")
    (out / "report.html").write_text("\n".join(page))
    (out / "findings.txt").write_text("\n".join(items) + "\n")
    print("\n".join(items))


if __name__ == "__main__":
    main()
