#!/usr/bin/env python3
"""Kills the game with SIGKILL again and again during headless autoplay and checks what the
preference store kept. Two runs:

  autoplay   kill at a random moment of autoplay, N cycles on one data folder; after each
             kill the store must pass SQLite's integrity check, open without being moved aside,
             and its progress (unlocked levels, stars, life-time wins, kills and headshots)
             must never go backwards.
  matches    kill the moment a match line appears (the game prints it once the result is
             stored), N kills on one data folder; the life-time wins, kills and headshots in
             the store must equal the sums over every match line seen (nothing acknowledged
             lost, nothing counted twice), and every won level keeps at least its stars.

Usage: tools/reliability/kill_runs.py autoplay|matches [--count N] [--binary PATH]
                                      [--data-dir DIR] [--seed S]
Prints one summary line and exits 0 when every check held, 1 otherwise. Not part of CI: a
run of 200 takes a few minutes.
"""
import argparse
import json
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def read_store(path):
    """(integrity verdict, {key: value}) of the store at `path`, read-only."""
    if not os.path.exists(path):
        return "ok", {}
    db = sqlite3.connect("file:%s?mode=ro" % path, uri=True)
    try:
        verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
        rows = dict(db.execute("SELECT key, value FROM prefs").fetchall())
    finally:
        db.close()
    return verdict, rows


def progress(rows):
    """What must never go backwards: level id -> stars, and the life-time totals."""
    stars = {}
    text = rows.get("UnlockedCampaign", "0:0")
    for part in str(text).split("-"):
        if ":" in part:
            level, star = part.split(":", 1)
            if level.isdigit() and star.isdigit():
                stars[int(level)] = int(star)
    totals = {k: int(float(rows.get(k, 0) or 0))
              for k in ("PlayerTotalWins", "PlayerTotalKills", "PlayerTotalHeadshots")}
    return stars, totals


def damaged_files(data_dir):
    return [f for f in os.listdir(data_dir) if ".damaged-" in f]


def start(binary, data_dir, seed):
    return subprocess.Popen(
        [binary, "--headless", "--autoplay", "--seed", str(seed), "--data-dir", data_dir],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, bufsize=0)


def kill(proc):
    try:
        proc.send_signal(signal.SIGKILL)
    except ProcessLookupError:
        pass
    proc.wait()


def run_autoplay(args, data_dir, db):
    rng = random.Random(args.seed)
    problems = []
    last_stars, last_totals = {}, {}
    lines = 0
    for cycle in range(args.count):
        proc = start(args.binary, data_dir, args.seed + cycle)
        deadline = time.monotonic() + rng.uniform(0.05, 1.5)
        os.set_blocking(proc.stdout.fileno(), False)
        while time.monotonic() < deadline and proc.poll() is None:
            chunk = proc.stdout.read()
            if chunk:
                lines += chunk.count(b"\n")
            time.sleep(0.005)
        kill(proc)
        verdict, rows = read_store(db)
        if verdict != "ok":
            problems.append("cycle %d: integrity check says %s" % (cycle, verdict))
            break
        stars, totals = progress(rows)
        for level, star in last_stars.items():
            if stars.get(level, -1) < star:
                problems.append("cycle %d: level %d went from %d stars to %s" % (cycle, level, star,
                                                                                stars.get(level)))
        for key, value in last_totals.items():
            if totals[key] < value:
                problems.append("cycle %d: %s went from %d to %d" % (cycle, key, value, totals[key]))
        last_stars, last_totals = stars, totals
        if damaged_files(data_dir):
            problems.append("cycle %d: the store was moved aside: %s" % (cycle, damaged_files(data_dir)))
            break
    listed = subprocess.run([args.binary, "prefs", "--data-dir", data_dir, "list"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
    if listed != 0:
        problems.append("quorvel prefs list exits %d on the final store" % listed)
    print("autoplay kills: %d cycles, %d match lines seen, %d corrupt stores, %d regressions; "
          "final: %d levels unlocked, %d stars, totals %s"
          % (args.count, lines, sum("integrity" in p or "moved aside" in p for p in problems),
             sum("went from" in p for p in problems), len(last_stars), sum(last_stars.values()),
             last_totals))
    return problems


def run_matches(args, data_dir, db):
    problems = []
    seen = {"PlayerTotalWins": 0, "PlayerTotalKills": 0, "PlayerTotalHeadshots": 0}
    best_stars = {}
    acknowledged = 0
    lost = doubled = 0
    rng = random.Random(args.seed)
    for n in range(args.count):
        proc = start(args.binary, data_dir, args.seed + n)
        # Killed right after the first, second or third match line of the run.
        matches = []
        for _ in range(rng.randint(1, 3)):
            line = proc.stdout.readline()  # blocks until a match line (or the end)
            if not line:
                break
            matches.append(json.loads(line))
        kill(proc)
        if not matches:
            problems.append("run %d: the game printed no match line" % n)
            break
        for match in matches:
            acknowledged += 1
            seen["PlayerTotalKills"] += match["kills"]
            seen["PlayerTotalHeadshots"] += match["headshots"]
            if match["win"]:
                seen["PlayerTotalWins"] += 1
                # Level ids are world * 100 + level in the stored progress.
                level = match["world"] * 100 + match["level"]
                best_stars[level] = max(best_stars.get(level, 0), match["stars"])
        verdict, rows = read_store(db)
        if verdict != "ok":
            problems.append("run %d: integrity check says %s" % (n, verdict))
            break
        stars, totals = progress(rows)
        for key, want in seen.items():
            if totals[key] < want:
                lost += 1
                problems.append("run %d: %s is %d, the match lines add up to %d" % (n, key, totals[key], want))
            elif totals[key] > want:
                doubled += 1
                problems.append("run %d: %s is %d, the match lines add up to %d" % (n, key, totals[key], want))
            seen[key] = totals[key]  # judge each run on its own
        for level, star in best_stars.items():
            if stars.get(level, -1) < star:
                lost += 1
                problems.append("run %d: level %d has %s stars, a match line said %d"
                                % (n, level, stars.get(level), star))
    print("acknowledged-match kills: %d kills, %d acknowledged matches, %d lost, %d doubled, %d corrupt"
          % (args.count, acknowledged, lost, doubled, sum("integrity" in p for p in problems)))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("run", choices=["autoplay", "matches"])
    parser.add_argument("--count", type=int, default=200)
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "quorvel"))
    parser.add_argument("--data-dir", help="a fresh folder is made when not given")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    data_dir = args.data_dir or tempfile.mkdtemp(prefix="quorvel-kills-")
    os.makedirs(data_dir, exist_ok=True)
    db = os.path.join(data_dir, "prefs.sqlite3")
    problems = (run_autoplay if args.run == "autoplay" else run_matches)(args, data_dir, db)
    for p in problems[:20]:
        print("  " + p)
    print("data folder: " + data_dir)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
