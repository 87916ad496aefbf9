"""Shared drawing helpers and the palette of the game's art.

Every picture is plain SVG 1.1 that nanosvg (inside SDL2_image) rasterises: paths and basic
shapes, linear and radial gradients declared before use, opacity, strokes, group transforms.
No filters, masks, clip paths, patterns, text, <use> or CSS.
"""

import math
import random

# ---------------------------------------------------------------------------------------------
# Palette
# ---------------------------------------------------------------------------------------------

INK = "#1A1410"  # the outline of everything interactive (the item icons use it too)
WHITE = "#FFFFFF"
CREAM = "#FFF6DC"

# Each hue: hi (highlight), light, base, dark, deep (lip and shadow side).
HUES = {
    "green":  {"hi": "#D8FF9A", "light": "#9BEB4A", "base": "#5CC72A", "dark": "#34921A", "deep": "#1F5E10"},
    "blue":   {"hi": "#BFEFFF", "light": "#66C6FF", "base": "#2E94EE", "dark": "#1C5FC4", "deep": "#123C82"},
    "orange": {"hi": "#FFE6A8", "light": "#FFBE52", "base": "#FF9124", "dark": "#D45A0C", "deep": "#8C3606"},
    "purple": {"hi": "#F0D0FF", "light": "#C98CFF", "base": "#A056EE", "dark": "#6C2EBC", "deep": "#431A7A"},
    "red":    {"hi": "#FFC8BC", "light": "#FF7E68", "base": "#EE4434", "dark": "#B41E22", "deep": "#741016"},
    "yellow": {"hi": "#FFF8C8", "light": "#FFE36A", "base": "#FFC426", "dark": "#E08A0E", "deep": "#985406"},
    "gray":   {"hi": "#F4F6FA", "light": "#CDD3DC", "base": "#A2AAB8", "dark": "#6C7482", "deep": "#41464F"},
    "teal":   {"hi": "#C8FFF4", "light": "#6CEBD6", "base": "#22C3AE", "dark": "#14867A", "deep": "#0B524C"},
}

GOLD = HUES["yellow"]
# The popup panels: steel-blue frame around a deep navy well, with gold trim.
PANEL = {"frame_hi": "#86A8F2", "frame": "#4D6FD0", "frame_dark": "#2E479A",
         "well_top": "#1A2552", "well": "#22326C", "well_bottom": "#2B3E80"}
WOOD = {"hi": "#E0A866", "light": "#C88544", "base": "#A8652C", "dark": "#7A441A", "deep": "#4E2A0E"}
TEAM_BLUE = "#132EA3"  # (19, 46, 163)
TEAM_RED = "#A32213"   # (163, 34, 19)


# ---------------------------------------------------------------------------------------------
# Colour and number helpers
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


def f(x):
    """Short numbers keep the files small."""
    if abs(x - round(x)) < 0.05:
        return str(int(round(x)))
    return f"{x:.1f}"


def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)


def poly_d(points, close=True):
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in points)
    return d + (" Z" if close else "")


def smooth_d(points, close=True, tension=0.5):
    """A smooth path through the points (Catmull-Rom turned into cubic curves)."""
    n = len(points)
    if n < 3:
        return poly_d(points, close)
    out = [f"M{f(points[0][0])} {f(points[0][1])}"]
    rng = range(n) if close else range(n - 1)
    for i in rng:
        p0 = points[(i - 1) % n] if (close or i > 0) else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (close or i + 2 < n) else points[(i + 1) % n]
        k = tension / 3 * 2
        c1 = (p1[0] + (p2[0] - p0[0]) * k / 2, p1[1] + (p2[1] - p0[1]) * k / 2)
        c2 = (p2[0] - (p3[0] - p1[0]) * k / 2, p2[1] - (p3[1] - p1[1]) * k / 2)
        out.append(f"C{f(c1[0])} {f(c1[1])} {f(c2[0])} {f(c2[1])} {f(p2[0])} {f(p2[1])}")
    if close:
        out.append("Z")
    return " ".join(out)


def rrect_d(x, y, w, h, r):
    """A rounded rectangle as a path (so it can join other paths and take any transform)."""
    r = min(r, w / 2, h / 2)
    return (f"M{f(x + r)} {f(y)} H{f(x + w - r)} A{f(r)} {f(r)} 0 0 1 {f(x + w)} {f(y + r)} "
            f"V{f(y + h - r)} A{f(r)} {f(r)} 0 0 1 {f(x + w - r)} {f(y + h)} H{f(x + r)} "
            f"A{f(r)} {f(r)} 0 0 1 {f(x)} {f(y + h - r)} V{f(y + r)} A{f(r)} {f(r)} 0 0 1 "
            f"{f(x + r)} {f(y)} Z")


