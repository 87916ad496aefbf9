#!/usr/bin/env python3
"""Checks the content files against the rules the game's catalogue loader enforces, plus the
extra promises other features rely on (pack item ids, every effect kind present, boss gear that
exists, missions that parse).

Used by the generators before they write anything, and on its own:

    python3 tools/content/content_check.py            # checks content/ of this checkout

Standard library only. Every problem is reported with the file and the entry it concerns;
the exit status is 1 when there is any.
"""

import json
import os
import re
import sys

EFFECT_TYPES = [
    "Life_Steal", "Mana_Steal", "Critical", "Lethal", "Freeze", "Burn", "Poison",
    "Damage_Reduce", "Dodge", "Life_Regen", "Mana_Regen", "Mana_Cost_Reduce",
    "Damage_Attacker", "Resist_Fire", "Resist_Poison", "Cant_Be_Frozen", "Immunue_Lethal",
    "Immortal", "Bonus_Gold",
]
HEADGEAR = ["none", "bandana", "hood", "helmet", "cap", "horns", "crown", "halo", "wizard",
            "feather"]
BOW_SHAPES = ["short", "long", "recurve", "compound", "double"]
SKINS = ["plain", "fire", "ice", "poison", "gold", "shadow", "light", "lightning"]
JEWEL_SHAPES = ["round", "square", "drop", "star"]

# Ids other features name: the offer packs grant these templates.
REQUIRED_IDS = {"outfits": [10, 21, 22, 23], "bows": [13, 31, 32, 33], "jewels": [7]}

# Drawn by the game under every archer; outfits must not be mistaken for them.
TEAM_COLOURS = {"blue team": (19, 46, 163), "red team": (163, 34, 19)}
TEAM_COLOUR_MIN_DISTANCE = 60.0

MISSION_TYPES = range(0, 7)  # Kill .. Skill_Kill
REWARD_TYPES = (0, 1)        # the result screen pays gold and diamonds only

COLOUR_RE = re.compile(r"^#[0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?$")
DASH_RE = re.compile(r"^[0-9]+(-[0-9]+)*$")

EQUIPMENT_KEYS = {"id", "name", "rank", "availableInChest", "basePrice", "baseDamage",
                  "baseHealth", "baseMana", "levelMultiple", "effects", "look"}
KIND_KEYS = {
    "outfits": EQUIPMENT_KEYS | {"skillCosts"},
    "bows": EQUIPMENT_KEYS | {"numArrow", "repeatArrow", "aimRange", "bowMaxVelocity"},
    "jewels": EQUIPMENT_KEYS,
}
LOOK_KEYS = {
    "outfits": {"body", "limbs", "skin", "headgear", "headgearColor", "cape", "accent"},
    "bows": {"shape", "wood", "grip", "string", "arrowSkin", "arrowColor", "trail",
             "trailEffect"},
    "jewels": {"gem", "setting", "shape"},
}


def _is_int(v):
    return isinstance(v, int) and not isinstance(v, bool)


def _is_number(v):
    return (isinstance(v, (int, float))) and not isinstance(v, bool)


def colour_rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


class Problems:
    def __init__(self):
        self.items = []

    def add(self, where, message):
        self.items.append(f"{where}: {message}")

    def __bool__(self):
        return bool(self.items)


def _check_colour(p, where, key, value, nullable=False):
    if value is None and nullable:
        return
    if not isinstance(value, str) or not COLOUR_RE.match(value):
        p.add(where, f'look.{key} is not a colour "#RRGGBB": {value!r}')


def _check_look(p, kind, where, look):
    if not isinstance(look, dict):
        p.add(where, "look is not an object")
        return
    missing = LOOK_KEYS[kind] - look.keys()
    extra = look.keys() - LOOK_KEYS[kind]
    for key in sorted(missing):
        p.add(where, f"look.{key} is missing")
    for key in sorted(extra):
        p.add(where, f"look.{key} is not a known key")
    if kind == "outfits":
        for key in ("body", "limbs", "skin", "headgearColor", "accent"):
            if key in look:
                _check_colour(p, where, key, look[key])
        if "cape" in look:
            _check_colour(p, where, "cape", look["cape"], nullable=True)
        if look.get("headgear") not in HEADGEAR:
            p.add(where, f'look.headgear {look.get("headgear")!r} is not one of {HEADGEAR}')
        for key in ("body", "limbs", "cape", "accent", "headgearColor"):
            value = look.get(key)
            if isinstance(value, str) and COLOUR_RE.match(value):
                rgb = colour_rgb(value)
                for team, trgb in TEAM_COLOURS.items():
                    dist = sum((a - b) ** 2 for a, b in zip(rgb, trgb)) ** 0.5
                    if dist < TEAM_COLOUR_MIN_DISTANCE:
                        p.add(where, f"look.{key} {value} is too close to the {team} colour")
    elif kind == "bows":
        for key in ("wood", "grip", "string", "arrowColor"):
            if key in look:
                _check_colour(p, where, key, look[key])
        if "trail" in look:
            _check_colour(p, where, "trail", look["trail"], nullable=True)
        if look.get("shape") not in BOW_SHAPES:
            p.add(where, f'look.shape {look.get("shape")!r} is not one of {BOW_SHAPES}')
        if look.get("arrowSkin") not in SKINS:
            p.add(where, f'look.arrowSkin {look.get("arrowSkin")!r} is not one of {SKINS}')
        te = look.get("trailEffect")
        if te is not None and te not in SKINS:
            p.add(where, f"look.trailEffect {te!r} is neither null nor one of {SKINS}")
    else:
        for key in ("gem", "setting"):
            if key in look:
                _check_colour(p, where, key, look[key])
        if look.get("shape") not in JEWEL_SHAPES:
            p.add(where, f'look.shape {look.get("shape")!r} is not one of {JEWEL_SHAPES}')


