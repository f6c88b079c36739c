#!/usr/bin/env python3
"""Probes of the saved progress store with the real programs, each a count of
good and bad outcomes: kill -9 during flushes, damaged stores with backups
beside them, a full disk (a small tmpfs: root only, skipped otherwise), and two
programs on one store. Exits 1 when any outcome is bad.

Usage: tools/store_probes.py [BUILD_DIR] [--rounds N]
"""
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

args = [a for a in sys.argv[1:] if not a.startswith("--")]
BUILD = os.path.abspath(args[0] if args else "build/release")
ROUNDS = int(sys.argv[sys.argv.index("--rounds") + 1]) if "--rounds" in sys.argv else 30
SIM = os.path.join(BUILD, "stormleaf-sim")
GAME = os.path.join(BUILD, "stormleaf")
bad = 0


def report(name, good, total, extra=""):
    global bad
    bad += total - good
    mark = "ok " if good == total else "BAD"
    print(f"{mark} {name}: {good}/{total} {extra}".rstrip(), flush=True)


def sim(store, script, **kw):
    return subprocess.run([SIM, "--script", "-", "--prefs", store], input=script, text=True,
                          capture_output=True, **kw)


def dump(store):
    r = sim(store, "dump\n")
    line = next((l for l in r.stdout.splitlines() if l.startswith("{")), None)
    return r, (json.loads(line)["prefs"] if line else None)


def start_game(store, gold):
    """A first launch, then `gold` gold: one start of the game that saves."""
    r = sim(store, f"scene Menu\nframes 1\nprefs set TOTAL_GOLD {gold}\nprefs flush\n")
    assert r.returncode == 0, r.stderr


def kills(root):
    store = os.path.join(root, "kill", "progress.db")
    start_game(store, 1)
    good, last = 0, 0
    for round in range(ROUNDS):
        # Each round's values are above every earlier round's: a flush never goes back.
        lines = "".join(f"prefs set A {v}\nprefs set B {v}\nprefs flush\n"
                        for v in range((round + 1) * 10000, (round + 1) * 10000 + 4000))
        p = subprocess.Popen([SIM, "--script", "-", "--prefs", store], stdin=subprocess.PIPE,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, text=True)
        p.stdin.write(lines)
        p.stdin.close()
        time.sleep(random.uniform(0.005, 0.12))
        p.send_signal(signal.SIGKILL)
        p.wait()
        r, prefs = dump(store)
        a = prefs.get("A", 0) if prefs else -1
        ok = (r.returncode == 0 and prefs is not None and a == prefs.get("B", 0) and
              prefs.get("TOTAL_GOLD") == 1 and "could not be read" not in r.stderr)
        good += ok and a >= last
        last = max(last, a)
    left = [n for n in os.listdir(os.path.dirname(store))
            if ".unreadable-" in n or ".backup-new" in n or ".restoring" in n]
    report("kill -9 during flushes: store whole, both keys of one flush together", good, ROUNDS,
           f"(files left over: {len(left)})")
    bad_left = len(left)
    global bad
    bad += bad_left


def damages(root):
    def at_key(key, index, to):
        def f(b):
            i = b.index(key) + index
            b[i] = to
        return f

    def page_bytes(b):
        mid = len(b) // 2
        b[mid + 8:mid + 40] = b"\xa5" * 32

    def header(offset, value):
        def f(b):
            b[offset] = value
        return f

    cases = [("key TOTAL_GOLD, first letter", at_key(b"TOTAL_GOLD", 0, ord("A"))),
             ("key BOSS_LV, first letter", at_key(b"BOSS_LV", 0, ord("Z"))),
             ("32 bytes inside a page", page_bytes),
             ("header byte 47 = 99", header(47, 99)),
             ("header byte 18 = 3", header(18, 3)),
             ("header byte 19 = 3", header(19, 3)),
             ("header page size", header(16, 3))]
    good = 0
    for name, damage in cases:
        folder = os.path.join(root, "damage", str(cases.index((name, damage))))
        store = os.path.join(folder, "progress.db")
        for gold in (1000, 2000, 3000, 4000):  # backups: 3000, 2000, 1000
            start_game(store, gold)
        backups = [open(f"{store}.backup-{n}", "rb").read() for n in (1, 2, 3)]
        data = bytearray(open(store, "rb").read())
        damage(data)
        open(store, "wb").write(data)
        r, prefs = dump(store)
        asides = [n for n in os.listdir(folder) if ".unreadable-" in n]
        kept = [open(os.path.join(folder, n), "rb").read() for n in asides]
        ok = (r.returncode == 0 and prefs and prefs.get("TOTAL_GOLD") == 3000 and
              prefs.get("LEVELS") == 1 and kept == [bytes(data)] and
              [open(f"{store}.backup-{n}", "rb").read() for n in (1, 2, 3)] == backups and
              "will not be saved" not in r.stderr)
        if not ok:
            print(f"    {name}: exit {r.returncode}, gold "
                  f"{prefs.get('TOTAL_GOLD') if prefs else None}: {r.stderr.strip()}")
        good += bool(ok)
    report("damaged store with backups beside it: backup-1 back, damaged file kept, "
           "backups untouched", good, len(cases))


