#!/usr/bin/env python3
"""Writes content/levelmap.json (the campaign's worlds, levels and missions) from the world
table below. Run make_equipment.py first: boss gear is checked against content/equipment.json.

    python3 tools/content/make_levelmap.py            # check, then write
    python3 tools/content/make_levelmap.py --report   # also print the difficulty curve

How the game reads a level (so the numbers below make sense):
- "do_kho" "a-b": enemies of worlds 1..4 draw their level from a..b-1 and it sets BOTH their
  stats (gear 1.05^L, own health 100 * 1.08^L) and their aim (hit chance 1 - 0.999^L, shot
  delay shrinking from level 10). In world 0 every normal enemy has stats level 0 and the range
  only sets the aim. A boss always gets stats level b, in world 0 too, so world-0 boss levels
  keep b low.
- The first mission is Kill N: the level spawns N enemies in all ("bat_dau" of them at once),
  the last one being the boss when "boss" starts with 1.
- Missions pay gold (reward type 0) or diamonds (1) on a win; a replay pays 40 % of the gold.

The other missions are picked by fixed rules (no randomness), so the output is reproducible.
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_check  # noqa: E402
import make_equipment  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "content", "levelmap.json")
EQUIPMENT = os.path.join(ROOT, "content", "equipment.json")

KILL, HEADSHOT, ARROW, TIME, KILLSTREAK, SKILL_USE, SKILL_KILL = range(7)
GOLD, DIAMOND = 0, 1


def boss(at, outfit, bow, jewel, cap=None):
    """A boss on level index `at` wearing those template ids. The boss's stats level is the
    level's difficulty maximum: in world 0 `cap` limits it (the player's gear is still rank 1
    or 2 there); later a boss level's range is narrowed to minimum..minimum+BOSS_SPREAD, so the
    boss stands a few levels above the enemies before it."""
    return dict(at=at, outfit=outfit, bow=bow, jewel=jewel, cap=cap)


BOSS_SPREAD = 3

# Boss gear: the outfit carries a boss's health, the bow its damage. Normal enemies wear the
# rank-1 starting set, so a rank-3 bow already triples a boss's damage against theirs; bosses
# stay at ranks 2-3 with the odd rank-4 or rank-5 outfit, never with gear that reflects damage.
# id: the background and music index. diff: "do_kho" of the first and last level (min, max).
# kills: kill target of the first and last level. start: enemies on the field at once, cycled.
# gold: Kill reward of the first and last level. gems: diamond rewards, first and last level.
WORLDS = [
    dict(id=0, name="Greenwood", price=0, levels=24,
         diff=((1, 5), (20, 28)), kills=(3, 7), start=(1, 1, 2), gold=(100, 200), gems=(1, 3),
         bosses=[boss(7, outfit=1, bow=1, jewel=1, cap=6),        # Woodland Scout
                 boss(15, outfit=3, bow=4, jewel=2, cap=10),      # Shepherd
                 boss(23, outfit=5, bow=9, jewel=1, cap=14)]),    # Ranger
    dict(id=1, name="Sunscorch Dunes", price=1000, levels=25,
         diff=((4, 8), (14, 18)), kills=(4, 8), start=(1, 2, 2), gold=(200, 300), gems=(2, 4),
         bosses=[boss(8, outfit=7, bow=6, jewel=2),               # Desert Nomad
                 boss(16, outfit=4, bow=9, jewel=5),              # Lucky Vagabond
                 boss(24, outfit=7, bow=10, jewel=5)]),           # Desert Nomad
    dict(id=2, name="Frostfang Peaks", price=2500, levels=26,
         diff=((12, 16), (22, 27)), kills=(5, 9), start=(2, 2, 1, 3), gold=(300, 400),
         gems=(3, 6),
         bosses=[boss(6, outfit=6, bow=7, jewel=4),               # Iron Recruit
                 boss(13, outfit=11, bow=7, jewel=4),             # Frost Warden
                 boss(19, outfit=5, bow=14, jewel=8),             # Ranger
                 boss(25, outfit=11, bow=14, jewel=8)]),          # Frost Warden
    dict(id=3, name="Mirewood Bog", price=5000, levels=27,
         diff=((20, 25), (31, 36)), kills=(6, 10), start=(2, 3, 2), gold=(400, 500),
         gems=(4, 8),
         bosses=[boss(6, outfit=8, bow=8, jewel=9),               # Marsh Stalker
                 boss(13, outfit=14, bow=16, jewel=9),            # Nightblade
                 boss(20, outfit=19, bow=12, jewel=6),            # Vampire Count
                 boss(26, outfit=17, bow=8, jewel=9)]),           # Plague Doctor
    dict(id=4, name="Emberfall Citadel", price=10000, levels=28,
         diff=((28, 34), (40, 46)), kills=(7, 10), start=(2, 3, 3, 2), gold=(500, 600),
         gems=(5, 10),
         bosses=[boss(6, outfit=12, bow=9, jewel=6),              # Ember Knight
                 boss(13, outfit=14, bow=19, jewel=6),            # Nightblade
                 boss(20, outfit=12, bow=15, jewel=10),           # Ember Knight
                 boss(27, outfit=22, bow=9, jewel=6)]),           # Infernal Lord
]

# The extra missions rotate through this order; a kind a level cannot offer is skipped.
EXTRA_ORDER = [HEADSHOT, ARROW, TIME, SKILL_USE, KILLSTREAK, SKILL_KILL]

# Missions per level: the first two levels of the campaign only ask for the kills.
def mission_count(world, index):
    if world == 0 and index < 2:
        return 1
    return 2 + (index % 2 if world == 0 else (0 if index % 3 == 1 else 1))


def lerp(a, b, t):
    return a + (b - a) * t


def nearest(x, step=1):
    return int(math.floor(x / step + 0.5)) * step


def build_level(w, world, i, rotation):
    n = world["levels"]
    t = i / (n - 1)
    (min0, max0), (min1, max1) = world["diff"]
    lo, hi = nearest(lerp(min0, min1, t)), nearest(lerp(max0, max1, t))
    kills = nearest(lerp(*world["kills"], t))
    start = world["start"][i % len(world["start"])]
    if w == 0 and i < 4:
        start = 1
    the_boss = next((b for b in world["bosses"] if b["at"] == i), None)
    if the_boss:
        kills += 1
        if the_boss["cap"] is not None:
            hi = min(hi, the_boss["cap"])
            lo = min(lo, max(1, hi - 4))
        else:
            hi = lo + BOSS_SPREAD
    start = min(start, kills - 1)
    gold = nearest(lerp(*world["gold"], t), 10)
    gems_lo, gems_hi = world["gems"]
    gems = nearest(lerp(gems_lo, gems_hi, t))

    missions = [(KILL, kills, GOLD, gold)]
    wanted = mission_count(w, i) - 1
    tried = 0
    while wanted and tried < len(EXTRA_ORDER):
        kind = EXTRA_ORDER[(rotation + tried) % len(EXTRA_ORDER)]
        tried += 1
        m = extra_mission(kind, w, i, t, kills, start, the_boss is not None, gold, gems)
        if m:
            missions.append(m)
            wanted -= 1
    rotation = (rotation + tried) % len(EXTRA_ORDER)

    level = {
        "do_kho": f"{lo}-{hi}",
        "bat_dau": start,
        "boss": (f'1-{the_boss["bow"]}-{the_boss["outfit"]}-{the_boss["jewel"]}'
                 if the_boss else "0-0-0-0"),
        "nhiem_vu": [{"noi_dung": f"{c}-{a}", "phan_thuong": f"{r}-{ra}"}
                     for (c, a, r, ra) in missions],
    }
    return level, rotation


def extra_mission(kind, w, i, t, kills, start, has_boss, gold, gems):
    """One extra mission of `kind` for a level, or None when the level cannot offer it."""
    side_gold = nearest(gold * 0.6, 10)
    if kind == HEADSHOT:
        amount = min(kills - 1, 1 + nearest(lerp(0, 3, (w + t) / 5)))
        return (HEADSHOT, max(1, amount), DIAMOND, gems)
    if kind == ARROW:
        # five body hits an enemy plus misses; later enemies take a hit or two more, and a
        # volley of a repeating bow counts twice
        return (ARROW, kills * (8 + w) + (10 + 4 * w if has_boss else 4), GOLD, side_gold)
    if kind == TIME:
        # about two seconds a shot: aiming, flight, the next spawn; bosses take longer
        return (TIME, kills * (14 + 2 * w) + (30 + 10 * w if has_boss else 15), GOLD,
                side_gold)
    if kind == SKILL_USE:
        if w == 0 and i < 3:
            return None
        return (SKILL_USE, 1 + min(2, w // 2 + (1 if t > 0.5 else 0)), GOLD, side_gold)
    if kind == KILLSTREAK:
        # two kills within three seconds need two enemies on the field
        if start < 2 or kills < 3:
            return None
        return (KILLSTREAK, 1 if w < 3 or kills < 8 else 2, DIAMOND, gems + 1)
    if kind == SKILL_KILL:
        if w == 0 and i < 5:
            return None
        return (SKILL_KILL, 1 if w < 3 else 2, DIAMOND, gems + 1)
    return None


def build():
    doc = []
    rotation = 0
    for w, world in enumerate(WORLDS):
        levels = []
        for i in range(world["levels"]):
            level, rotation = build_level(w, world, i, rotation)
            levels.append(level)
        doc.append({"id": world["id"], "ten": world["name"], "gia": world["price"],
                    "levels": levels})
    return doc


def curve_problems(doc):
    """Promises of the difficulty curve the schema does not state."""
    problems = []
    last_max = 0
    for w, world in enumerate(doc):
        bosses = [i for i, lv in enumerate(world["levels"]) if lv["boss"].startswith("1-")]
        if len(world["levels"]) - 1 not in bosses:
            problems.append(f"world {w}: the last level has no boss")
        firsts = [int(lv["do_kho"].split("-")[0]) for lv in world["levels"]]
        if w > 0 and firsts != sorted(firsts):
            problems.append(f"world {w}: the difficulty minimum falls somewhere")
        top = max(int(lv["do_kho"].split("-")[1]) for lv in world["levels"])
        if w > 1 and top <= last_max:
            problems.append(f"world {w}: no harder than the world before")
        last_max = top
    return problems


# A guess at where a player stands (gear rank, upgrade level) at the start and the end of each
# world; only used to print how many hits the fights take.
REFERENCE_PLAYER = [((1, 0), (2, 3)), ((2, 3), (3, 4)), ((3, 4), (3, 10)), ((4, 6), (4, 12)),
                    ((4, 12), (5, 12))]


def _set_stats(equipment, outfit, bow, jewel, level):
    g = 1.05 ** level
    o, b, j = (equipment["outfits"][outfit], equipment["bows"][bow], equipment["jewels"][jewel])
    dmg = (o["baseDamage"] + b["baseDamage"] + j["baseDamage"]) * g
    hp = 100 * 1.08 ** level + (o["baseHealth"] + b["baseHealth"] + j["baseHealth"]) * g
    return dmg, hp


def _standard(rank, level):
    g = 1.05 ** level
    dmg = make_equipment.SET_DAMAGE[rank] * g
    hp = 100 * 1.08 ** level + make_equipment.SET_HEALTH[rank] * g
    return dmg, hp


def report(doc, equipment):
    by_id = {k: {t["id"]: t for t in equipment[k]} for k in equipment}
    print("World / level: do_kho, kill target (start), boss; player reference (rank/level);")
    print("  enemy = torso hits the player needs on a normal enemy (typical level);")
    print("  boss  = torso hits on the boss; hurt = computer torso hits that kill the player")
    for w, world in enumerate(doc):
        (r0, l0), (r1, l1) = REFERENCE_PLAYER[w]
        n = len(world["levels"])
        print(f'-- world {w} "{world["ten"]}" ({n} levels)')
        for i, lv in enumerate(world["levels"]):
            t = i / (n - 1)
            rank = r0 if t < 0.5 else r1
            plevel = nearest(lerp(l0, l1, t)) if r0 == r1 else (l0 if t < 0.5 else l1)
            pdmg, php = _standard(rank, plevel)
            lo, hi = (int(x) for x in lv["do_kho"].split("-"))
            elevel = 0 if w == 0 else (lo + hi - 1) // 2
            edmg, ehp = _set_stats(by_id, 0, 0, 0, elevel)
            kills = lv["nhiem_vu"][0]["noi_dung"].split("-")[1]
            line = (f"  {i:2} do_kho {lv['do_kho']:>5}  kill {kills:>2} ({lv['bat_dau']})  "
                    f"player r{rank}/L{plevel:<2}  enemy {ehp / pdmg:4.1f}  "
                    f"hurt {php / (0.7 * edmg):4.1f}")
            flag, bbow, bout, bjew = (int(x) for x in lv["boss"].split("-"))
            if flag == 1:
                bdmg, bhp = _set_stats(by_id, bout, bbow, bjew, hi)
                line += (f"  BOSS {by_id['outfits'][bout]['name']} r{by_id['outfits'][bout]['rank']}"
                         f" L{hi}: boss {bhp / pdmg:4.1f} hurt {php / (0.7 * bdmg):4.1f}")
            missions = ", ".join(m["noi_dung"] + ">" + m["phan_thuong"] for m in lv["nhiem_vu"])
            print(line + "   " + missions)


def main(argv):
    with open(EQUIPMENT, encoding="utf-8") as f:
        equipment = json.load(f)
    doc = build()
    problems = content_check.check_levelmap(doc, equipment).items + curve_problems(doc)
    for line in problems:
        print(line, file=sys.stderr)
    if problems:
        return 1
    if "--report" in argv:
        report(doc, equipment)
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print(f"wrote {os.path.relpath(OUT, ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