def _check_template(p, kind, where, t):
    for key in sorted({"id", "name", "rank", "basePrice", "baseDamage", "baseHealth",
                       "baseMana", "look"} - t.keys()):
        p.add(where, f'"{key}" is missing')
    for key in sorted(t.keys() - KIND_KEYS[kind]):
        p.add(where, f'"{key}" is not a known key')
    if "id" in t and (not _is_int(t["id"]) or t["id"] < 0):
        p.add(where, f'id must be an integer >= 0, not {t["id"]!r}')
    name = t.get("name")
    if not isinstance(name, str) or not name.strip():
        p.add(where, "name must be a non-empty string")
    elif len(name) > 22:
        p.add(where, f'name "{name}" is longer than 22 characters (it must fit a tile)')
    if "rank" in t and (not _is_int(t["rank"]) or not 0 <= t["rank"] <= 5):
        p.add(where, f'rank must be 0..5, not {t["rank"]!r}')
    if not isinstance(t.get("availableInChest", True), bool):
        p.add(where, "availableInChest must be true or false")
    for key in ("basePrice", "baseDamage", "baseHealth", "baseMana"):
        if key in t and not _is_int(t[key]):
            p.add(where, f"{key} must be an integer")
    if _is_int(t.get("basePrice")) and t["basePrice"] < 0:
        p.add(where, "basePrice must be >= 0")
    lm = t.get("levelMultiple", 1.05)
    if not _is_number(lm) or lm <= 0:
        p.add(where, "levelMultiple must be a number > 0")
    effects = t.get("effects", [])
    if not isinstance(effects, list):
        p.add(where, "effects must be an array")
        effects = []
    for k, e in enumerate(effects):
        ew = f"{where} effects[{k}]"
        if not isinstance(e, dict) or set(e.keys()) != {"type", "amount"}:
            p.add(ew, 'must be {"type": NAME, "amount": int}')
            continue
        if e["type"] not in EFFECT_TYPES:
            p.add(ew, f'unknown effect type "{e["type"]}"')
        if not _is_int(e["amount"]) or e["amount"] < 0:
            p.add(ew, f'amount must be an integer >= 0, not {e["amount"]!r}')
    kinds = [e.get("type") for e in effects if isinstance(e, dict)]
    if len(kinds) != len(set(kinds)):
        p.add(where, "an effect kind is listed twice")
    if kind == "outfits":
        costs = t.get("skillCosts")
        if not isinstance(costs, dict) or set(costs.keys()) != {"heal", "shield", "arrowRain",
                                                                  "flash"}:
            p.add(where, 'skillCosts must be {"heal", "shield", "arrowRain", "flash"}')
        else:
            for key, v in costs.items():
                if not _is_int(v) or v < 0:
                    p.add(where, f"skillCosts.{key} must be an integer >= 0")
    if kind == "bows":
        for key, lo, hi in (("numArrow", 1, 3), ("repeatArrow", 1, 3), ("aimRange", 1, 20)):
            v = t.get(key, 1 if key != "aimRange" else 5)
            if not _is_int(v) or not lo <= v <= hi:
                p.add(where, f"{key} must be an integer {lo}..{hi}, not {v!r}")
        v = t.get("bowMaxVelocity")
        if not _is_number(v) or not 40 <= v <= 115:
            p.add(where, f"bowMaxVelocity must be a number 40..115, not {v!r}")
    if "look" in t:
        _check_look(p, kind, where, t["look"])


