#!/usr/bin/env python3
"""Kills the game with SIGKILL at random moments while the autoplay bot buys from the local store
(--store ok), again and again on one data folder, and then checks that every purchase the store
confirmed was granted exactly once.

Each cycle sets the energy to 0 first (prefs set), so the bot's next match start goes through
the energy purchase: it buys a diamond pack through the store when its diamonds are short, then
30 energy for diamonds; the first start also offers the starter pack (ShowIAPPackage 2), which
the bot buys. The kills land before the store's sheet, between the store's journal and the
grant, inside the grant, between the grant and the completion, or after.

Every other kill comes at a random moment; the rest come a few milliseconds after the store has
written a payment to its journal, inside the frames between the store's confirmation, the grant
and its completion. After every kill: SQLite's integrity check on the store. At the end one clean start (no
autoplay) lets the store report what it confirmed and never saw completed, and then:
  - every transaction in the store's journal (local_store.jsonl) is completed;
  - the game's grant marks (IapGranted.<transaction>) are exactly the journal's transactions;
  - the game's count of grants (IapGrantCount) equals the number of transactions: none was
    granted twice, none lost;
  - the integrity check is ok and the store was never moved aside.

Usage: tools/reliability/store_kill_runs.py [--count N] [--binary PATH] [--data-dir DIR]
                                            [--seed S] [--max-wait SECONDS]
Prints one summary line and exits 0 when every check held, 1 otherwise. 200 cycles take a few
minutes; the test suite runs a short version.
"""
import argparse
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

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CLOCK = "2024-05-14 10:00:00"


def read_store(path):
    if not os.path.exists(path):
        return "ok", {}
    db = sqlite3.connect("file:%s?mode=ro" % path, uri=True)
    try:
        verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
        rows = dict(db.execute("SELECT key, value FROM prefs").fetchall())
    finally:
        db.close()
    return verdict, rows


def read_journal(path):
    """{transaction: last state}, in the order first written; torn lines are skipped."""
    states = {}
    torn = 0
    if not os.path.exists(path):
        return states, torn
    with open(path, "rb") as f:
        for raw in f:
            try:
                entry = json.loads(raw)
                states[entry["tx"]] = entry["state"]
            except (ValueError, KeyError, TypeError):
                torn += 1
    return states, torn


def prefs(binary, data_dir, *args):
    return subprocess.run([binary, "prefs", "--data-dir", data_dir] + list(args),
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--count", type=int, default=200)
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "quorvel"))
    parser.add_argument("--data-dir", help="a fresh folder is made when not given")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--max-wait", type=float, default=1.2, help="longest wall time before a kill")
    args = parser.parse_args()
    data_dir = args.data_dir or tempfile.mkdtemp(prefix="quorvel-store-kills-")
    os.makedirs(data_dir, exist_ok=True)
    db = os.path.join(data_dir, "prefs.sqlite3")
    journal = os.path.join(data_dir, "local_store.jsonl")
    rng = random.Random(args.seed)
    problems = []

    # Today's reward claimed: the bot goes straight to the offers and the matches.
    prefs(args.binary, data_dir, "set", "DailyReward", "text", "2024:5:14:1")
    prefs(args.binary, data_dir, "set", "ShowIAPPackage", "int", "2")
    log = open(os.path.join(data_dir, "runs.log"), "wb")
    cut_short = cut_before_grant = cut_after_grant = 0
    for cycle in range(args.count):
        prefs(args.binary, data_dir, "set", "Energy", "int", "0")
        proc = subprocess.Popen(
            [args.binary, "--headless", "--autoplay", "--store", "ok", "--seed", str(args.seed + cycle),
             "--clock", CLOCK, "--data-dir", data_dir],
            stdout=subprocess.DEVNULL, stderr=log)
        if cycle % 2 == 0:
            # At a random moment.
            time.sleep(rng.uniform(0.05, args.max_wait))
        else:
            # Just after the store has written a payment to its journal: inside the few frames
            # between the store's confirmation, the grant and its completion.
            before = os.path.getsize(journal) if os.path.exists(journal) else 0
            deadline = time.monotonic() + 3 * args.max_wait
            while time.monotonic() < deadline and proc.poll() is None:
                if os.path.exists(journal) and os.path.getsize(journal) > before:
                    break
                time.sleep(0.001)
            time.sleep(rng.uniform(0, 0.004))
        try:
            proc.send_signal(signal.SIGKILL)
        except ProcessLookupError:
            pass
        proc.wait()
        states_now, _ = read_journal(journal)
        open_now = [tx for tx, st in states_now.items() if st != "completed"]
        verdict, rows_now = read_store(db)
        if open_now:
            cut_short += 1
            granted_now = sum(1 for tx in open_now if ("IapGranted." + tx) in rows_now)
            cut_after_grant += granted_now
            cut_before_grant += len(open_now) - granted_now
        if verdict != "ok":
            problems.append("cycle %d: integrity check says %s" % (cycle, verdict))
            break
        if any(".damaged-" in f for f in os.listdir(data_dir)):
            problems.append("cycle %d: the store was moved aside" % cycle)
            break
    # One clean start: the store reports what it confirmed and never saw completed.
    subprocess.run([args.binary, "--headless", "--frames", "600", "--store", "ok", "--clock", CLOCK,
                    "--data-dir", data_dir], stdout=subprocess.DEVNULL, stderr=log)
    log.close()

    states, torn = read_journal(journal)
    verdict, rows = read_store(db)
    if verdict != "ok":
        problems.append("final store: integrity check says %s" % verdict)
    granted = {k[len("IapGranted."):]: v for k, v in rows.items() if str(k).startswith("IapGranted.")}
    count = int(rows.get("IapGrantCount", 0) or 0)
    unfinished = [tx for tx, s in states.items() if s != "completed"]
    lost = [tx for tx in states if tx not in granted]
    unknown = [tx for tx in granted if tx not in states]
    if unfinished:
        problems.append("%d confirmed purchases never completed: %s" % (len(unfinished), unfinished[:3]))
    if lost:
        problems.append("%d confirmed purchases not granted: %s" % (len(lost), lost[:3]))
    if unknown:
        problems.append("%d grants the store never confirmed: %s" % (len(unknown), unknown[:3]))
    if count != len(states):
        problems.append("%d grants counted for %d confirmed purchases" % (count, len(states)))
    with open(os.path.join(data_dir, "runs.log"), "rb") as f:
        text = f.read().decode("utf-8", "replace")
    replays = text.count("was granted before; completed again")
    held = text.count("is held until the profile is ready")
    products = {}
    for tx in states:
        products[granted.get(tx, "?")] = products.get(granted.get(tx, "?"), 0) + 1
    print("store kills: %d cycles, %d purchases confirmed by the store, %d granted (counted %d), %d lost, "
          "%d granted twice; %d kills left a confirmed payment not completed (%d before its grant, %d after), "
          "%d reported again and only completed, %d held until the profile was ready; %d torn journal lines, "
          "integrity %s; by product %s"
          % (args.count, len(states), len(granted), count, len(lost), max(0, count - len(states)), cut_short,
             cut_before_grant, cut_after_grant, replays, held, torn, verdict, json.dumps(products, sort_keys=True)))
    for p in problems[:20]:
        print("  " + p)
    if problems or args.data_dir:
        print("data folder: " + data_dir)
    else:
        shutil.rmtree(data_dir, ignore_errors=True)  # a folder of its own, and nothing to look at
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
