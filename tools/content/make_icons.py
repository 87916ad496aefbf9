#!/usr/bin/env python3
"""Draws the item icons from the looks in content/equipment.json:

    content/art/items/char<ID>.svg   outfits: head and shoulders of a stick archer in the outfit
    content/art/items/bow<ID>.svg    bows: the bow with its string and a nocked arrow
    content/art/items/<ID>_item.svg  jewels: the gem in its setting on a short chain

    python3 tools/content/make_icons.py

Every icon is 128 x 128 with a transparent background, bold shapes and a dark outline, so it
reads on any rank tile (gray, green, blue, purple, yellow) from 64 px up. Only the SVG features
that the game's rasteriser (nanosvg inside SDL2_image) draws are used: paths, basic shapes,
groups with transforms, fill and stroke with opacity. No filters, masks, clips or text.

Standard library only. Stale icons of removed templates are deleted.
"""

import json
import math
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
EQUIPMENT = os.path.join(ROOT, "content", "equipment.json")
OUT_DIR = os.path.join(ROOT, "content", "art", "items")

INK = "#1A1410"  # the outline of everything
OUTLINE = 4.0


# ---------------------------------------------------------------------------------------------
# Colour helpers
# ---------------------------------------------------------------------------------------------

def rgb(c):
    return tuple(int(c[i:i + 2], 16) for i in (1, 3, 5))


def hexc(t):
    return "#" + "".join(f"{max(0, min(255, int(round(v)))):02X}" for v in t)


def mix(a, b, t):
    ra, rb = rgb(a), rgb(b)
    return hexc(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def lighter(c, t=0.35):
    return mix(c, "#FFFFFF", t)


def darker(c, t=0.35):
    return mix(c, "#000000", t)


def luminance(c):
    r, g, b = rgb(c)
    return (0.299 * r + 0.587 * g + 0.114 * b) / 255


def solid(c):
    """Looks may carry an alpha pair; icons draw the colour opaque."""
    return c[:7]


def f(x):
    return f"{x:.1f}".rstrip("0").rstrip(".")


def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)


class Svg:
    def __init__(self):
        self.parts = []

    def add(self, text):
        self.parts.append(text)

    def path(self, d, fill="none", stroke=INK, width=OUTLINE, extra=""):
        s = f' stroke="{stroke}" stroke-width="{f(width)}"' if stroke else ""
        self.add(f'<path d="{d}" fill="{fill}"{s} stroke-linejoin="round" '
                 f'stroke-linecap="round"{extra}/>')

    def circle(self, cx, cy, r, fill, stroke=INK, width=OUTLINE, extra=""):
        s = f' stroke="{stroke}" stroke-width="{f(width)}"' if stroke else ""
        self.add(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}"{s}{extra}/>')

    def ellipse(self, cx, cy, rx, ry, fill, stroke=INK, width=OUTLINE, extra=""):
        s = f' stroke="{stroke}" stroke-width="{f(width)}"' if stroke else ""
        self.add(f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" '
                 f'fill="{fill}"{s}{extra}/>')

    def poly(self, points, fill, stroke=INK, width=OUTLINE, extra=""):
        s = f' stroke="{stroke}" stroke-width="{f(width)}"' if stroke else ""
        self.add(f'<polygon points="{pts(points)}" fill="{fill}"{s} stroke-linejoin="round"'
                 f'{extra}/>')

    def line(self, x1, y1, x2, y2, stroke, width, extra=""):
        self.add(f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" stroke="{stroke}" '
                 f'stroke-width="{f(width)}" stroke-linecap="round"{extra}/>')

    def stroke_path(self, d, colour, width, extra=""):
        """A bold line with the dark outline around it: the ink first, the colour on top."""
        self.path(d, stroke=INK, width=width + 2 * OUTLINE * 0.8)
        self.path(d, stroke=colour, width=width, extra=extra)

    def open(self, attrs):
        self.add(f"<g {attrs}>")

    def close(self):
        self.add("</g>")

    def text(self, title):
        body = "\n  ".join(self.parts)
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" '
                f'viewBox="0 0 128 128">\n  <title>{title}</title>\n  {body}\n</svg>\n')