def check_equipment(doc, path="content/equipment.json"):
    """Returns a Problems list for an equipment document (already parsed)."""
    p = Problems()
    if not isinstance(doc, dict):
        p.add(path, "top level must be an object")
        return p
    for key in sorted(doc.keys() - set(KIND_KEYS)):
        p.add(path, f'"{key}" is not a known section')
    seen_effects = set()
    for kind in ("outfits", "bows", "jewels"):
        items = doc.get(kind)
        if not isinstance(items, list):
            p.add(path, f'"{kind}" must be an array')
            continue
        ids = {}
        for i, t in enumerate(items):
            where = f"{path}: {kind}[{i}]"
            if not isinstance(t, dict):
                p.add(where, "must be an object")
                continue
            if "id" in t:
                where += f' (id {t["id"]})'
            _check_template(p, kind, where, t)
            if _is_int(t.get("id")):
                if t["id"] in ids:
                    p.add(where, f'id {t["id"]} is also used by {kind}[{ids[t["id"]]}]')
                ids.setdefault(t["id"], i)
            for e in t.get("effects", []) or []:
                if isinstance(e, dict):
                    seen_effects.add(e.get("type"))
        by_id = {t["id"]: t for t in items if isinstance(t, dict) and _is_int(t.get("id"))}
        if 0 not in by_id:
            p.add(f"{path}: {kind}", "template 0 (the starting gear) is missing")
        elif by_id[0].get("rank") != 1:
            p.add(f"{path}: {kind}", "template 0 (the starting gear) must have rank 1")
        for rank in range(1, 6):
            if not any(t.get("rank") == rank and t.get("availableInChest", True)
                       for t in by_id.values()):
                p.add(f"{path}: {kind}", f"no template of rank {rank} is available in chests")
        for rid in REQUIRED_IDS[kind]:
            if rid not in by_id:
                p.add(f"{path}: {kind}", f"id {rid} is named by an offer pack but missing")
        if kind == "bows":
            for (field, value) in (("numArrow", 2), ("numArrow", 3), ("repeatArrow", 2)):
                if not any(t.get(field, 1) == value for t in by_id.values()):
                    p.add(f"{path}: bows", f"no bow has {field} {value}")
            if not any(t.get("numArrow", 1) == 1 and t.get("availableInChest", True)
                       and 1 <= t.get("rank", 0) <= 1 for t in by_id.values()):
                p.add(f"{path}: bows", "no single-arrow rank-1 bow in chests")
    for e in EFFECT_TYPES:
        if e not in seen_effects:
            p.add(path, f"effect kind {e} is not used by any template")
    return p


def _dash_ints(text, count, where, p, key):
    if not isinstance(text, str) or not DASH_RE.match(text):
        p.add(where, f'"{key}" must be {count} decimal integers joined by "-", not {text!r}')
        return None
    parts = [int(x) for x in text.split("-")]
    if len(parts) != count:
        p.add(where, f'"{key}" must hold {count} integers, not {len(parts)}: {text!r}')
        return None
    return parts


