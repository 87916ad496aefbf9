#!/usr/bin/env python3
"""Writes content/equipment.json from the tables below.

    python3 tools/content/make_equipment.py            # check, then write
    python3 tools/content/make_equipment.py --report   # also print the balance table

Stats are not typed per template: each row gives a rank and, where the piece leans one way,
factors on the rank's standard damage and health (1.0 = standard). The standard numbers come
from one rule: a full set of one rank kills an archer wearing the same rank in about five
torso hits (head hits count double, so two or three), and every rank is about 1.65 times the
one below in both damage and health.

    archer health = 100 * 1.08^outfitLevel + outfit + bow + jewel health
    arrow damage  = outfit + bow + jewel damage          (computer arrows deal 70 %)
    piece stat    = base * 1.05^level

Standard library only; the output is checked with content_check before it is written.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_check  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "content", "equipment.json")

# ---------------------------------------------------------------------------------------------
# Rank standards
# ---------------------------------------------------------------------------------------------

BASE_HEALTH = 100  # the archer's own health at outfit level 0 (before gear)
BASE_MANA = 50     # the archer's own mana (the player level never changes)

# Damage per arrow of a full standard set of that rank, and the health the set adds on top of
# the archer's own 100. 5 x damage = 100 + gear health: five torso hits to kill an equal.
SET_DAMAGE = {1: 30, 2: 50, 3: 82, 4: 135, 5: 222}
SET_HEALTH = {1: 50, 2: 150, 3: 310, 4: 575, 5: 1010}

# How a set splits between its pieces: the bow carries the damage, the outfit the health.
DAMAGE_SHARE = {"outfits": 0.25, "bows": 0.60, "jewels": 0.15}
HEALTH_SHARE = {"outfits": 0.60, "bows": 0.10, "jewels": 0.30}

# Flat mana per piece (mana does not grow with upgrades), so a rank-1 archer has 70 in all.
MANA = {
    "outfits": {1: 10, 2: 15, 3: 25, 4: 35, 5: 45},
    "bows":    {1: 0, 2: 5, 3: 5, 4: 10, 5: 15},
    "jewels":  {1: 10, 2: 15, 3: 20, 4: 25, 5: 35},
}

# Gold for the first upgrade; later upgrades cost basePrice * 1.05^level.
PRICE = {1: 100, 2: 250, 3: 600, 4: 1500, 5: 4000}

# Skill costs of an outfit by rank: heal, shield, arrow rain, phase shift. With 70 mana a rank-1
# archer gets one shield or one phase shift per match, a rain only by spending everything;
# higher ranks carry more mana for about the same costs.
SKILL_COSTS = {
    1: (55, 40, 70, 40),
    2: (55, 40, 75, 40),
    3: (60, 40, 80, 40),
    4: (60, 40, 85, 40),
    5: (65, 40, 90, 40),
}

# Multi-arrow bows: every arrow carries the archer's whole damage, so such bows give up most of
# their own damage (and a little speed) to pay for the extra arrows.
MULTI_ARROW_DAMAGE = {(2, 1): 0.45, (3, 1): 0.22, (1, 2): 0.35, (2, 2): 0.15}


def _round(x):
    return int(x + 0.5)


# ---------------------------------------------------------------------------------------------
# Row helpers: keyword arguments read like a designer's sheet
# ---------------------------------------------------------------------------------------------

def outfit(id, name, rank, look, effects=(), dmg=1.0, hp=1.0, chest=True, costs=None):
    return dict(kind="outfits", id=id, name=name, rank=rank, look=look, effects=effects,
                dmg=dmg, hp=hp, chest=chest, costs=costs)


def bow(id, name, rank, look, speed, effects=(), dmg=1.0, hp=1.0, chest=True, arrows=1,
        repeat=1, aim=5):
    return dict(kind="bows", id=id, name=name, rank=rank, look=look, effects=effects, dmg=dmg,
                hp=hp, chest=chest, speed=speed, arrows=arrows, repeat=repeat, aim=aim)


def jewel(id, name, rank, look, effects=(), dmg=1.0, hp=1.0, chest=True):
    return dict(kind="jewels", id=id, name=name, rank=rank, look=look, effects=effects,
                dmg=dmg, hp=hp, chest=chest)


def wear(body, limbs, skin, headgear, hat, accent, cape=None):
    return {"body": body, "limbs": limbs, "skin": skin, "headgear": headgear,
            "headgearColor": hat, "cape": cape, "accent": accent}


def limb(shape, wood, grip, string, skin, tip, trail=None, trail_effect=None):
    return {"shape": shape, "wood": wood, "grip": grip, "string": string, "arrowSkin": skin,
            "arrowColor": tip, "trail": trail, "trailEffect": trail_effect}


def gem(colour, setting, shape):
    return {"gem": colour, "setting": setting, "shape": shape}


# Effects whose amount the game does not read get 1 so that nothing mistakes them for absent;
# Damage_Attacker reflects the whole hit, which its text shows as 100 %.
ON = 1
ALL = 100

SKIN_LIGHT, SKIN_FAIR, SKIN_TAN, SKIN_BROWN, SKIN_DARK = (
    "#F6D7B8", "#EEC39A", "#D9A066", "#B07848", "#7A4E2D")

# ---------------------------------------------------------------------------------------------
# Outfits. Packs: 10 starter (Trailblazer set), 21 angel and 22 demon (angel-versus-demon pack),
# 21 and 23 in the Christmas pack. Pack pieces are not found in chests.
# ---------------------------------------------------------------------------------------------

OUTFITS = [
    # rank 1: the village
    outfit(0, "Village Archer", 1,
           wear("#8B6A3E", "#4E3B28", SKIN_FAIR, "cap", "#6B8E3A", "#D8B46A")),
    outfit(1, "Woodland Scout", 1, effects=[("Dodge", 5)], hp=0.9,
           look=wear("#4F7A3A", "#33472A", SKIN_TAN, "hood", "#5E8C45", "#C9D98F",
                     cape="#3F6B34")),
    outfit(2, "Tinker", 1, effects=[("Mana_Regen", 1)], dmg=0.9,
           look=wear("#7B7F88", "#4A4C52", SKIN_LIGHT, "cap", "#C27C2E", "#E8A33D")),
    outfit(3, "Shepherd", 1, effects=[("Life_Regen", 1)], dmg=0.9,
           look=wear("#D8CBA8", "#6E5A40", SKIN_BROWN, "feather", "#F2EFE4", "#7FA650")),
    outfit(4, "Lucky Vagabond", 1, effects=[("Bonus_Gold", 10)], hp=0.9,
           look=wear("#6D4C7D", "#3E2C48", SKIN_FAIR, "bandana", "#E0B43A", "#E0B43A")),

    # rank 2: the road
    outfit(5, "Ranger", 2, effects=[("Critical", 5)],
           look=wear("#5C6B2E", "#3A3F22", SKIN_TAN, "hood", "#70803A", "#C8A860",
                     cape="#4A5A26")),
    outfit(6, "Iron Recruit", 2, effects=[("Damage_Reduce", 8)], dmg=0.9, hp=1.1,
           look=wear("#6D737B", "#3F4349", SKIN_FAIR, "helmet", "#B4BAC2", "#D4A84A")),
    outfit(7, "Desert Nomad", 2, effects=[("Resist_Fire", 25), ("Dodge", 5)], hp=0.9,
           look=wear("#D9B77A", "#8A6A3E", SKIN_BROWN, "bandana", "#F0E1B8", "#2E8C8C",
                     cape="#C49A5A")),
    outfit(8, "Marsh Stalker", 2, effects=[("Resist_Poison", 30), ("Poison", 10)], hp=0.9,
           look=wear("#556B2F", "#2F3B1C", SKIN_LIGHT, "hood", "#6B8E23", "#A8D05A")),
    outfit(9, "Apprentice Mage", 2, effects=[("Mana_Cost_Reduce", 85), ("Mana_Regen", 1)],
           dmg=0.9, hp=0.85,
           look=wear("#4B3A78", "#2C2247", SKIN_FAIR, "wizard", "#5E4A94", "#F2D16B")),

    # the starter pack's Trailblazer (rank 3, pack only)
    outfit(10, "Trailblazer", 3, effects=[("Critical", 10), ("Bonus_Gold", 20)], chest=False,
           look=wear("#22867F", "#1A4F4B", SKIN_TAN, "feather", "#F28C28", "#F2C14E",
                     cape="#F28C28")),

    # rank 3: the frontier
    outfit(11, "Frost Warden", 3, effects=[("Cant_Be_Frozen", ON), ("Freeze", 8)], hp=1.05,
           look=wear("#9FD3E6", "#4F7F99", "#E8F2F6", "helmet", "#E6F4FA", "#5FC3E8",
                     cape="#CFEAF5")),
    outfit(12, "Ember Knight", 3, effects=[("Resist_Fire", 40), ("Burn", 15)],
           look=wear("#C0641F", "#5A3418", SKIN_FAIR, "helmet", "#4A4A4A", "#FFB347")),
    outfit(13, "Thornguard", 3, effects=[("Damage_Attacker", ALL)], dmg=0.8, hp=1.1,
           look=wear("#4B5E2A", "#2D3819", SKIN_BROWN, "helmet", "#7A8C44", "#B6E04A",
                     cape="#3A4A20")),
    outfit(14, "Nightblade", 3, effects=[("Dodge", 10), ("Critical", 8)], hp=0.85,
           look=wear("#2B2B33", "#15151A", SKIN_LIGHT, "hood", "#1E1E24", "#9A8CFF",
                     cape="#1B1B22")),
    outfit(15, "Dawn Monk", 3, effects=[("Life_Regen", 2), ("Immunue_Lethal", ON)], dmg=0.9,
           look=wear("#E89B2E", "#8C5A1C", SKIN_TAN, "none", "#E89B2E", "#FFE08A")),

    # rank 4: the old kingdoms
    outfit(16, "Stormcaller", 4, effects=[("Mana_Regen", 2), ("Mana_Cost_Reduce", 80)],
           dmg=0.9, hp=0.9, costs=(55, 35, 80, 35),
           look=wear("#3E4E63", "#242D3A", SKIN_FAIR, "wizard", "#5C6F8C", "#FFE14D",
                     cape="#2C3848")),
    outfit(17, "Plague Doctor", 4, effects=[("Resist_Poison", 50), ("Poison", 25)],
           look=wear("#2F3A2F", "#1A201A", "#D8D2C0", "hood", "#1F261F", "#7CFC00",
                     cape="#263026")),
    outfit(18, "Gilded Champion", 4, effects=[("Damage_Reduce", 15), ("Bonus_Gold", 25)],
           dmg=0.9, hp=1.1,
           look=wear("#D4AF37", "#7A6220", SKIN_LIGHT, "helmet", "#F1D77A", "#FFFFFF",
                     cape="#6B2F7A")),
    outfit(19, "Vampire Count", 4, effects=[("Life_Steal", 12)], hp=0.95,
           look=wear("#2A1A24", "#140C12", "#E6E0EA", "none", "#1A1016", "#C0C0C8",
                     cape="#5A0F2E")),

    # rank 5: legends
    outfit(20, "Sun King", 5, effects=[("Immortal", ON), ("Damage_Reduce", 10)], dmg=0.9,
           look=wear("#F4C542", "#8A6A1A", SKIN_TAN, "crown", "#FFD700", "#FFF6D0",
                     cape="#7B2D8E")),

    # the angel-versus-demon pack (21 also comes with the Christmas pack)
    outfit(21, "Seraph", 5,
           effects=[("Life_Regen", 3), ("Immunue_Lethal", ON), ("Dodge", 10)], chest=False,
           look=wear("#F5F3EA", "#B8B09A", "#FFF1E0", "halo", "#FFD700", "#E8C15A",
                     cape="#E6EEFF")),
    outfit(22, "Infernal Lord", 5,
           effects=[("Life_Steal", 15), ("Burn", 30), ("Resist_Fire", 60)], chest=False,
           look=wear("#2E1414", "#150909", "#8C3A2A", "horns", "#1A1A1A", "#FF6A00",
                     cape="#4A1010")),
    # the Christmas pack's elf (rank 4)
    outfit(23, "Frostbell Elf", 4, effects=[("Freeze", 10), ("Bonus_Gold", 30)], chest=False,
           look=wear("#1F7A3A", "#124A24", SKIN_LIGHT, "wizard", "#2E9E4F", "#F2F2F2",
                     cape="#D9304A")),

    outfit(24, "Dragonheart", 5, effects=[("Resist_Fire", 50), ("Critical", 15), ("Burn", 20)],
           look=wear("#2E6B4F", "#173828", SKIN_TAN, "horns", "#E0C080", "#FF8C1A",
                     cape="#1E4A36")),
    outfit(25, "Void Walker", 5,
           effects=[("Dodge", 15), ("Mana_Steal", 8), ("Mana_Cost_Reduce", 75)], hp=0.9,
           costs=(60, 35, 85, 30),
           look=wear("#2A1A4D", "#150D28", "#B8A8D8", "hood", "#3A2466", "#B06CFF",
                     cape="#120A22")),
]

# ---------------------------------------------------------------------------------------------
# Bows. Speeds stay in the narrow band the computer's aim lands with: its fixed elevation and
# distance correction put a close point's arrow on the torso at 58-60 units/s on this arena
# (the arrow leaves the bow ahead of and above the chest the aim is taken from, so the design's
# chest-to-chest estimate of 65 lands high), and faster bows overshoot (measured with
# bench_duel --ai-aim: close points hit about 90 % at 58-60, 84 % at 64, 78 % at 66). Long bows
# 61-63, short and multi-arrow bows 57-58. Packs: 13 starter, 31 angel (both 9.99 packs), 32 demon, 33 festive.
# ---------------------------------------------------------------------------------------------

WOOD_YEW, WOOD_OAK, WOOD_DARK, WOOD_PALE = "#8B5A2B", "#A0703C", "#5A3A22", "#C8A878"
LEATHER, CORD, STRING_WHITE = "#5C3A1E", "#F1E7C8", "#F7F4EA"

BOWS = [
    # rank 1
    bow(0, "Yew Shortbow", 1, speed=59,
        look=limb("short", WOOD_YEW, LEATHER, CORD, "plain", "#B8B8B8")),
    bow(1, "Hunter's Bow", 1, speed=60, effects=[("Critical", 5)], dmg=0.95,
        look=limb("recurve", WOOD_OAK, "#3E5E2A", CORD, "plain", "#D0D0D0")),
    bow(2, "Twin Sticks", 1, speed=58, arrows=2,
        look=limb("double", WOOD_PALE, "#7A4A2A", CORD, "plain", "#A8A8A8")),
    bow(3, "Pine Longbow", 1, speed=61, dmg=1.05, hp=0.5,
        look=limb("long", "#B08850", LEATHER, CORD, "plain", "#C8C8C8")),
    bow(4, "Flint Bow", 1, speed=59, effects=[("Burn", 10)], dmg=0.9,
        look=limb("short", "#6E5A48", "#2E2E2E", CORD, "fire", "#FF8C2A", "#FFB060", "fire")),
    bow(5, "Reed Bow", 1, speed=58, effects=[("Poison", 10)], dmg=0.9,
        look=limb("short", "#9AA857", "#4E5A22", CORD, "poison", "#7CD638", "#A0E060",
                  "poison")),
    bow(6, "Copper Recurve", 1, speed=59, effects=[("Bonus_Gold", 10)], dmg=0.95,
        look=limb("recurve", "#B87333", "#5A3418", CORD, "gold", "#E8B84A")),

    # rank 2
    bow(7, "Frostbite", 2, speed=60, effects=[("Freeze", 5)], dmg=0.9,
        look=limb("recurve", "#CFE8F2", "#4F7F99", "#E8FAFF", "ice", "#8FD8F5", "#C8F0FF",
                  "ice")),
    bow(8, "Viper Fang", 2, speed=59, effects=[("Poison", 20)], dmg=0.9,
        look=limb("short", "#3C5A2A", "#1E2E14", CORD, "poison", "#66D22E", "#8CF04A",
                  "poison")),
    bow(9, "Emberstring", 2, speed=60, effects=[("Burn", 20)], dmg=0.9,
        look=limb("recurve", "#7A3A1E", "#2A1A12", "#FFD27F", "fire", "#FF7A1A", "#FFA040",
                  "fire")),
    bow(10, "Hawkeye Longbow", 2, speed=62, effects=[("Critical", 8)],
        look=limb("long", "#6E4A2A", "#C8B890", STRING_WHITE, "plain", "#E0E0E0")),
    bow(11, "Double Tap", 2, speed=59, repeat=2,
        look=limb("compound", "#5E6670", "#2A2E33", STRING_WHITE, "plain", "#B0B8C0")),
    bow(12, "Thirsting Bow", 2, speed=59, effects=[("Life_Steal", 5)], dmg=0.9,
        look=limb("recurve", "#5A2232", "#2A1018", "#E0C8D0", "shadow", "#B03A5A")),

    # the starter pack's Trailblazer bow (rank 3, pack only)
    bow(13, "Trailblazer Bow", 3, speed=61, effects=[("Critical", 10), ("Burn", 15)],
        chest=False,
        look=limb("long", "#22867F", "#F28C28", STRING_WHITE, "fire", "#F2C14E", "#F28C28",
                  "fire")),

    # rank 3
    bow(14, "Glacier Bow", 3, speed=61, effects=[("Freeze", 10)], dmg=0.9,
        look=limb("long", "#E6F4FA", "#5FA8C8", "#D8F4FF", "ice", "#6FD0F8", "#B8ECFF",
                  "ice")),
    bow(15, "Hellfire Recurve", 3, speed=60, effects=[("Burn", 35)], dmg=0.85,
        look=limb("recurve", "#3A1A12", "#B5541C", "#FFB347", "fire", "#FF5A1A", "#FF8A2A",
                  "fire")),
    bow(16, "Nightshade", 3, speed=59, effects=[("Poison", 35), ("Resist_Poison", 20)],
        dmg=0.85,
        look=limb("short", "#3A2A4A", "#6B8E23", "#D0F0A0", "poison", "#9AE03A", "#7CFC00",
                  "poison")),
    bow(17, "Trident", 3, speed=58, arrows=3,
        look=limb("double", "#4A6A7A", "#D4AF37", STRING_WHITE, "plain", "#D4AF37")),
    bow(18, "Stormlash", 3, speed=61, effects=[("Critical", 12)], dmg=0.95,
        look=limb("compound", "#3E4E63", "#FFE14D", "#FFF6B0", "lightning", "#FFE14D",
                  "#FFF08A", "lightning")),
    bow(19, "Soulleech", 3, speed=59, effects=[("Life_Steal", 10), ("Mana_Steal", 5)],
        dmg=0.85,
        look=limb("recurve", "#2A2038", "#7A4AA8", "#C8B0F0", "shadow", "#9A6ADA", "#6A3AA8",
                  "shadow")),

    # rank 4
    bow(20, "Executioner", 4, speed=62, effects=[("Lethal", 3), ("Critical", 10)], dmg=0.9,
        look=limb("long", "#1E1E22", "#8A1C1C", "#C8C8C8", "shadow", "#5A5A66", "#3A3A44",
                  "shadow")),
    bow(21, "Phoenix Wing", 4, speed=60, effects=[("Burn", 45), ("Resist_Fire", 30)],
        dmg=0.85,
        look=limb("recurve", "#E8602A", "#FFD24A", "#FFE8A0", "fire", "#FF8A1A", "#FFB02A",
                  "fire")),
    bow(22, "Winter's Grasp", 4, speed=60, effects=[("Freeze", 15)], dmg=0.85,
        look=limb("compound", "#B8DCEC", "#2E5A78", "#F0FCFF", "ice", "#7FDBFF", "#CFF4FF",
                  "ice")),
    bow(23, "Hydra", 4, speed=57, arrows=3, effects=[("Poison", 20)],
        look=limb("double", "#2E5A3A", "#A8D05A", "#D8F0B0", "poison", "#7CD638", "#9AF05A",
                  "poison")),
    bow(24, "Thunderclap", 4, speed=59, repeat=2, effects=[("Critical", 10)],
        look=limb("compound", "#2E3440", "#FFD23A", "#FFF6B0", "lightning", "#FFE14D",
                  "#FFF08A", "lightning")),
    bow(25, "Bloodthorn", 4, speed=60, effects=[("Life_Steal", 15)], dmg=0.9,
        look=limb("recurve", "#4A1020", "#1A0A0E", "#E8B0C0", "shadow", "#C23A5A", "#8A1A3A",
                  "shadow")),

    # rank 5
    bow(26, "Dragonbreath", 5, speed=62, effects=[("Burn", 50), ("Critical", 15)], dmg=0.9,
        look=limb("long", "#2E6B4F", "#E0C080", "#FFD27F", "fire", "#FF6A1A", "#FF9A2A",
                  "fire")),
    bow(27, "Eclipse", 5, speed=62, effects=[("Lethal", 5), ("Mana_Steal", 10)], dmg=0.9,
        look=limb("compound", "#16121E", "#B8860B", "#E8D8A0", "shadow", "#3A2A5A", "#5A3A8A",
                  "shadow")),
    bow(28, "Sky Piercer", 5, speed=63, effects=[("Critical", 25)], dmg=0.95, hp=0.5,
        look=limb("long", "#DCE6F0", "#4A88C8", STRING_WHITE, "light", "#FFFFFF", "#E8F4FF",
                  "light")),
    bow(29, "Tempest", 5, speed=58, arrows=2, repeat=2,
        look=limb("double", "#4A5A70", "#B8C8E0", "#E8F0FF", "lightning", "#CFE0FF",
                  "#E0ECFF", "lightning")),
    bow(30, "Worldtree Bow", 5, speed=61,
        effects=[("Life_Steal", 10), ("Life_Regen", 2), ("Poison", 30)], dmg=0.8,
        look=limb("recurve", "#6B4A2A", "#6BA83A", "#E8F0C0", "poison", "#A8E05A", "#C8F07A",
                  "poison")),

    # the 9.99 packs: the angel's bow comes with both of them, the demon's with Eternal War,
    # the festive bow with Christmas
    bow(31, "Seraph's Harp", 5, speed=62, effects=[("Critical", 15), ("Life_Steal", 10)],
        chest=False,
        look=limb("recurve", "#FFF4D0", "#FFD700", "#FFFFFF", "light", "#FFF6C0", "#FFF8E0",
                  "light")),
    bow(32, "Hellmaw", 5, speed=61, effects=[("Burn", 50), ("Lethal", 4)], chest=False,
        look=limb("recurve", "#1A0A0A", "#FF6A00", "#FF9A4A", "fire", "#FF4A00", "#FF7A2A",
                  "fire")),
    bow(33, "Sleigh Bells", 4, speed=58, arrows=3,
        effects=[("Freeze", 8), ("Bonus_Gold", 25)], chest=False,
        look=limb("double", "#D9304A", "#1F7A3A", "#FFFFFF", "ice", "#F2F2F2", "#FFD700",
                  "ice")),

    bow(34, "Gale Twinbow", 3, speed=58, arrows=2, effects=[("Critical", 5)],
        look=limb("compound", "#7A8A98", "#2E8C8C", STRING_WHITE, "plain", "#C8F0F0")),
    bow(35, "Scattershot", 2, speed=57, arrows=3,
        look=limb("double", "#8A6A4A", "#3A2A1A", CORD, "plain", "#B8A890")),
]

# ---------------------------------------------------------------------------------------------
# Jewels. Pack: 7 starter (Trailblazer set).
# ---------------------------------------------------------------------------------------------

BRONZE, SILVER, GOLD, IRON = "#A0703C", "#C8CCD4", "#E0B43A", "#5A5E66"

JEWELS = [
    jewel(0, "Glass Bead", 1, gem("#9FD8EE", BRONZE, "round")),
    jewel(1, "Amber Drop", 1, gem("#F0A030", BRONZE, "drop"), effects=[("Life_Regen", 1)],
          dmg=0.8),
    jewel(2, "Lucky Clover", 1, gem("#4CB848", SILVER, "star"), effects=[("Bonus_Gold", 10)],
          hp=0.8),

    jewel(3, "Bramble Charm", 2, gem("#5E8C31", "#6B4A2B", "square"),
          effects=[("Damage_Attacker", ALL)], dmg=0.7, hp=0.8),
    jewel(4, "Moonstone", 2, gem("#D8DEF0", SILVER, "round"), effects=[("Mana_Regen", 1)],
          dmg=0.8),
    jewel(5, "Cat's Eye", 2, gem("#C8B040", GOLD, "drop"), effects=[("Critical", 5)]),

    jewel(6, "Bloodstone", 3, gem("#9E1B36", SILVER, "drop"), effects=[("Life_Steal", 8)],
          hp=0.9),
    jewel(7, "Trailblazer Medal", 3, gem("#22867F", "#F28C28", "star"),
          effects=[("Bonus_Gold", 20), ("Mana_Regen", 1)], chest=False),
    jewel(8, "Frost Sapphire", 3, gem("#5FB8E8", SILVER, "square"),
          effects=[("Cant_Be_Frozen", ON), ("Freeze", 5)], dmg=0.9),
    jewel(9, "Serpent Emerald", 3, gem("#2EB85A", GOLD, "drop"),
          effects=[("Resist_Poison", 40), ("Poison", 15)], dmg=0.9),

    jewel(10, "Ember Heart", 4, gem("#FF6A1A", IRON, "round"),
          effects=[("Resist_Fire", 40), ("Burn", 20)], dmg=0.9),
    jewel(11, "Mirror Shard", 4, gem("#BFD8E8", SILVER, "square"),
          effects=[("Damage_Attacker", ALL), ("Damage_Reduce", 10)], dmg=0.7, hp=0.85),

    jewel(12, "Phoenix Feather", 5, gem("#FF8A2A", GOLD, "drop"),
          effects=[("Immortal", ON), ("Life_Regen", 1)], dmg=0.85),
    jewel(13, "Star of Fortune", 5, gem("#FFD84A", GOLD, "star"),
          effects=[("Bonus_Gold", 50), ("Critical", 10), ("Lethal", 2)], hp=0.9),
]


# ---------------------------------------------------------------------------------------------
# Building
# ---------------------------------------------------------------------------------------------

def build_template(row):
    kind, rank = row["kind"], row["rank"]
    dmg_factor = row["dmg"]
    if kind == "bows":
        dmg_factor *= MULTI_ARROW_DAMAGE.get((row["arrows"], row["repeat"]), 1.0)
    t = {
        "id": row["id"],
        "name": row["name"],
        "rank": rank,
        "availableInChest": row["chest"],
        "basePrice": PRICE[rank],
        "baseDamage": _round(SET_DAMAGE[rank] * DAMAGE_SHARE[kind] * dmg_factor),
        "baseHealth": _round(SET_HEALTH[rank] * HEALTH_SHARE[kind] * row["hp"]),
        "baseMana": MANA[kind][rank],
        "levelMultiple": 1.05,
        "effects": [{"type": name, "amount": amount} for name, amount in row["effects"]],
    }
    if kind == "outfits":
        heal, shield, rain, flash = row["costs"] or SKILL_COSTS[rank]
        t["skillCosts"] = {"heal": heal, "shield": shield, "arrowRain": rain, "flash": flash}
    if kind == "bows":
        t["numArrow"] = row["arrows"]
        t["repeatArrow"] = row["repeat"]
        t["aimRange"] = row["aim"]
        t["bowMaxVelocity"] = row["speed"]
    t["look"] = row["look"]
    return t


def build():
    return {kind: [build_template(r) for r in sorted(rows, key=lambda r: r["id"])]
            for kind, rows in (("outfits", OUTFITS), ("bows", BOWS), ("jewels", JEWELS))}


def balance_problems(doc):
    """Balance promises beyond the file format, checked so a table edit cannot quietly
    break them."""
    problems = []
    by = {kind: {t["id"]: t for t in doc[kind]} for kind in doc}
    o, b, j = by["outfits"][0], by["bows"][0], by["jewels"][0]
    health = BASE_HEALTH + o["baseHealth"] + b["baseHealth"] + j["baseHealth"]
    damage = o["baseDamage"] + b["baseDamage"] + j["baseDamage"]
    torso = -(-health // damage)
    head = -(-health // (2 * damage))
    if not (4 <= torso <= 6 and 2 <= head <= 3):
        problems.append(f"starting gear: {torso} torso / {head} head hits to kill an equal")
    for kind in doc:
        for t in doc[kind]:
            if t["id"] == 0 and t["effects"]:
                problems.append(f"{kind} template 0 (starting gear) should have no effects")
            if not t["name"].strip() or len(t["name"]) > 18:
                problems.append(f'{kind} {t["id"]}: name "{t["name"]}" too long for a tile')
            if kind == "bows" and not 56 <= t["bowMaxVelocity"] <= 63:
                problems.append(f'bow {t["id"]}: speed {t["bowMaxVelocity"]} outside 56..63, '
                                f'where the computer archer aims')
            if kind == "bows" and t["numArrow"] * t["repeatArrow"] > 1 and \
                    t["bowMaxVelocity"] > 59:
                problems.append(f'bow {t["id"]}: a multi-arrow bow should be slower')
            for e in t["effects"]:
                if e["type"] == "Mana_Cost_Reduce" and not 70 <= e["amount"] <= 90:
                    problems.append(f'{kind} {t["id"]}: Mana_Cost_Reduce {e["amount"]} is a '
                                    f'per cent of the cost, keep it 70..90')
    names = [t["name"] for kind in doc for t in doc[kind]]
    for n in sorted({n for n in names if names.count(n) > 1}):
        problems.append(f'name "{n}" is used twice')
    # a rank-1 archer must afford one shield or one phase shift but not two
    mana = BASE_MANA + o["baseMana"] + b["baseMana"] + j["baseMana"]
    costs = o["skillCosts"]
    if not (costs["shield"] <= mana < 2 * costs["shield"] and
            costs["flash"] <= mana < 2 * costs["flash"] and costs["arrowRain"] <= mana):
        problems.append(f"starting mana {mana} against costs {costs}")
    return problems


def report(doc):
    print("Standard full set by rank (level 0; computer arrows deal 70 %):")
    print(" rank | dmg/arrow | health | mana | torso hits | head hits | price/piece | "
          "dmg/health at level 10")
    for r in range(1, 6):
        dmg = sum(_round(SET_DAMAGE[r] * DAMAGE_SHARE[k]) for k in DAMAGE_SHARE)
        gear = sum(_round(SET_HEALTH[r] * HEALTH_SHARE[k]) for k in HEALTH_SHARE)
        health = BASE_HEALTH + gear
        mana = BASE_MANA + sum(MANA[k][r] for k in MANA)
        g10 = 1.05 ** 10
        print(f"  {r}   | {dmg:9} | {health:6} | {mana:4} | {-(-health // dmg):10} | "
              f"{-(-health // (2 * dmg)):9} | {PRICE[r]:11} | "
              f"{dmg * g10:.0f}/{BASE_HEALTH * 1.08 ** 10 + gear * g10:.0f}")
    print()
    for kind in ("outfits", "bows", "jewels"):
        counts = {r: sum(1 for t in doc[kind] if t["rank"] == r and t["availableInChest"])
                  for r in range(1, 6)}
        packs = [t["id"] for t in doc[kind] if not t["availableInChest"]]
        print(f"{kind}: {len(doc[kind])} templates; in chests by rank {counts}; "
              f"pack only {packs}")


def main(argv):
    doc = build()
    problems = content_check.check_equipment(doc).items + balance_problems(doc)
    for line in problems:
        print(line, file=sys.stderr)
    if problems:
        return 1
    if "--report" in argv:
        report(doc)
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print(f"wrote {os.path.relpath(OUT, ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
