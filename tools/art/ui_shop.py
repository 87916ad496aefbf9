"""Shop pack icons (growing piles of gold and diamonds) and the three chests, closed and open."""

import math

from artlib import GOLD, HUES, INK, WOOD, Svg, darker, f, lighter, mix, poly_d, rrect_d, seeded, star_points
from ui_icons import coin, coin_side, gem

# The packs are 40 x 40 on screen but shown five times larger, so they are drawn on a 200-unit
# grid and rasterised six times denser.
P = 200


def pack_svg(name):
    return Svg(40, 40, raster=6, view=(0, 0, P, P), title=name)


def sparkle(svg, x, y, s, fill="#FFFFFF"):
    svg.path(f"M{f(x)} {f(y - s)} Q{f(x)} {f(y)} {f(x + s)} {f(y)} Q{f(x)} {f(y)} {f(x)} {f(y + s)} "
             f"Q{f(x)} {f(y)} {f(x - s)} {f(y)} Q{f(x)} {f(y)} {f(x)} {f(y - s)} Z", fill)


def heap(svg, cx, base, rx, ry, hue):
    """A mound (of coins or gems) that the pieces sit on."""
    d = (f"M{f(cx - rx)} {f(base)} C{f(cx - rx * 0.8)} {f(base - ry * 0.9)} {f(cx - rx * 0.4)} "
         f"{f(base - ry)} {f(cx)} {f(base - ry)} C{f(cx + rx * 0.4)} {f(base - ry)} {f(cx + rx * 0.8)} "
         f"{f(base - ry * 0.9)} {f(cx + rx)} {f(base)} Q{f(cx)} {f(base + ry * 0.25)} {f(cx - rx)} {f(base)} Z")
    svg.path(d, svg.vgrad([(0, hue["light"]), (1, hue["dark"])], base - ry, base), INK, 6)


def gold_pack(k):
    name = f"ui_shop_icon_gold_pack_{k}"
    svg = pack_svg(name)
    svg.ellipse(100, 178, 78, 12, INK, opacity=0.3)
    if k == 1:
        coin_side(svg, 70, 150, 34, 14, 12, sw=6)
        coin(svg, 118, 110, 46, sw=7)
        coin(svg, 72, 104, 32, sw=6)
    elif k == 2:
        for i in range(4):
            coin_side(svg, 62, 160 - i * 18, 38, 15, 12, sw=6)
        for i in range(3):
            coin_side(svg, 136, 160 - i * 18, 38, 15, 12, sw=6)
        coin(svg, 104, 84, 40, sw=7)
    elif k == 3:
        for i in range(5):
            coin_side(svg, 56, 164 - i * 17, 36, 14, 11, sw=6)
        for i in range(6):
            coin_side(svg, 144, 164 - i * 17, 36, 14, 11, sw=6)
        for i in range(3):
            coin_side(svg, 100, 172 - i * 17, 36, 14, 11, sw=6)
        coin(svg, 100, 100, 40, sw=7)
        coin(svg, 46, 74, 26, sw=6)
    else:
        rng = seeded(name)
        rx, ry = (96, 106) if k == 4 else (98, 138)
        base = 174
        dark = {"light": GOLD["base"], "dark": GOLD["deep"]}
        heap(svg, 100, base, rx, ry, dark)
        # coins lying all over the heap, back to front
        n = 16 if k == 4 else 20
        spots = []
        for i in range(n):
            t = (i + 0.5) / n
            y = base - ry * (1 - t) * 0.92 - 2
            half = rx * math.sqrt(max(0.05, 1 - ((base - y) / ry) ** 2)) * 0.82
            spots.append((y, 100 + rng.uniform(-half, half)))
        for y, x in sorted(spots):
            coin_side(svg, x, y - 6, 22, 9, 6, sw=5)
        coin(svg, 100 - rx * 0.5, base - 30, 30, sw=6)
        coin(svg, 100 + rx * 0.52, base - 26, 28, sw=6)
        coin(svg, 106, base - ry * 0.55, 32, sw=6)
        if k == 5:
            gem(svg, 62, base - ry * 0.8, 24, sw=5)
            gem(svg, 148, base - ry * 0.62, 22, hue=HUES["red"] | {"hi": "#FFE0DA"}, sw=5)
            coin(svg, 100, base - ry - 4, 30, sw=6)
    for x, y, s in ((172, 40, 14), (30, 70, 10))[: 1 + (k >= 3)]:
        sparkle(svg, x, y, s)
    return name, svg