def circle_d(cx, cy, r):
    return (f"M{f(cx - r)} {f(cy)} A{f(r)} {f(r)} 0 1 0 {f(cx + r)} {f(cy)} "
            f"A{f(r)} {f(r)} 0 1 0 {f(cx - r)} {f(cy)} Z")


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    out = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        r = r_out if i % 2 == 0 else r_in
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def rotate_points(points, cx, cy, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


# ---------------------------------------------------------------------------------------------
# The document
# ---------------------------------------------------------------------------------------------

class Svg:
    """One SVG file. Gradients go to <defs> at the top (nanosvg wants them declared first)."""

    def __init__(self, w, h, border=None, raster=None, view=None, title=None):
        self.w, self.h = w, h
        self.border = border
        self.raster = raster
        self.view = view or (0, 0, w, h)
        self.title = title
        self.defs = []
        self.parts = []
        self._n = 0

    # ---- paints ----
    def _stops(self, stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else 1
            o = f' stop-opacity="{round(op, 2)}"' if op != 1 else ""
            out.append(f'<stop offset="{f(off * 100)}%" stop-color="{col}"{o}/>')
        return "".join(out)

    def linear(self, stops, x1, y1, x2, y2, transform=None):
        """A gradient in user space from (x1, y1) to (x2, y2); returns the paint."""
        self._n += 1
        gid = f"g{self._n}"
        t = f' gradientTransform="{transform}"' if transform else ""
        self.defs.append(f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" '
                         f'x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}"{t}>'
                         f'{self._stops(stops)}</linearGradient>')
        return f"url(#{gid})"

    def bbox_linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        """A gradient across each shape's own bounding box (0..1), shared by every shape that
        asks for the same one: many coins, one gradient."""
        key = ("bbl", tuple(tuple(s) for s in stops), x1, y1, x2, y2)
        cache = self.__dict__.setdefault("_cache", {})
        if key not in cache:
            self._n += 1
            gid = f"g{self._n}"
            # percentages: nanosvg reads bare numbers here as pixels
            self.defs.append(f'<linearGradient id="{gid}" x1="{f(x1 * 100)}%" y1="{f(y1 * 100)}%" '
                             f'x2="{f(x2 * 100)}%" y2="{f(y2 * 100)}%">'
                             f'{self._stops(stops)}</linearGradient>')
            cache[key] = f"url(#{gid})"
        return cache[key]

    def vgrad(self, stops, y1, y2):
        return self.linear(stops, 0, y1, 0, y2)

    def radial(self, stops, cx, cy, r, transform=None):
        self._n += 1
        gid = f"g{self._n}"
        t = f' gradientTransform="{transform}"' if transform else ""
        self.defs.append(f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" '
                         f'cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fx="{f(cx)}" fy="{f(cy)}"{t}>'
                         f'{self._stops(stops)}</radialGradient>')
        return f"url(#{gid})"

    # ---- shapes ----
    @staticmethod
    def _paint(fill, stroke, sw, opacity, extra):
        a = f' fill="{fill}"'
        if stroke:
            a += f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round" stroke-linecap="round"'
        if opacity is not None and opacity < 1:
            a += f' opacity="{round(opacity, 2)}"'
        return a + extra

    def path(self, d, fill="none", stroke=None, sw=0, opacity=None, extra=""):
        self.parts.append(f'<path d="{d}"{self._paint(fill, stroke, sw, opacity, extra)}/>')

    def line(self, d, stroke, sw, opacity=None, extra=""):
        """An open stroked path (d), no fill."""
        self.path(d, "none", stroke, sw, opacity, extra)

    def inked_line(self, d, colour, sw, ink=INK, outline=4, opacity=None):
        """A bold line with the dark outline around it."""
        self.path(d, "none", ink, sw + 2 * outline, opacity)
        self.path(d, "none", colour, sw, opacity)

    def circle(self, cx, cy, r, fill, stroke=None, sw=0, opacity=None, extra=""):
        self.parts.append(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"'
                          f'{self._paint(fill, stroke, sw, opacity, extra)}/>')

    def ellipse(self, cx, cy, rx, ry, fill, stroke=None, sw=0, opacity=None, extra=""):
        self.parts.append(f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}"'
                          f'{self._paint(fill, stroke, sw, opacity, extra)}/>')

    def rect(self, x, y, w, h, fill, r=0, stroke=None, sw=0, opacity=None, extra=""):
        rr = f' rx="{f(r)}" ry="{f(r)}"' if r else ""
        self.parts.append(f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}"{rr}'
                          f'{self._paint(fill, stroke, sw, opacity, extra)}/>')

    def poly(self, points, fill, stroke=None, sw=0, opacity=None, extra=""):
        self.parts.append(f'<polygon points="{pts(points)}"'
                          f'{self._paint(fill, stroke, sw, opacity, extra)}/>')

    def group(self, transform=None, opacity=None):
        a = ""
        if transform:
            a += f' transform="{transform}"'
        if opacity is not None and opacity < 1:
            a += f' opacity="{round(opacity, 2)}"'
        self.parts.append(f"<g{a}>")

    def end(self):
        self.parts.append("</g>")

    def raw(self, text):
        self.parts.append(text)

    # ---- output ----
    def text(self):
        attrs = [f'xmlns="http://www.w3.org/2000/svg" width="{f(self.w)}" height="{f(self.h)}"',
                 f'viewBox="{" ".join(f(v) for v in self.view)}"']
        if self.border:
            attrs.append(f'data-border="{" ".join(f(v) for v in self.border)}"')
        if self.raster:
            attrs.append(f'data-raster-scale="{f(self.raster)}"')
        head = "<svg " + " ".join(attrs) + ">"
        body = []
        if self.title:
            body.append(f"<title>{self.title}</title>")
        if self.defs:
            body.append("<defs>" + "".join(self.defs) + "</defs>")
        body.extend(self.parts)
        return head + "\n" + "\n".join(body) + "\n</svg>\n"


def seeded(name):
    """A generator seeded from a name, so every picture is the same on every run."""
    h = 0
    for ch in name:
        h = (h * 131 + ord(ch)) % 2147483647
    return random.Random(h)