def full_disk(root):
    if os.geteuid() != 0 or not shutil.which("mount"):
        print("skip full disk: needs root to mount a small tmpfs")
        return
    mnt = os.path.join(root, "full")
    os.makedirs(mnt)
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=2m", "tmpfs", mnt],
                      capture_output=True).returncode != 0:
        print("skip full disk: cannot mount a tmpfs here")
        return
    try:
        store = os.path.join(mnt, "d", "progress.db")
        start_game(store, 777)
        filler = os.path.join(mnt, "filler")

        def fill():
            with open(filler, "ab", buffering=0) as f:
                try:
                    while True:
                        f.write(b"\0" * 4096)
                except OSError:
                    pass

        fill()
        before = open(store, "rb").read()
        r = sim(store, "dump\nprefs set TOTAL_GOLD 5\nprefs flush\n")
        beside = sorted(n for n in os.listdir(os.path.dirname(store)) if n != "progress.db.lock")
        ok_start = ('"TOTAL_GOLD": 777' in r.stdout and "disk is full" in r.stderr and
                    "until there is room" in r.stderr and beside == ["progress.db"] and
                    open(store, "rb").read() == before)
        fresh = os.path.join(mnt, "new", "progress.db")
        r2 = sim(fresh, "scene Menu\nframes 1\ndump\n")
        ok_fresh = (r2.returncode == 0 and '"TOTAL_GOLD": 25000' in r2.stdout and
                    "disk is full" in r2.stderr and
                    os.listdir(os.path.dirname(fresh)) == ["progress.db.lock"])
        os.remove(filler)
        r3 = sim(store, "prefs set TOTAL_GOLD 6\nprefs flush\n")
        _, prefs = dump(store)
        ok_room = r3.returncode == 0 and prefs and prefs.get("TOTAL_GOLD") == 6
        report("full disk at start: progress read, 'disk is full' said, nothing left behind",
               ok_start + ok_fresh, 2)
        report("full disk at start, then room: saves again", int(bool(ok_room)), 1)

        # A damaged store on a full disk: its backup is played and saved once there is room.
        start_game(store, 888)  # backup-1: gold 6
        data = bytearray(open(store, "rb").read())
        data[47] = 99
        open(store, "wb").write(data)
        fill()
        r = sim(store, "dump\n")
        ok_played = ('"TOTAL_GOLD": 6' in r.stdout and "was put in its place" in r.stderr and
                     "disk is full" in r.stderr)
        os.remove(filler)
        _, prefs = dump(store)  # a start with room, after one that could save nothing
        ok_saved = prefs and prefs.get("TOTAL_GOLD") == 6
        report("damaged store on a full disk: its backup is played, and still there at the next start",
               ok_played + bool(ok_saved), 2)
        play_full(mnt, store, fill, filler)
    finally:
        subprocess.run(["umount", "-l", mnt])


def play_full(mnt, store, fill, filler):
    """The desktop game, paced in real time: the disk fills while it runs."""
    if not os.path.exists(GAME):
        print("skip full disk during play: no game binary")
        return
    script = os.path.join(os.path.dirname(mnt), "toggle.sim")
    open(script, "w").write("scene Menu\nframes 1\n" +
                            "call Camera_Music.OnMusic\nrun 2\n" * 6)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy",
               SDL_RENDER_DRIVER="software",
               XDG_CACHE_HOME=os.path.join(os.path.dirname(mnt), "cache"))
    game = subprocess.Popen([GAME, "--data-dir", os.path.dirname(store), "--script", script,
                             "--mute", "--size", "400x240"], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True)
    db = sqlite3.connect(f"file:{store}?mode=ro", uri=True)
    deadline = time.time() + 60
    while time.time() < deadline:
        row = db.execute("SELECT value FROM prefs WHERE key = 'MUTE'").fetchone()
        if row and row[0] == 1:
            break
        time.sleep(0.05)
    db.close()
    fill()  # the second toggle, two seconds later, meets a full disk
    time.sleep(4.5)  # and the third
    os.remove(filler)  # the fourth has room again
    _, err = game.communicate(timeout=60)
    told_full = err.count("could not be saved")
    _, prefs = dump(store)
    ok = (told_full == 1 and "saved again" in err and prefs and prefs.get("MUTE") == 0)
    if not ok:
        print("    " + err.strip().replace("\n", "\n    "))
    report("full disk during play: told once at once, retried, told when saving works again",
           int(bool(ok)), 1, f"(failure notices: {told_full})")