def diamond_pack(k):
    name = f"ui_shop_icon_diamon_pack_{k}"
    svg = pack_svg(name)
    svg.ellipse(100, 178, 78, 12, INK, opacity=0.3)
    if k == 1:
        gem(svg, 100, 104, 74, sw=8)
    elif k == 2:
        gem(svg, 66, 118, 52, sw=7)
        gem(svg, 128, 100, 62, sw=7)
    elif k == 3:
        gem(svg, 56, 124, 44, sw=6)
        gem(svg, 144, 124, 44, sw=6)
        gem(svg, 100, 96, 60, sw=7)
    else:
        hue = {"hi": "#E8FFFF", "light": "#9AEAFF", "base": "#48B8F0", "dark": "#2470C8", "deep": "#164A92"}
        rx, ry = (80, 56) if k == 4 else (92, 74)
        base = 172
        heap(svg, 100, base, rx, ry, hue)
        rng = seeded(name)
        n = 7 if k == 4 else 10
        spots = []
        for i in range(n):
            t = (i + 0.5) / n
            y = base - ry * (1 - t) * 0.9 - 2
            half = rx * math.sqrt(max(0.05, 1 - ((base - y) / ry) ** 2)) * 0.75
            spots.append((y, 100 + rng.uniform(-half, half)))
        for y, x in sorted(spots):
            gem(svg, x, y - 10, 16, sw=4.5)
        gem(svg, 100, base - ry - 12, 44 if k == 4 else 50, sw=7)
        gem(svg, 56, base - 34, 30, sw=6)
        gem(svg, 150, base - 30, 28, sw=6)
    for x, y, s in ((170, 36, 14), (34, 60, 10))[: 1 + (k >= 3)]:
        sparkle(svg, x, y, s)
    return name, svg


# ---------------------------------------------------------------------------------------------
# Chests
# ---------------------------------------------------------------------------------------------

CHESTS = {
    # body: planks; band: metal; trim: the lock plate and corners
    "common": {"body": WOOD, "band": {"hi": "#E6EAF0", "light": "#B4BCC8", "base": "#8C96A6",
                                      "dark": "#5E6878", "deep": "#3A4250"},
               "glow": "#FFE9A0", "loot": "gold"},
    "rare": {"body": {"hi": "#9ED8FF", "light": "#4FA8EE", "base": "#2A78CC", "dark": "#1C4E96",
                      "deep": "#12305E"},
             "band": {"hi": "#FFFFFF", "light": "#DCE6F2", "base": "#AEBCCE", "dark": "#7686A0",
                      "deep": "#48546A"},
             "glow": "#C8F0FF", "loot": "gem"},
    "epic": {"body": {"hi": "#E8B8FF", "light": "#B46AF0", "base": "#8A3ED6", "dark": "#5E22A0",
                      "deep": "#3A1266"},
             "band": GOLD, "glow": "#FFD8FF", "loot": "both"},
}