def check_levelmap(doc, equipment=None, path="content/levelmap.json"):
    """Returns a Problems list for a level map document; with the equipment document the
    boss ids are checked against it."""
    p = Problems()
    if not isinstance(doc, list):
        p.add(path, "top level must be an array of worlds")
        return p
    if len(doc) != 5:
        p.add(path, f"there must be five worlds, not {len(doc)}")
    ids = None
    if equipment is not None:
        ids = {kind: {t["id"] for t in equipment.get(kind, [])}
               for kind in ("outfits", "bows", "jewels")}
    seen_missions = set()
    for w, world in enumerate(doc):
        ww = f"{path}: world {w}"
        if not isinstance(world, dict):
            p.add(ww, "must be an object")
            continue
        for key in ("id", "ten", "gia", "levels"):
            if key not in world:
                p.add(ww, f'"{key}" is missing')
        for key in sorted(world.keys() - {"id", "ten", "gia", "levels"}):
            p.add(ww, f'"{key}" is not a known key')
        if not _is_int(world.get("id")) or not 0 <= world.get("id", -1) <= 4:
            p.add(ww, "id (the background and music index) must be 0..4")
        if not isinstance(world.get("ten"), str) or not world.get("ten"):
            p.add(ww, '"ten" (the name) must be a non-empty string')
        if not _is_int(world.get("gia")) or world.get("gia", -1) < 0:
            p.add(ww, '"gia" (the price) must be an integer >= 0')
        levels = world.get("levels")
        if not isinstance(levels, list) or not 20 <= len(levels) <= 30:
            p.add(ww, "must hold 20 to 30 levels")
            continue
        for li, level in enumerate(levels):
            lw = f"{ww} level {li}"
            if not isinstance(level, dict):
                p.add(lw, "must be an object")
                continue
            for key in ("do_kho", "bat_dau", "boss", "nhiem_vu"):
                if key not in level:
                    p.add(lw, f'"{key}" is missing')
            for key in sorted(level.keys() - {"do_kho", "bat_dau", "boss", "nhiem_vu"}):
                p.add(lw, f'"{key}" is not a known key')
            diff = _dash_ints(level.get("do_kho"), 2, lw, p, "do_kho")
            if diff and diff[0] > diff[1]:
                p.add(lw, f"do_kho minimum {diff[0]} is above its maximum {diff[1]}")
            start = level.get("bat_dau")
            if not _is_int(start) or not 1 <= start <= 3:
                p.add(lw, f'"bat_dau" must be an integer 1..3, not {start!r}')
            boss = _dash_ints(level.get("boss"), 4, lw, p, "boss")
            missions = level.get("nhiem_vu")
            if not isinstance(missions, list) or not 1 <= len(missions) <= 3:
                p.add(lw, '"nhiem_vu" must hold 1 to 3 missions')
                continue
            parsed = []
            for mi, m in enumerate(missions):
                mw = f"{lw} mission {mi}"
                if not isinstance(m, dict) or set(m.keys()) != {"noi_dung", "phan_thuong"}:
                    p.add(mw, 'must be {"noi_dung": "type-amount", "phan_thuong": '
                              '"rtype-ramount"}')
                    continue
                what = _dash_ints(m["noi_dung"], 2, mw, p, "noi_dung")
                reward = _dash_ints(m["phan_thuong"], 2, mw, p, "phan_thuong")
                if not what or not reward:
                    continue
                if what[0] not in MISSION_TYPES:
                    p.add(mw, f"mission type {what[0]} is not 0..6")
                if what[1] < 1:
                    p.add(mw, "mission target must be at least 1")
                if reward[0] not in REWARD_TYPES:
                    p.add(mw, f"reward type {reward[0]} is neither gold (0) nor diamond (1)")
                if reward[1] < 1:
                    p.add(mw, "reward amount must be at least 1")
                parsed.append((what[0], what[1], reward[0], reward[1]))
                seen_missions.add(what[0])
            if not parsed:
                continue
            first = parsed[0]
            if first[0] != 0:
                p.add(lw, "the first mission must be Kill (type 0)")
                continue
            kills = first[1]
            if first[2] != 0 or first[3] <= 50:
                p.add(lw, "the Kill mission must pay gold above 50 (a loss pays 50 up to it)")
            if len({m[0] for m in parsed}) != len(parsed):
                p.add(lw, "two missions of the same kind")
            if _is_int(start) and start > kills:
                p.add(lw, f"bat_dau {start} is above the kill target {kills}")
            if boss and boss[0] == 1:
                if _is_int(start) and start >= kills:
                    p.add(lw, "a boss level must start with fewer enemies than its kill target"
                              " (else the boss never comes)")
                if ids is not None:
                    for kind, value in (("bows", boss[1]), ("outfits", boss[2]),
                                        ("jewels", boss[3])):
                        if value not in ids[kind]:
                            p.add(lw, f"boss {kind[:-1]} id {value} is not in the catalogue")
            for (ctype, amount, _, _) in parsed[1:]:
                if ctype == 1 and amount > kills:
                    p.add(lw, f"Headshot {amount} is more than the {kills} enemies")
                if ctype == 6 and amount > kills:
                    p.add(lw, f"Skill_Kill {amount} is more than the {kills} enemies")
                if ctype == 4 and amount > kills - 1:
                    p.add(lw, f"KillStreak {amount} needs more than {kills} enemies")
                if ctype == 4 and _is_int(start) and start < 2:
                    p.add(lw, "KillStreak needs at least two enemies on the field at once")
                if ctype == 2 and amount < kills:
                    p.add(lw, f"Arrow {amount} is fewer arrows than enemies")
    for ctype in MISSION_TYPES:
        if ctype not in seen_missions:
            p.add(path, f"mission kind {ctype} is not used anywhere")
    return p


def check_tips(doc, path="content/tips.json"):
    p = Problems()
    if not isinstance(doc, dict) or set(doc.keys()) != {"tips"}:
        p.add(path, 'top level must be {"tips": [...]}')
        return p
    tips = doc["tips"]
    if not isinstance(tips, list) or len(tips) < 2:
        p.add(path, "tips must be an array of at least two strings")
        return p
    for i, tip in enumerate(tips):
        if not isinstance(tip, str) or not tip.strip():
            p.add(f"{path}: tips[{i}]", "must be a non-empty string")
        elif len(tip) > 110:
            p.add(f"{path}: tips[{i}]", "is longer than 110 characters")
    return p


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def main():
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    content = os.path.join(root, "content")
    problems = []
    equipment = load(os.path.join(content, "equipment.json"))
    problems += check_equipment(equipment).items
    problems += check_levelmap(load(os.path.join(content, "levelmap.json")), equipment).items
    problems += check_tips(load(os.path.join(content, "tips.json"))).items
    for line in problems:
        print(line, file=sys.stderr)
    if problems:
        return 1
    print("content OK")
    return 0


if __name__ == "__main__":
    sys.exit(main())
