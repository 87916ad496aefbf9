#!/usr/bin/env python3
"""Each broken variant of the shipped content must be caught by content_check, with a message
naming the entry; the shipped files themselves must pass.

    python3 -m unittest discover -s tools/content -p 'test_*.py'
"""

import copy
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_check  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
EQUIPMENT = content_check.load(os.path.join(ROOT, "content", "equipment.json"))
LEVELMAP = content_check.load(os.path.join(ROOT, "content", "levelmap.json"))
TIPS = content_check.load(os.path.join(ROOT, "content", "tips.json"))


def template(doc, kind, tid):
    return next(t for t in doc[kind] if t["id"] == tid)


def set_rank_unavailable(doc, kind, rank):
    for t in doc[kind]:
        if t["rank"] == rank:
            t["availableInChest"] = False


def remove_effect_everywhere(doc, name):
    for kind in doc:
        for t in doc[kind]:
            t["effects"] = [e for e in t["effects"] if e["type"] != name]


EQUIPMENT_FAULTS = [
    ("duplicate id", lambda d: template(d, "bows", 5).update(id=4), "id 4 is also used"),
    ("template 0 not rank 1", lambda d: template(d, "jewels", 0).update(rank=2),
     "template 0 (the starting gear) must have rank 1"),
    ("no template 0", lambda d: d["outfits"].remove(template(d, "outfits", 0)),
     "template 0 (the starting gear) is missing"),
    ("rank missing from chests", lambda d: set_rank_unavailable(d, "outfits", 4),
     "no template of rank 4 is available in chests"),
    ("pack id missing", lambda d: d["bows"].remove(template(d, "bows", 33)),
     "id 33 is named by an offer pack"),
    ("misspelt effect", lambda d: template(d, "bows", 9)["effects"][0].update(type="Burnn"),
     'bows[9] (id 9) effects[0]: unknown effect type "Burnn"'),
    ("negative effect amount",
     lambda d: template(d, "outfits", 1)["effects"][0].update(amount=-5), "amount must be"),
    ("effect kind unused", lambda d: remove_effect_everywhere(d, "Immortal"),
     "effect kind Immortal is not used"),
    ("bow too fast", lambda d: template(d, "bows", 0).update(bowMaxVelocity=130),
     "bowMaxVelocity must be a number 40..115"),
    ("too many arrows", lambda d: template(d, "bows", 2).update(numArrow=4),
     "numArrow must be an integer 1..3"),
    ("unknown headgear", lambda d: template(d, "outfits", 3)["look"].update(headgear="tophat"),
     "look.headgear 'tophat'"),
    ("bad colour", lambda d: template(d, "jewels", 2)["look"].update(gem="green"),
     "look.gem is not a colour"),
    ("team blue outfit", lambda d: template(d, "outfits", 5)["look"].update(body="#142FA0"),
     "too close to the blue team colour"),
    ("missing skill costs", lambda d: template(d, "outfits", 7).pop("skillCosts"),
     "skillCosts must be"),
    ("no triple bow", lambda d: [t.update(numArrow=2) for t in d["bows"]
                                 if t.get("numArrow") == 3], "no bow has numArrow 3"),
]


def level(doc, w, i):
    return doc[w]["levels"][i]


def last_boss(doc, w):
    return doc[w]["levels"][-1]


LEVELMAP_FAULTS = [
    ("four worlds", lambda d: d.pop(), "there must be five worlds"),
    ("first mission not Kill",
     lambda d: level(d, 0, 2)["nhiem_vu"].reverse(), "the first mission must be Kill"),
    ("boss outfit unknown", lambda d: last_boss(d, 1).update(boss="1-0-99-0"),
     "boss outfit id 99 is not in the catalogue"),
    ("boss that never comes",
     lambda d: last_boss(d, 2).update(bat_dau=3, nhiem_vu=[{"noi_dung": "0-3",
                                                            "phan_thuong": "0-300"}]),
     "a boss level must start with fewer enemies"),
    ("bad dash list", lambda d: level(d, 3, 4).update(do_kho="20"), '"do_kho" must hold 2'),
    ("negative piece", lambda d: level(d, 3, 4).update(do_kho="20--3"),
     '"do_kho" must be 2 decimal integers'),
    ("reversed range", lambda d: level(d, 4, 1).update(do_kho="30-20"), "is above its maximum"),
    ("unknown mission", lambda d: level(d, 1, 3)["nhiem_vu"][1].update(noi_dung="9-1"),
     "mission type 9 is not 0..6"),
    ("unpaid reward kind", lambda d: level(d, 1, 3)["nhiem_vu"][1].update(phan_thuong="3-5"),
     "reward type 3"),
    ("loss gold range empty",
     lambda d: level(d, 0, 0)["nhiem_vu"][0].update(phan_thuong="0-40"),
     "the Kill mission must pay gold above 50"),
    ("more headshots than enemies",
     lambda d: level(d, 0, 2)["nhiem_vu"][1].update(noi_dung="1-9"), "Headshot 9 is more"),
    ("too few levels", lambda d: d[2].update(levels=d[2]["levels"][:12]),
     "must hold 20 to 30 levels"),
]


class ContentCheckTest(unittest.TestCase):
    def test_shipped_content_passes(self):
        self.assertEqual(content_check.check_equipment(EQUIPMENT).items, [])
        self.assertEqual(content_check.check_levelmap(LEVELMAP, EQUIPMENT).items, [])
        self.assertEqual(content_check.check_tips(TIPS).items, [])

    def test_equipment_faults_are_named(self):
        for name, breaks, expected in EQUIPMENT_FAULTS:
            with self.subTest(name):
                doc = copy.deepcopy(EQUIPMENT)
                breaks(doc)
                problems = content_check.check_equipment(doc).items
                self.assertTrue(any(expected in p for p in problems),
                                f"{expected!r} not in {problems}")

    def test_levelmap_faults_are_named(self):
        for name, breaks, expected in LEVELMAP_FAULTS:
            with self.subTest(name):
                doc = copy.deepcopy(LEVELMAP)
                breaks(doc)
                problems = content_check.check_levelmap(doc, EQUIPMENT).items
                self.assertTrue(any(expected in p for p in problems),
                                f"{expected!r} not in {problems}")

    def test_tips_need_a_beginner_tip_and_one_more(self):
        for doc in ({"tips": ["only one"]}, {"tips": ["a", ""]}, {"hints": ["a", "b"]}):
            with self.subTest(doc=doc):
                self.assertTrue(content_check.check_tips(doc))


if __name__ == "__main__":
    unittest.main()