def chest_body(svg, c, x, y, w, h):
    body, band = c["body"], c["band"]
    svg.path(rrect_d(x, y, w, h, 12), svg.vgrad([(0, body["light"]), (1, body["dark"])], y, y + h), INK, 6)
    # planks
    for i in range(1, 3):
        py = y + h * i / 3
        svg.path(f"M{f(x + 6)} {f(py)} H{f(x + w - 6)}", "none", body["deep"], 3, opacity=0.55)
        svg.path(f"M{f(x + 6)} {f(py + 3)} H{f(x + w - 6)}", "none", body["hi"], 2, opacity=0.35)
    # metal bands at both sides
    for bx in (x + 22, x + w - 22):
        svg.path(rrect_d(bx - 11, y - 2, 22, h + 4, 5), svg.vgrad([(0, band["light"]), (1, band["dark"])], y, y + h),
                 INK, 5)
        for ry in (y + 12, y + h - 14):
            svg.circle(bx, ry, 3.5, band["hi"], INK, 2)
    # bottom trim
    svg.path(rrect_d(x - 2, y + h - 14, w + 4, 16, 6), svg.vgrad([(0, band["base"]), (1, band["deep"])],
                                                                 y + h - 14, y + h + 2), INK, 5)


def chest_lid_closed(svg, c, x, y, w, h):
    body, band = c["body"], c["band"]
    d = (f"M{f(x)} {f(y + h)} V{f(y + h * 0.45)} Q{f(x + 2)} {f(y)} {f(x + w * 0.5)} {f(y)} "
         f"Q{f(x + w - 2)} {f(y)} {f(x + w)} {f(y + h * 0.45)} V{f(y + h)} Z")
    svg.path(d, svg.vgrad([(0, body["hi"]), (0.4, body["light"]), (1, body["base"])], y, y + h), INK, 6)
    svg.path(f"M{f(x + 14)} {f(y + h * 0.42)} Q{f(x + 18)} {f(y + 12)} {f(x + w * 0.4)} {f(y + 9)}", "none",
             "#FFFFFF", 5, opacity=0.55)
    for bx in (x + 22, x + w - 22):
        top = y + h * 0.45 - (h * 0.45 - 2) * (1 - ((bx - x - w / 2) / (w / 2)) ** 2) * 0.0
        svg.path(f"M{f(bx - 11)} {f(y + h)} V{f(y + h * 0.3)} Q{f(bx)} {f(y + h * 0.02)} {f(bx + 11)} "
                 f"{f(y + h * 0.3)} V{f(y + h)} Z", svg.vgrad([(0, band["light"]), (1, band["dark"])], y, y + h),
                 INK, 5)
    svg.path(rrect_d(x - 3, y + h - 12, w + 6, 16, 6), svg.vgrad([(0, band["light"]), (1, band["dark"])],
                                                                 y + h - 12, y + h + 4), INK, 5)


def lock_plate(svg, c, cx, cy):
    band = c["band"]
    svg.path(rrect_d(cx - 17, cy - 16, 34, 38, 8), svg.vgrad([(0, band["hi"]), (0.5, band["light"]),
                                                              (1, band["dark"])], cy - 16, cy + 22), INK, 5)
    svg.circle(cx, cy + 2, 5, INK)
    svg.path(poly_d([(cx - 3, cy + 2), (cx + 3, cy + 2), (cx + 4, cy + 13), (cx - 4, cy + 13)]), INK)