def together(procs, scripts):
    """Gives each program its script at once (each reads all of it before it
    opens the store), then waits for them all: (stdout, stderr) of each."""
    for p, script in zip(procs, scripts):
        p.stdin.write(script)
        p.stdin.close()
    return [(None, p.stderr.read()) for p in procs if p.wait() is not None]


def two_programs(root):
    buy = ("scene Menu\nrun 0.5\nclick Open_Character\nframes 2\n" +
           "click {0}\nframes 2\n" * 3 + "prefs flush\n")

    def fresh(name):
        store = os.path.join(root, "two", name, "progress.db")
        start_game(store, 100000)
        return store

    def state(store):
        _, p = dump(store)
        return (p["TOTAL_GOLD"], p["R_HELMET_LEVELS"], p["R_ARMOR_LEVELS"])

    def run(store, order):
        for button in order:
            assert sim(store, buy.format(button)).returncode == 0
        return state(store)

    helmet, armor = "Helmet_Update_Button", "Armor_Update_Button"
    allowed = {run(fresh("a"), [helmet]), run(fresh("b"), [armor]),
               run(fresh("ab"), [helmet, armor])}
    good = refused = 0
    for i in range(ROUNDS):
        store = fresh(f"r{i}")
        procs = [subprocess.Popen([SIM, "--script", "-", "--prefs", store], stdin=subprocess.PIPE,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
                 for _ in (helmet, armor)]
        outs = together(procs, [buy.format(b) for b in (helmet, armor)])
        codes = [p.returncode for p in procs]
        refused += sum(c == 2 and "in use" in o[1] for c, o in zip(codes, outs))
        good += state(store) in allowed and all(c in (0, 2) for c in codes)
    report("two buyers on one store at once: no free upgrades, no lost gold", good, ROUNDS,
           f"({refused} runs refused: store in use)")

    good = errors = 0
    for i in range(ROUNDS):
        store = os.path.join(root, "three", str(i), "progress.db")
        procs = [subprocess.Popen([SIM, "--script", "-", "--prefs", store], stdin=subprocess.PIPE,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
                 for _ in range(3)]
        outs = together(procs, ["scene Menu\nframes 1\n"] * 3)
        ok = all(p.returncode == 0 or (p.returncode == 2 and "in use" in o[1])
                 for p, o in zip(procs, outs))
        errors += sum("already exists" in o[1] for o in outs)
        _, prefs = dump(store)
        good += ok and prefs is not None and prefs.get("TOTAL_GOLD") == 25000
    report("three runs starting at once on a new folder: one store, no errors", good, ROUNDS,
           f"('already exists' errors: {errors})")


def game_twice(root):
    """A second game on a data folder in use: told, exit 1, nothing touched."""
    if not os.path.exists(GAME):
        print("skip second game: no game binary")
        return
    import fcntl
    folder = os.path.join(root, "game")
    store = os.path.join(folder, "progress.db")
    start_game(store, 555)
    listing = {n: open(os.path.join(folder, n), "rb").read() for n in os.listdir(folder)}
    with open(store + ".lock", "a") as held:
        fcntl.flock(held, fcntl.LOCK_EX | fcntl.LOCK_NB)
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        r = subprocess.run([GAME, "--data-dir", folder, "--frames", "1"], env=env,
                           capture_output=True, text=True, timeout=60)
    after = {n: open(os.path.join(folder, n), "rb").read() for n in os.listdir(folder)}
    ok = (r.returncode == 1 and after == listing and
          "Stormleaf is already running with this data folder" in r.stderr)
    report("a second game on one data folder: told, exit 1, nothing touched", int(ok), 1)


def main():
    if not os.path.exists(SIM):
        sys.exit(f"store_probes: no {SIM}; build first (tools/build.sh release)")
    root = tempfile.mkdtemp(prefix="stormleaf-store-probes-")
    try:
        kills(root)
        damages(root)
        full_disk(root)
        two_programs(root)
        game_twice(root)
    finally:
        shutil.rmtree(root, ignore_errors=True)
    sys.exit(1 if bad else 0)


main()