def xml_escape(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


# ---------------------------------------------------------------------------------------------
# Outfits: head and shoulders
# ---------------------------------------------------------------------------------------------

TALL_HEADGEAR = {"wizard": 0.84, "halo": 0.9, "horns": 0.88, "crown": 0.9, "feather": 0.92}


def head_top_segment(cx, cy, r, chord_y):
    """The part of the head circle above the horizontal line y = chord_y, as a path."""
    dy = chord_y - cy
    dx = math.sqrt(max(0.0, r * r - dy * dy))
    large = 1 if dy > 0 else 0
    return (f"M {f(cx - dx)} {f(chord_y)} A {f(r)} {f(r)} 0 {large} 1 {f(cx + dx)} {f(chord_y)} "
            "Z")


def draw_outfit(t):
    look = t["look"]
    body, limbs, skin = solid(look["body"]), solid(look["limbs"]), solid(look["skin"])
    hat, accent = solid(look["headgearColor"]), solid(look["accent"])
    cape = solid(look["cape"]) if look.get("cape") else None
    gear = look["headgear"]
    svg = Svg()
    scale = TALL_HEADGEAR.get(gear, 1.0)
    if scale != 1.0:  # shrink toward the bottom centre so tall headgear fits
        svg.open(f'transform="translate(64 128) scale({scale}) translate(-64 -128)"')

    cx, cy, r = 64.0, 52.0, 24.0

    # the quiver behind the left shoulder: three shafts with fletchings
    for k, (x, top) in enumerate(((26, 56), (34, 50), (42, 58))):
        svg.stroke_path(f"M {x + 8} 100 L {x} {top + 8}", "#C8A070", 3.5)
        fl = accent if k != 1 else lighter(accent, 0.4)
        svg.poly([(x - 5, top + 2), (x, top - 8), (x + 5, top + 2), (x + 1, top + 12),
                  (x - 1, top + 12)], fl, width=3)
    svg.path("M 14 128 L 20 96 Q 24 86 36 88 L 44 128 Z", darker("#8B5A2B", 0.1), width=OUTLINE)

    # cape: a mantle around the shoulders and a standing collar behind the neck
    if cape:
        svg.path("M 6 128 L 12 98 C 16 84 38 76 64 76 C 90 76 112 84 116 98 L 122 128 Z",
                 cape)
        svg.path("M 38 86 C 40 70 52 68 64 72 C 76 68 88 70 90 86 Z", darker(cape, 0.2))

    # shoulders and chest
    svg.path("M 16 128 L 16 110 C 16 92 32 84 50 82 L 78 82 C 96 84 112 92 112 110 L 112 128 Z",
             body)
    # stick-figure arms as sleeves on the shoulder ends
    svg.path("M 16 128 L 16 110 C 16 97 23 89 34 85 C 30 96 30 112 32 128 Z", limbs)
    svg.path("M 112 128 L 112 110 C 112 97 105 89 94 85 C 98 96 98 112 96 128 Z", limbs)
    # a chest panel a shade lighter, then the quiver strap with its buckle
    svg.path("M 46 128 L 48 96 Q 64 90 80 96 L 82 128", lighter(body, 0.12), stroke=None)
    svg.stroke_path("M 90 84 L 42 128", accent, 7)
    svg.circle(78, 95, 5.5, lighter(accent, 0.25), width=3)

    # neck and head
    svg.path(f"M {cx - 7} 72 L {cx - 7} 86 Q {cx} 90 {cx + 7} 86 L {cx + 7} 72 Z",
             darker(skin, 0.12))
    draw_headgear_back(svg, gear, hat, accent, cx, cy, r)
    svg.circle(cx, cy, r, skin)
    # the face: two eyes looking toward the enemy side, a cheek shade
    eye = INK if luminance(skin) > 0.25 else "#F4F0E8"
    svg.ellipse(cx + 1, cy + 3, 2.6, 3.4, eye, stroke=None)
    svg.ellipse(cx + 13, cy + 3, 2.6, 3.4, eye, stroke=None)
    svg.path(f"M {cx - 18} {cy + 10} A {r - 4} {r - 4} 0 0 0 {cx + 14} {cy + 18}",
             stroke=darker(skin, 0.15), width=3)
    draw_headgear_front(svg, gear, hat, accent, cx, cy, r)

    if scale != 1.0:
        svg.close()
    return svg.text(xml_escape(t["name"]))


def draw_headgear_back(svg, gear, hat, accent, cx, cy, r):
    if gear == "hood":
        svg.path(f"M {cx - 2} {cy - r - 16} C {cx + r + 10} {cy - r - 8} {cx + r + 12} {cy + 6} "
                 f"{cx + r + 6} {cy + r + 8} L {cx - r - 6} {cy + r + 8} "
                 f"C {cx - r - 12} {cy + 6} {cx - r - 8} {cy - r - 10} {cx - 2} {cy - r - 16} Z",
                 hat)
    elif gear == "halo":
        svg.ellipse(cx, cy - r - 8, 30, 11, "#FFFFFF", stroke=None,
                    extra=' fill-opacity="0.35"')


def draw_headgear_front(svg, gear, hat, accent, cx, cy, r):
    if gear == "none":
        svg.path(f"M {cx - 12} {cy - r + 7} Q {cx - 4} {cy - r + 3} {cx + 2} {cy - r + 6}",
                 stroke="#FFFFFF", width=3, extra=' stroke-opacity="0.55"')
    elif gear == "bandana":
        svg.path(head_top_segment(cx, cy, r + 1, cy - 5), hat)
        svg.path(f"M {cx - r + 4} {cy - 9} Q {cx} {cy - 13} {cx + r - 4} {cy - 9}",
                 stroke=darker(hat, 0.3), width=2.5)
        svg.poly([(cx - r - 2, cy - 8), (cx - r - 18, cy + 2), (cx - r - 14, cy + 10)], hat,
                 width=3)
        svg.poly([(cx - r - 2, cy - 6), (cx - r - 12, cy + 14), (cx - r - 4, cy + 16)],
                 darker(hat, 0.15), width=3)
        svg.circle(cx - r, cy - 7, 5, darker(hat, 0.1), width=3)
        for k in range(3):
            svg.circle(cx - 8 + 9 * k, cy - r + 10 - (k == 1) * 3, 2.2, lighter(hat, 0.55),
                       stroke=None)
    elif gear == "hood":
        svg.path(head_top_segment(cx, cy, r + 3, cy - 8), hat)
        svg.path(f"M {cx - r + 2} {cy - 7} Q {cx} {cy - 16} {cx + r - 2} {cy - 7}",
                 stroke=darker(hat, 0.35), width=3)
    elif gear == "helmet":
        svg.path(head_top_segment(cx, cy, r + 3, cy - 1), hat)
        svg.path(f"M {cx - 6} {cy - r - 2} Q {cx + 6} {cy - r - 4} {cx + 14} {cy - r + 2}",
                 stroke=lighter(hat, 0.6), width=3.5)
        svg.path(f"M {cx - r - 6} {cy - 6} L {cx + r + 6} {cy - 6} L {cx + r + 6} {cy + 1} "
                 f"L {cx - r - 6} {cy + 1} Z", darker(hat, 0.15), width=3.5)
        svg.path(f"M {cx + 4} {cy} L {cx + 10} {cy} L {cx + 9} {cy + 13} L {cx + 5} {cy + 13} Z",
                 darker(hat, 0.15), width=3)
        for k in range(5):
            svg.circle(cx - r - 1 + k * 12.5, cy - 2.5, 1.6, lighter(hat, 0.5), stroke=None)
        svg.path(f"M {cx} {cy - r - 3} Q {cx - 10} {cy - r - 14} {cx - 20} {cy - r - 8} "
                 f"Q {cx - 12} {cy - r - 4} {cx - 4} {cy - r + 2} Z", accent, width=3)
    elif gear == "cap":
        svg.path(f"M {cx + r - 10} {cy - 8} Q {cx + r + 14} {cy - 12} {cx + r + 18} {cy - 4} "
                 f"Q {cx + r + 6} {cy} {cx + r - 8} {cy - 2} Z", darker(hat, 0.2))
        svg.path(head_top_segment(cx, cy, r + 1, cy - 6), hat)
        svg.path(f"M {cx - 4} {cy - r - 1} Q {cx - 2} {cy - 14} {cx + 2} {cy - 6}",
                 stroke=darker(hat, 0.3), width=2.5)
        svg.circle(cx - 2, cy - r - 1, 3.5, darker(hat, 0.15), width=3)
    elif gear == "horns":
        for side in (-1, 1):
            base_in, base_out = cx + side * 8, cx + side * 20
            tip = (cx + side * 38, cy - r - 26)
            d = (f"M {base_in} {cy - r + 4} C {cx + side * 22} {cy - r - 2} {cx + side * 34} "
                 f"{cy - r - 8} {f(tip[0])} {f(tip[1])} C {cx + side * 40} {cy - r - 8} "
                 f"{cx + side * 30} {cy - r + 6} {base_out} {cy - r + 12} Z")
            svg.path(d, hat)
            svg.path(f"M {cx + side * 16} {cy - r + 3} C {cx + side * 26} {cy - r - 2} "
                     f"{cx + side * 33} {cy - r - 10} {f(tip[0] - side * 2)} {f(tip[1] + 6)}",
                     stroke=lighter(hat, 0.45), width=2.5)
        svg.path(head_top_segment(cx, cy, r, cy - 14), darker(hat, 0.05), width=3)
    elif gear == "crown":
        top, base = cy - r - 14, cy - r + 10
        xs = [cx - 20, cx - 10, cx, cx + 10, cx + 20]
        crown = [(cx - 20, base)]
        for k, x in enumerate(xs):
            crown.append((x, top if k % 2 == 0 else top + 12))
            if k < len(xs) - 1:
                crown.append((x + 5, top + 14))
        crown.append((cx + 20, base))
        svg.poly(crown, hat)
        svg.path(f"M {cx - 21} {base - 7} L {cx + 21} {base - 7} L {cx + 21} {base + 1} "
                 f"L {cx - 21} {base + 1} Z", darker(hat, 0.12), width=3)
        for k, x in enumerate(xs):
            if k % 2 == 0:
                svg.circle(x, top - 1, 3.2, lighter(hat, 0.45), width=2.5)
        for x in (cx - 12, cx, cx + 12):
            svg.circle(x, base - 3, 2.8, "#C0203A" if x == cx else accent, width=2)
    elif gear == "halo":
        svg.ellipse(cx, cy - r - 8, 21, 7, "none", stroke=INK, width=9)
        svg.ellipse(cx, cy - r - 8, 21, 7, "none", stroke=hat, width=5)
        svg.ellipse(cx - 6, cy - r - 13, 5, 1.5, "#FFFFFF", stroke=None,
                    extra=' fill-opacity="0.8"')
    elif gear == "wizard":
        brim_y = cy - r + 8
        svg.path(f"M {cx - r + 4} {brim_y} L {cx + 2} {cy - r - 30} "
                 f"Q {cx + 12} {cy - r - 44} {cx + 26} {cy - r - 38} "
                 f"Q {cx + 14} {cy - r - 32} {cx + 12} {cy - r - 24} L {cx + r - 2} {brim_y} Z",
                 hat)
        svg.path(f"M {cx - r + 2} {brim_y - 8} L {cx + r} {brim_y - 8} L {cx + r - 1} {brim_y} "
                 f"L {cx - r + 3} {brim_y} Z", accent, width=3)
        svg.ellipse(cx, brim_y + 1, r + 12, 6, darker(hat, 0.15))
        star_c = (cx + 2, cy - r - 14)
        star = []
        for k in range(10):
            a = -math.pi / 2 + k * math.pi / 5
            rr = 6 if k % 2 == 0 else 2.6
            star.append((star_c[0] + rr * math.cos(a), star_c[1] + rr * math.sin(a)))
        svg.poly(star, accent, width=2)
    elif gear == "feather":
        band_y = cy - 10
        svg.path(f"M {cx - r + 1} {band_y - 4} Q {cx} {band_y - 10} {cx + r - 1} {band_y - 4} "
                 f"L {cx + r} {band_y + 2} Q {cx} {band_y - 4} {cx - r} {band_y + 2} Z", accent,
                 width=3)
        base = (cx - r + 6, band_y - 4)
        tip = (cx - r - 16, cy - r - 30)
        svg.path(f"M {f(base[0])} {f(base[1])} C {cx - r + 14} {cy - r - 8} {cx - r + 2} "
                 f"{cy - r - 26} {f(tip[0])} {f(tip[1])} C {cx - r - 16} {cy - r - 14} "
                 f"{cx - r - 8} {cy - r - 2} {f(base[0])} {f(base[1])} Z", hat)
        svg.path(f"M {f(base[0])} {f(base[1])} Q {cx - r - 2} {cy - r - 12} "
                 f"{f(tip[0] + 2)} {f(tip[1] + 3)}", stroke=darker(hat, 0.4), width=2)


# ---------------------------------------------------------------------------------------------
# Bows: drawn pointing right, then turned so the arrow flies to the upper right
# ---------------------------------------------------------------------------------------------

BOW_SIZE = {"short": (38, 20), "long": (54, 16), "recurve": (46, 18), "compound": (46, 14),
            "double": (46, 20)}


def limb_path(shape, half, bulge, gx, cy, sign=1):
    """The bow limbs as one path from the top tip to the bottom tip through the grip at
    (gx, cy). `sign` flips the bulge (used for the inner limb of a double bow)."""
    tx = gx - bulge * sign
    top, bot = cy - half, cy + half
    if shape == "recurve":
        return (f"M {f(tx + 8)} {f(top - 2)} Q {f(tx - 4)} {f(top + 4)} {f(tx + 2)} "
                f"{f(top + 14)} Q {f(gx + 2)} {f(cy - half * 0.45)} {f(gx)} {f(cy)} "
                f"Q {f(gx + 2)} {f(cy + half * 0.45)} {f(tx + 2)} {f(bot - 14)} "
                f"Q {f(tx - 4)} {f(bot - 4)} {f(tx + 8)} {f(bot + 2)}")
    if shape == "compound":
        return (f"M {f(tx)} {f(top)} L {f(gx - 4)} {f(cy - half * 0.42)} L {f(gx)} {f(cy)} "
                f"L {f(gx - 4)} {f(cy + half * 0.42)} L {f(tx)} {f(bot)}")
    return (f"M {f(tx)} {f(top)} Q {f(gx + bulge * 0.35 * sign)} {f(cy - half * 0.55)} "
            f"{f(gx)} {f(cy)} Q {f(gx + bulge * 0.35 * sign)} {f(cy + half * 0.55)} "
            f"{f(tx)} {f(bot)}")


def draw_arrow(svg, skin, colour, trail, nock_x, head_x, y):
    shaft = {"gold": "#E8C04A", "shadow": "#4A3A5A", "light": "#F4EED8"}.get(skin, "#C8A070")
    if trail:
        t = solid(trail)
        svg.path(f"M {f(nock_x + 4)} {f(y - 5)} L {f(nock_x - 34)} {f(y - 2)} "
                 f"L {f(nock_x - 34)} {f(y + 2)} L {f(nock_x + 4)} {f(y + 5)} Z", t, stroke=None,
                 extra=' fill-opacity="0.55"')
        svg.path(f"M {f(nock_x + 4)} {f(y - 3)} L {f(nock_x - 22)} {f(y)} "
                 f"L {f(nock_x + 4)} {f(y + 3)} Z", lighter(t, 0.5), stroke=None,
                 extra=' fill-opacity="0.8"')
    svg.stroke_path(f"M {f(nock_x)} {f(y)} L {f(head_x - 8)} {f(y)}", shaft, 4)
    # fletching
    fl = lighter(colour, 0.3) if skin != "shadow" else "#6A4A8A"
    for s in (-1, 1):
        svg.poly([(nock_x + 2, y), (nock_x + 16, y), (nock_x + 8, y + s * 9),
                  (nock_x - 3, y + s * 9)], fl, width=3)
    hx = head_x
    if skin == "fire":
        svg.path(f"M {f(hx + 6)} {f(y)} C {f(hx - 6)} {f(y - 16)} {f(hx - 18)} {f(y - 10)} "
                 f"{f(hx - 26)} {f(y - 13)} C {f(hx - 20)} {f(y - 4)} {f(hx - 22)} {f(y + 4)} "
                 f"{f(hx - 28)} {f(y + 9)} C {f(hx - 16)} {f(y + 12)} {f(hx - 4)} {f(y + 14)} "
                 f"{f(hx + 6)} {f(y)} Z", "#FF7A1A", width=3)
        svg.path(f"M {f(hx + 2)} {f(y)} C {f(hx - 6)} {f(y - 8)} {f(hx - 12)} {f(y - 5)} "
                 f"{f(hx - 17)} {f(y - 6)} C {f(hx - 12)} {f(y)} {f(hx - 10)} {f(y + 5)} "
                 f"{f(hx + 2)} {f(y)} Z", "#FFE060", stroke=None)
    if skin == "light":
        svg.circle(hx - 4, y, 15, "#FFFBE0", stroke=None, extra=' fill-opacity="0.45"')
        for k in range(8):
            a = k * math.pi / 4
            svg.line(hx - 4 + 9 * math.cos(a), y + 9 * math.sin(a), hx - 4 + 17 * math.cos(a),
                     y + 17 * math.sin(a), "#FFFFFF", 2.2, extra=' stroke-opacity="0.9"')
    if skin == "ice":
        svg.poly([(hx + 8, y), (hx - 4, y - 8), (hx - 14, y), (hx - 4, y + 8)], colour)
        svg.poly([(hx + 6, y), (hx - 4, y - 4), (hx - 4, y)], "#FFFFFF", stroke=None,
                 extra=' fill-opacity="0.8"')
        for sx, sy in ((-20, -10), (-28, 9)):
            svg.line(hx + sx - 4, y + sy, hx + sx + 4, y + sy, "#FFFFFF", 2)
            svg.line(hx + sx, y + sy - 4, hx + sx, y + sy + 4, "#FFFFFF", 2)
        return
    # the head itself
    svg.poly([(hx + 8, y), (hx - 8, y - 8), (hx - 4, y), (hx - 8, y + 8)], colour)
    svg.poly([(hx + 6, y), (hx - 6, y - 5), (hx - 3, y - 1)], lighter(colour, 0.55),
             stroke=None)
    if skin == "poison":
        for k, (dx, dy) in enumerate(((-6, 14), (-16, 18))):
            d = (f"M {f(hx + dx)} {f(y + dy - 7)} C {f(hx + dx + 5)} {f(y + dy)} "
                 f"{f(hx + dx + 4)} {f(y + dy + 4)} {f(hx + dx)} {f(y + dy + 4)} "
                 f"C {f(hx + dx - 4)} {f(y + dy + 4)} {f(hx + dx - 5)} {f(y + dy)} "
                 f"{f(hx + dx)} {f(y + dy - 7)} Z")
            svg.path(d, colour, width=2.5)
    elif skin == "shadow":
        for k, (dx, dy) in enumerate(((-14, -10), (-26, 9), (-36, -7))):
            svg.path(f"M {f(hx + dx + 8)} {f(y + dy * 0.3)} Q {f(hx + dx)} {f(y + dy)} "
                     f"{f(hx + dx - 10)} {f(y + dy * 0.8)}", stroke="#2A1A3A", width=3.5,
                     extra=' stroke-opacity="0.75"')
    elif skin == "lightning":
        bolt = [(hx - 4, y - 20), (hx - 14, y - 6), (hx - 6, y - 6), (hx - 16, y + 10),
                (hx + 2, y - 9), (hx - 6, y - 9), (hx + 4, y - 20)]
        svg.poly(bolt, "#FFE14D", width=2.5)
    elif skin == "gold":
        for sx, sy in ((-10, -13), (-22, 12)):
            svg.poly([(hx + sx, y + sy - 5), (hx + sx + 1.5, y + sy - 1.5), (hx + sx + 5, y + sy),
                      (hx + sx + 1.5, y + sy + 1.5), (hx + sx, y + sy + 5),
                      (hx + sx - 1.5, y + sy + 1.5), (hx + sx - 5, y + sy),
                      (hx + sx - 1.5, y + sy - 1.5)], "#FFFFFF", stroke=None)


def draw_bow(t):
    look = t["look"]
    shape = look["shape"]
    wood, grip, string = solid(look["wood"]), solid(look["grip"]), solid(look["string"])
    half, bulge = BOW_SIZE[shape]
    svg = Svg()
    svg.open('transform="translate(64 64) scale(1.12) rotate(-45) translate(-64 -64)"')
    cy = 64.0
    gx = 78.0                 # the grip, where the arrow rests
    tip_x = gx - bulge        # the tips, behind the grip
    pull_x = tip_x - 16       # the nocked string is drawn back a little
    if shape == "recurve":
        tip_x += 8
    tips = [(tip_x, cy - half - (2 if shape == "recurve" else 0)),
            (tip_x, cy + half + (2 if shape == "recurve" else 0))]

    # string (behind the limbs), drawn back to the nock
    d = f"M {f(tips[0][0])} {f(tips[0][1])} L {f(pull_x)} {f(cy)} L {f(tips[1][0])} {f(tips[1][1])}"
    svg.path(d, stroke=INK, width=5)
    svg.path(d, stroke=string, width=2.5)
    if shape == "compound":  # the cables
        svg.path(f"M {f(tip_x)} {f(cy - half)} L {f(tip_x + 6)} {f(cy + half - 4)}",
                 stroke=INK, width=3.5)
        svg.path(f"M {f(tip_x)} {f(cy - half)} L {f(tip_x + 6)} {f(cy + half - 4)}",
                 stroke=lighter(string, 0.1), width=1.5)

    # limbs; a double bow has a second, shorter limb pair inside the first
    if shape == "double":
        svg.stroke_path(limb_path("short", half - 13, bulge - 4, gx - 11, cy),
                        darker(wood, 0.2), 7)
    svg.stroke_path(limb_path(shape, half, bulge, gx, cy), wood, 9 if shape != "long" else 8)
    svg.path(limb_path(shape, half - 3, bulge - 1, gx - 1.5, cy), stroke=lighter(wood, 0.4),
             width=2, extra=' stroke-opacity="0.8"')
    if shape == "compound":
        for y in (cy - half, cy + half):
            svg.circle(tip_x, y, 7, darker(wood, 0.1))
            svg.circle(tip_x, y, 2.5, lighter(grip, 0.2), width=2)
    if shape == "recurve":
        for y in (tips[0][1], tips[1][1]):
            svg.circle(tip_x, y, 3.2, grip, width=2.5)
    else:
        for y in (cy - half, cy + half):
            svg.circle(tip_x, y, 3, grip, width=2.5)

    # the grip wrap
    svg.path(f"M {f(gx - 5)} {f(cy - 12)} L {f(gx + 5)} {f(cy - 12)} L {f(gx + 5)} "
             f"{f(cy + 12)} L {f(gx - 5)} {f(cy + 12)} Z", grip, width=3.5)
    for k in (-6, 0, 6):
        svg.line(gx - 4, cy + k - 2, gx + 4, cy + k + 2, darker(grip, 0.35), 1.8)

    # the nocked arrows: one per arrow of a volley, fanned; a repeating bow shows the next
    # volley's arrow waiting behind the first
    skin, tip, trail = look["arrowSkin"], solid(look["arrowColor"]), look.get("trail")
    arrows = t.get("numArrow", 1)
    fan = {1: [0], 2: [-9, 9], 3: [-14, 0, 14]}[arrows]
    if t.get("repeatArrow", 1) > 1:
        svg.open(f'transform="translate(-10 {f(-14 if arrows == 1 else -20)})" opacity="0.55"')
        draw_arrow(svg, skin, tip, None, pull_x, gx + 36, cy)
        svg.close()
    for angle in sorted(fan, key=abs, reverse=True):
        svg.open(f'transform="rotate({angle} {f(pull_x)} {f(cy)})"')
        draw_arrow(svg, skin, tip, trail if angle == 0 or arrows == 2 else None, pull_x,
                   gx + 36 - (4 if angle else 0), cy)
        svg.close()
    svg.close()
    return svg.text(xml_escape(t["name"]))


# ---------------------------------------------------------------------------------------------
# Jewels: the gem in its bezel, hanging from a bail on a short chain
# ---------------------------------------------------------------------------------------------

def gem_outline(shape, cx, cy, s):
    """Points of the gem's outline, scale s (about its radius)."""
    if shape == "round":
        return [(cx + s * math.cos(a), cy + s * math.sin(a))
                for a in (k * math.pi / 16 for k in range(32))]
    if shape == "square":
        c = s * 0.32
        return [(cx - s + c, cy - s), (cx + s - c, cy - s), (cx + s, cy - s + c),
                (cx + s, cy + s - c), (cx + s - c, cy + s), (cx - s + c, cy + s),
                (cx - s, cy + s - c), (cx - s, cy - s + c)]
    if shape == "drop":
        # the point on top, shoulders, then the round bottom from right to left
        return ([(cx, cy - s * 1.2), (cx + s * 0.45, cy - s * 0.55)]
                + [(cx + s * 0.82 * math.cos(a), cy + s * 0.25 + s * 0.82 * math.sin(a))
                   for a in (math.pi * (k / 24.0) - math.pi * 0.28 for k in range(0, 31))]
                + [(cx - s * 0.45, cy - s * 0.55)])
    if shape == "star":
        out = []
        for k in range(10):
            a = -math.pi / 2 + k * math.pi / 5
            rr = s * 1.12 if k % 2 == 0 else s * 0.5
            out.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        return out
    raise ValueError(shape)


def scaled(points, cx, cy, k):
    return [(cx + (x - cx) * k, cy + (y - cy) * k) for x, y in points]


def draw_jewel(t):
    look = t["look"]
    gem_c, setting, shape = solid(look["gem"]), solid(look["setting"]), look["shape"]
    svg = Svg()
    cx, cy, s = 64.0, 72.0, 34.0
    if shape == "star":
        cy, s = 72.0, 36.0
    bail_y = cy - s * (1.2 if shape == "drop" else 1.12 if shape == "star" else 1.0) - 14

    # chain from the upper corners to the bail
    for side in (-1, 1):
        for k in range(4):
            x = 64 + side * (14 + k * 11)
            y = bail_y - 4 - k * 7
            svg.ellipse(x, y, 5, 3.2, "none", stroke=INK, width=5,
                        extra=f' transform="rotate({side * -32} {f(x)} {f(y)})"')
            svg.ellipse(x, y, 5, 3.2, "none", stroke=setting, width=2.2,
                        extra=f' transform="rotate({side * -32} {f(x)} {f(y)})"')
    # bail ring
    svg.circle(64, bail_y, 7, "none", stroke=INK, width=8)
    svg.circle(64, bail_y, 7, "none", stroke=setting, width=4)

    outline = gem_outline(shape, cx, cy, s)
    # the bezel: the gem's outline grown, in the setting metal, with prongs
    bezel = scaled(outline, cx, cy, 1.16 if shape != "star" else 1.12)
    svg.poly(bezel, setting, width=OUTLINE)
    svg.poly(scaled(outline, cx, cy, 1.08), darker(setting, 0.25), stroke=None)
    n = len(outline)
    prong_idx = [0, n // 4, n // 2, 3 * n // 4] if shape in ("round", "drop") else \
        list(range(0, n, 2)) if shape == "star" else [0, 2, 4, 6]
    for i in prong_idx:
        x, y = scaled([outline[i]], cx, cy, 1.1)[0]
        svg.circle(x, y, 3.6, lighter(setting, 0.35), width=2.5)

    # the gem with facets: dark lower half, light table, a highlight
    svg.poly(outline, gem_c, width=OUTLINE)
    inner = scaled(outline, cx, cy - (2 if shape != "drop" else 0), 0.52)
    for k in range(n):
        a, b = outline[k], outline[(k + 1) % n]
        ia, ib = inner[k], inner[(k + 1) % n]
        my = (a[1] + b[1]) / 2
        mx = (a[0] + b[0]) / 2
        shade = 0.3 if (my > cy + 2 or mx > cx + s * 0.55) else 0.0
        tint = lighter(gem_c, 0.25) if my < cy - s * 0.35 else None
        if shade:
            svg.poly([a, b, ib, ia], darker(gem_c, shade), stroke=None)
        elif tint:
            svg.poly([a, b, ib, ia], tint, stroke=None)
    svg.poly(inner, lighter(gem_c, 0.18), stroke=darker(gem_c, 0.35), width=1.5)
    # facet lines from the table's corners to the rim, every few points
    step = max(1, n // 8)
    for k in range(0, n, step):
        svg.line(inner[k][0], inner[k][1], outline[k][0], outline[k][1], darker(gem_c, 0.3), 1.2,
                 extra=' stroke-opacity="0.7"')
    svg.poly(outline, "none", width=OUTLINE)
    hx, hy = cx - s * 0.35, cy - s * 0.38
    svg.path(f"M {f(hx - 7)} {f(hy + 6)} Q {f(hx - 4)} {f(hy - 4)} {f(hx + 8)} {f(hy - 7)}",
             stroke="#FFFFFF", width=4, extra=' stroke-opacity="0.85"')
    svg.circle(cx + s * 0.3, cy + s * 0.35, 2.5, "#FFFFFF", stroke=None,
               extra=' fill-opacity="0.7"')
    return svg.text(xml_escape(t["name"]))


# ---------------------------------------------------------------------------------------------

NAME_RE = re.compile(r"^(char\d+|bow\d+|\d+_item)\.svg$")


def main():
    with open(EQUIPMENT, encoding="utf-8") as fh:
        doc = json.load(fh)
    os.makedirs(OUT_DIR, exist_ok=True)
    wanted = {}
    for t in doc["outfits"]:
        wanted[f"char{t['id']}.svg"] = draw_outfit(t)
    for t in doc["bows"]:
        wanted[f"bow{t['id']}.svg"] = draw_bow(t)
    for t in doc["jewels"]:
        wanted[f"{t['id']}_item.svg"] = draw_jewel(t)
    for name in os.listdir(OUT_DIR):
        if NAME_RE.match(name) and name not in wanted:
            os.remove(os.path.join(OUT_DIR, name))
    for name, text in wanted.items():
        with open(os.path.join(OUT_DIR, name), "w", encoding="utf-8") as fh:
            fh.write(text)
    print(f"wrote {len(wanted)} icons to {os.path.relpath(OUT_DIR, ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
