"""Checks of the generated art: every sprite the screens ask for by name exists, and every file
keeps to what the game's loader and rasteriser can use.

    python3 -m unittest discover -s tools/art -p 'test_*.py'
"""

import os
import re
import sys
import unittest
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import make_art  # noqa: E402

# The names the game's screens and matches use.
REQUIRED = (
    ["Button_Green", "Button_Gray", "Button_Claim_Yellow", "Green_Button", "Red_Button", "Button_Blue",
     "Button_Orange", "Button_Purple", "Button_Close", "Button_Back", "Button_Pause", "Button_Settings",
     "Button_Play", "Button_Video",
     "ui_armory_slot_gray", "ui_armory_slot_green", "ui_armory_slot_blue", "ui_slot_purple", "ui_armory_slot_yellow",
     "Icon_Gold", "Icon_Ctystal", "Icon_Energy", "Icon_ManaPotion", "Icon_Plus",
     "ui_campain_box_map_active", "ui_campain_box_map_locked", "ui_campain_box_star_gray",
     "ui_campain_box_star_yellow", "ui_lock",
     "Today", "Tick_Icon", "ui_shop_tab_select", "ui_shop_tab_unselect",
     "chest_common", "chest_rare", "chest_epic", "chest_common_open", "chest_rare_open", "chest_epic_open",
     "panel_frame", "panel_header", "panel_dark", "ui_alert", "bar_bg", "bar_fill_health", "bar_fill_mana",
     "bar_fill_progress", "bar_fill_timer", "ui_glow", "ui_rays", "ui_wing_left", "ui_wing_right", "spin_choose",
     "ui_ribbon", "skill_heal", "skill_shield", "skill_rain", "skill_flash", "potion_button", "hud_portrait_frame",
     "logo_quorvel", "icon_sound_on", "icon_sound_off", "icon_music_on", "icon_music_off", "icon_blood",
     "icon_language", "icon_privacy",
     "killlll", "arrwww", "winnnn", "damageee", "surr", "campp", "headshotttt",
     "platform_blue", "platform_red", "hpbar_bg", "hpbar_fill", "bar_obstacle", "holiday_box",
     "fx_spark", "fx_smoke", "fx_blood", "fx_flame", "fx_bubble", "fx_snowflake", "fx_plus", "fx_shard",
     "fx_star", "fx_ring"]
    + [f"world_cover{n}" for n in range(5)]
    + [f"ui_shop_icon_gold_pack_{k}" for k in range(1, 6)]
    + [f"ui_shop_icon_diamon_pack_{k}" for k in range(1, 6)]
    + [f"bg{n}_{layer}" for n in range(5) for layer in ("sky", "far", "mid", "clouds", "fx")]
)

# Sizes the screens are laid out for: (width, height).
SIZES = {**{f"bg{n}_{layer}": (1920, 1080) for n in range(5) for layer in ("sky", "far", "mid")},
         **{f"bg{n}_clouds": (1920, 400) for n in range(5)},
         "logo_quorvel": (900, 300), "panel_frame": (600, 400), "ui_rays": (512, 512)}

# What the screens stretch, so it must carry nine-slice borders.
SLICED = ["Button_Green", "Button_Gray", "Button_Claim_Yellow", "Green_Button", "Red_Button", "Button_Blue",
          "Button_Orange", "Button_Purple", "ui_armory_slot_gray", "ui_armory_slot_green", "ui_armory_slot_blue",
          "ui_slot_purple", "ui_armory_slot_yellow", "ui_shop_tab_select", "ui_shop_tab_unselect", "panel_frame",
          "panel_header", "panel_dark", "bar_bg", "bar_fill_health", "bar_fill_mana", "bar_fill_progress",
          "bar_fill_timer", "hpbar_bg", "hpbar_fill", "ui_ribbon"]

# Elements nanosvg draws (and the containers around them).
ALLOWED = {"svg", "title", "defs", "g", "path", "rect", "circle", "ellipse", "polygon", "polyline", "line",
           "linearGradient", "radialGradient", "stop"}

NS = "{http://www.w3.org/2000/svg}"


def numbers(text):
    return [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", text)]


class ArtTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.files = make_art.collect()
        cls.by_name = {name: (folder, text) for folder, name, text in cls.files}

    def test_every_name_the_game_uses_is_drawn_once(self):
        names = [name for _, name, _ in self.files]
        self.assertEqual(len(names), len(set(names)), "a name is made twice")
        missing = [n for n in REQUIRED if n not in self.by_name]
        self.assertEqual(missing, [])

    def test_files_keep_to_what_the_rasteriser_draws(self):
        for folder, name, text in self.files:
            with self.subTest(name=name):
                root = ET.fromstring(text)
                self.assertEqual(root.tag, NS + "svg")
                tags = {el.tag.replace(NS, "") for el in root.iter()}
                self.assertLessEqual(tags, ALLOWED)
                self.assertNotIn("style=", text)
                w, h = float(root.get("width")), float(root.get("height"))
                self.assertGreater(w, 0)
                self.assertGreater(h, 0)
                vb = numbers(root.get("viewBox"))
                self.assertEqual(len(vb), 4)
                # a view box of another aspect would be letterboxed by the rasteriser
                self.assertAlmostEqual(vb[2] / vb[3], w / h, places=3)
                rs = root.get("data-raster-scale")
                if rs is not None:
                    rs = float(rs)
                    self.assertTrue(0 < rs <= 8)
                    # under 1/1.5 the engine would raise the density again as soon as it is drawn
                    self.assertGreater(rs, 1 / 1.5)
                # every paint refers to a gradient declared before it
                declared = set()
                for el in root.iter():
                    for attr in ("fill", "stroke"):
                        m = re.match(r"url\(#([^)]+)\)", el.get(attr, ""))
                        if m:
                            self.assertIn(m.group(1), declared, f"{attr} uses #{m.group(1)} before it exists")
                    if el.get("id"):
                        declared.add(el.get("id"))
                limit = 40000 if folder == "bg" else 20000
                self.assertLess(len(text.encode()), limit)

    def test_sizes_and_borders(self):
        for name, (w, h) in SIZES.items():
            with self.subTest(name=name):
                root = ET.fromstring(self.by_name[name][1])
                self.assertEqual((float(root.get("width")), float(root.get("height"))), (w, h))
        for name in SLICED:
            with self.subTest(name=name):
                root = ET.fromstring(self.by_name[name][1])
                border = root.get("data-border")
                self.assertIsNotNone(border, "stretched art needs nine-slice borders")
                l, b, r, t = numbers(border)
                w, h = float(root.get("width")), float(root.get("height"))
                self.assertLess(l + r, w, "no middle column left to stretch")
                self.assertLessEqual(b + t, h)

    def test_files_on_disk_match_the_generator(self):
        stale = []
        for folder, name, text in self.files:
            path = os.path.join(make_art.ART, folder, name + ".svg")
            old = None
            if os.path.exists(path):
                with open(path, encoding="utf-8") as fh:
                    old = fh.read()
            if old != text:
                stale.append(f"{folder}/{name}")
        self.assertEqual(stale, [], "run python3 tools/art/make_art.py")


if __name__ == "__main__":
    unittest.main()