def make_chest(kind, open_):
    c = CHESTS[kind]
    name = f"chest_{kind}" + ("_open" if open_ else "")
    W, H = 220, 200
    svg = Svg(W, H, raster=2, title=name)
    x, w = 22, 176
    body_y, body_h = 108, 76
    svg.ellipse(110, 188, 96, 10, INK, opacity=0.3)
    if not open_:
        chest_body(svg, c, x, body_y, w, body_h)
        chest_lid_closed(svg, c, x - 4, 40, w + 8, 72)
        lock_plate(svg, c, 110, 104)
        if kind != "common":
            for sx, sy, s in ((190, 44, 11), (30, 60, 8)):
                sparkle(svg, sx, sy, s)
        return name, svg
    body, band = c["body"], c["band"]
    # the lid, thrown back: its inside faces us above the box
    lid_top, lid_bot = 14, body_y + 2
    d = (f"M{f(x - 2)} {f(lid_bot)} L{f(x + 10)} {f(lid_top + 18)} Q{f(x + w / 2)} {f(lid_top - 6)} "
         f"{f(x + w - 10)} {f(lid_top + 18)} L{f(x + w + 2)} {f(lid_bot)} Z")
    svg.path(d, svg.vgrad([(0, body["base"]), (1, body["deep"])], lid_top, lid_bot), INK, 6)
    inner = (f"M{f(x + 14)} {f(lid_bot - 4)} L{f(x + 22)} {f(lid_top + 28)} Q{f(x + w / 2)} {f(lid_top + 10)} "
             f"{f(x + w - 22)} {f(lid_top + 28)} L{f(x + w - 14)} {f(lid_bot - 4)} Z")
    svg.path(inner, svg.vgrad([(0, body["dark"]), (1, darker(body["deep"], 0.3))], lid_top, lid_bot), INK, 3)
    for bx in (x + 24, x + w - 24):
        svg.path(f"M{f(bx - 10)} {f(lid_bot)} L{f(bx - 8 + (6 if bx < 110 else -6))} {f(lid_top + 20)} "
                 f"L{f(bx + 8 + (6 if bx < 110 else -6))} {f(lid_top + 18)} L{f(bx + 10)} {f(lid_bot)} Z",
                 svg.vgrad([(0, band["light"]), (1, band["dark"])], lid_top, lid_bot), INK, 4)
    # light pouring out
    glow = svg.radial([(0, "#FFFFFF", 0.95), (0.35, c["glow"], 0.7), (1, c["glow"], 0)], 110, body_y, 100)
    svg.ellipse(110, body_y - 6, 104, 92, glow)
    for a in (-60, -35, -12, 12, 35, 60):
        r = math.radians(a - 90)
        half = math.radians(6)
        p = [(110 - 30 * math.sin(math.radians(a)) * 0.2, body_y),
             (110 + 120 * math.cos(r - half), body_y + 120 * math.sin(r - half)),
             (110 + 120 * math.cos(r + half), body_y + 120 * math.sin(r + half))]
        svg.poly(p, svg.radial([(0, "#FFFFFF", 0.8), (1, c["glow"], 0)], 110, body_y, 120))
    # the opening and the loot inside
    svg.ellipse(110, body_y + 2, w / 2 - 4, 14, darker(body["deep"], 0.3), INK, 5)
    loot = c["loot"]
    rng = seeded(name)
    items = []
    for i in range(7):
        items.append((rng.uniform(-62, 62), rng.uniform(-14, 2)))
    for dx, dy in sorted(items, key=lambda t: t[1]):
        if loot == "gold" or (loot == "both" and dx < 0):
            coin_side(svg, 110 + dx, body_y + dy - 2, 17, 7, 5, sw=4)
        else:
            gem(svg, 110 + dx, body_y + dy - 8, 14, sw=4)
    if loot == "gold":
        coin(svg, 88, body_y - 20, 20, sw=5)
        coin(svg, 132, body_y - 14, 16, sw=5)
    elif loot == "gem":
        gem(svg, 110, body_y - 26, 26, sw=5)
    else:
        coin(svg, 80, body_y - 16, 18, sw=5)
        gem(svg, 118, body_y - 30, 28, hue=HUES["purple"] | {"hi": "#FFE8FF"}, sw=5)
    chest_body(svg, c, x, body_y, w, body_h)
    lock_plate(svg, c, 110, body_y + 16)
    for sx, sy, s in ((194, 40, 12), (28, 50, 9), (160, 12, 7), (60, 16, 8)):
        sparkle(svg, sx, sy, s)
    return name, svg


def all_sprites():
    out = [gold_pack(k) for k in range(1, 6)] + [diamond_pack(k) for k in range(1, 6)]
    for kind in ("common", "rare", "epic"):
        out.append(make_chest(kind, False))
        out.append(make_chest(kind, True))
    return out
