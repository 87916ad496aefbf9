"""Icons: currencies, stars and locks, the campaign boxes, daily rewards, skills, settings and
the daily mission badges.

Small icons are drawn on a 128-unit grid (like the item icons) and sized by width/height, so
the outline reads the same at every size.
"""

import math

from artlib import (GOLD, HUES, INK, Svg, circle_d, darker, f, lighter, mix, poly_d, rrect_d,
                    star_points, rotate_points, smooth_d)
from ui_buttons import OUT, round_button, face_gradient

G = 128  # drawing grid of the small icons


def icon_svg(name, size, raster=3):
    return Svg(size, size, raster=raster, view=(0, 0, G, G), title=name)


# ---------------------------------------------------------------------------------------------
# Reusable drawings (also used by the shop packs and chests)
# ---------------------------------------------------------------------------------------------

def coin(svg, cx, cy, r, edge=True, sw=5):
    """A gold coin seen from the front, with a thick rim and a star stamped in it."""
    if edge:
        svg.circle(cx, cy + r * 0.12, r, GOLD["deep"], INK, sw)
    svg.circle(cx, cy, r, svg.bbox_linear([(0, GOLD["hi"]), (0.4, GOLD["light"]), (1, GOLD["dark"])],
                                          0, 0, 0.8, 1), INK, sw)
    svg.circle(cx, cy, r * 0.72, svg.bbox_linear([(0, GOLD["dark"]), (1, GOLD["light"])], 0, 0, 1, 1),
               darker(GOLD["dark"], 0.25), max(1.5, sw * 0.45))
    st = star_points(cx, cy + r * 0.03, r * 0.46, r * 0.21)
    svg.poly(st, GOLD["light"], darker(GOLD["dark"], 0.3), max(1.2, sw * 0.4))
    svg.path(f"M{f(cx - r * 0.62)} {f(cy - r * 0.25)} A{f(r * 0.68)} {f(r * 0.68)} 0 0 1 "
             f"{f(cx - r * 0.1)} {f(cy - r * 0.66)}", "none", "#FFFFFF", max(1.5, r * 0.13),
             opacity=0.9)


def coin_side(svg, cx, cy, rx, ry, thick, sw=4):
    """A coin lying flat (for stacks): an ellipse top and a band of rim below."""
    svg.path(f"M{f(cx - rx)} {f(cy)} V{f(cy + thick)} A{f(rx)} {f(ry)} 0 0 0 {f(cx + rx)} "
             f"{f(cy + thick)} V{f(cy)} Z", GOLD["dark"], INK, sw)
    svg.ellipse(cx, cy, rx, ry, svg.bbox_linear([(0, GOLD["hi"]), (1, GOLD["base"])], 0, 0, 1, 1), INK, sw)
    svg.ellipse(cx, cy, rx * 0.66, ry * 0.6, "none", GOLD["dark"], sw * 0.5, opacity=0.8)


def gem(svg, cx, cy, s, hue=None, sw=5):
    """The diamond: a cut gem, table on top, facets shaded from the top-left light."""
    hue = hue or {"hi": "#E8FFFF", "light": "#8AF0FF", "base": "#3CC8F4", "dark": "#1E86D6",
                  "deep": "#1450A0"}
    top, mid, bot = cy - s * 0.62, cy - s * 0.2, cy + s * 0.78
    w1, w2 = s * 0.52, s * 0.95
    outline = [(cx - w1, top), (cx + w1, top), (cx + w2, mid), (cx, bot), (cx - w2, mid)]
    svg.poly(outline, hue["base"], INK, sw)
    # crown facets
    svg.poly([(cx - w1, top), (cx - w1 * 0.3, top), (cx - w2 * 0.45, mid), (cx - w2, mid)], hue["light"])
    svg.poly([(cx - w1 * 0.3, top), (cx + w1 * 0.3, top), (cx + w2 * 0.3, mid), (cx - w2 * 0.45, mid)], hue["hi"])
    svg.poly([(cx + w1 * 0.3, top), (cx + w1, top), (cx + w2, mid), (cx + w2 * 0.3, mid)], hue["base"])
    # pavilion facets
    svg.poly([(cx - w2, mid), (cx - w2 * 0.45, mid), (cx, bot)], hue["base"])
    svg.poly([(cx - w2 * 0.45, mid), (cx + w2 * 0.3, mid), (cx, bot)], hue["light"])
    svg.poly([(cx + w2 * 0.3, mid), (cx + w2, mid), (cx, bot)], hue["dark"])
    lw = max(1.2, sw * 0.38)
    facet = hue["deep"]
    svg.path(f"M{f(cx - w2)} {f(mid)} H{f(cx + w2)} M{f(cx - w1 * 0.3)} {f(top)} L{f(cx - w2 * 0.45)} "
             f"{f(mid)} L{f(cx)} {f(bot)} L{f(cx + w2 * 0.3)} {f(mid)} L{f(cx + w1 * 0.3)} {f(top)}",
             "none", facet, lw, opacity=0.55)
    svg.poly(outline, "none", INK, sw)
    svg.path(f"M{f(cx - w1 * 0.9)} {f(mid - s * 0.08)} L{f(cx - w1 * 0.55)} {f(top + s * 0.1)}",
             "none", "#FFFFFF", max(1.5, s * 0.1), opacity=0.9)


def bolt(svg, cx, cy, s, sw=5):
    p = [(0.18, -1.0), (-0.62, 0.12), (-0.06, 0.12), (-0.28, 1.0), (0.62, -0.2), (0.06, -0.2),
         (0.3, -1.0)]
    pts = [(cx + x * s, cy + y * s) for x, y in p]
    svg.poly(pts, svg.linear([(0, GOLD["hi"]), (0.5, GOLD["light"]), (1, GOLD["dark"])],
                             cx - s, cy - s, cx + s * 0.4, cy + s), INK, sw)
    svg.path(f"M{f(cx + 0.12 * s)} {f(cy - 0.8 * s)} L{f(cx - 0.38 * s)} {f(cy + 0.02 * s)}",
             "none", "#FFFFFF", max(1.5, s * 0.1), opacity=0.85)


def potion(svg, cx, cy, s, liquid=None, sw=5):
    """A round flask; liquid is a hue dict."""
    liquid = liquid or HUES["blue"]
    r = s * 0.62
    by = cy + s * 0.22
    neck_w, neck_top = s * 0.22, cy - s * 0.75
    glass = (f"M{f(cx - neck_w)} {f(neck_top)} V{f(by - r * 0.85)} "
             f"A{f(r)} {f(r)} 0 1 0 {f(cx + neck_w)} {f(by - r * 0.85)} V{f(neck_top)} Z")
    svg.path(glass, "#DDF2FF", INK, sw)
    # liquid: the lower part of the bulb
    ly = by - r * 0.25
    dx = math.sqrt(max(0, r * r - (ly - by) ** 2)) - sw * 0.3
    svg.path(f"M{f(cx - dx)} {f(ly)} Q{f(cx)} {f(ly + r * 0.16)} {f(cx + dx)} {f(ly)} "
             f"A{f(r - sw * 0.3)} {f(r - sw * 0.3)} 0 1 1 {f(cx - dx)} {f(ly)} Z",
             svg.linear([(0, liquid["light"]), (1, liquid["dark"])], cx, ly, cx, by + r))
    svg.ellipse(cx, ly + r * 0.05, dx * 0.92, r * 0.1, liquid["hi"], opacity=0.7)
    svg.path(glass, "none", INK, sw)
    # bubbles and shine
    svg.circle(cx + r * 0.28, by + r * 0.2, r * 0.1, "#FFFFFF", opacity=0.7)
    svg.circle(cx + r * 0.05, by + r * 0.45, r * 0.06, "#FFFFFF", opacity=0.7)
    svg.path(f"M{f(cx - r * 0.62)} {f(by + r * 0.05)} A{f(r * 0.66)} {f(r * 0.66)} 0 0 1 "
             f"{f(cx - r * 0.25)} {f(by - r * 0.55)}", "none", "#FFFFFF", max(2, s * 0.09),
             opacity=0.9)
    # cork and lip
    svg.rect(cx - neck_w * 1.35, neck_top - s * 0.05, neck_w * 2.7, s * 0.13, "#C8D8E8", r=s * 0.05,
             stroke=INK, sw=sw * 0.8)
    svg.path(rrect_d(cx - neck_w * 0.95, neck_top - s * 0.3, neck_w * 1.9, s * 0.28, s * 0.07),
             "#B07A44", INK, sw * 0.8)


def padlock(svg, cx, cy, s, sw=5):
    bw, bh = s * 1.1, s * 0.78
    by = cy - s * 0.05
    shackle = (f"M{f(cx - s * 0.34)} {f(by + 2)} V{f(by - s * 0.14)} A{f(s * 0.34)} {f(s * 0.34)} 0 0 1 "
               f"{f(cx + s * 0.34)} {f(by - s * 0.14)} V{f(by + 2)}")
    svg.path(shackle, "none", INK, s * 0.2 + 2 * sw)
    svg.path(shackle, "none",
             svg.vgrad([(0, "#E8ECF2"), (1, "#8A94A4")], by - s * 0.7, by), s * 0.2)
    svg.path(rrect_d(cx - bw / 2, by, bw, bh, s * 0.16),
             svg.vgrad([(0, GOLD["light"]), (0.5, GOLD["base"]), (1, GOLD["dark"])], by, by + bh),
             INK, sw)
    svg.path(rrect_d(cx - bw / 2 + sw, by + sw * 0.9, bw - 2 * sw, bh * 0.3, s * 0.08), "#FFFFFF",
             opacity=0.35)
    ky = by + bh * 0.45
    svg.circle(cx, ky, s * 0.12, INK)
    svg.path(poly_d([(cx - s * 0.06, ky), (cx + s * 0.06, ky), (cx + s * 0.09, ky + s * 0.26),
                     (cx - s * 0.09, ky + s * 0.26)]), INK)


def star_icon(svg, cx, cy, r, hue, sw=5, shine=True):
    p = star_points(cx, cy + r * 0.08, r, r * 0.5)
    svg.poly([(x, y + r * 0.1) for x, y in p], hue["deep"], INK, sw)
    svg.poly(p, svg.linear([(0, hue["hi"]), (0.45, hue["light"]), (1, hue["dark"])],
                           cx - r, cy - r, cx + r * 0.5, cy + r), INK, sw)
    inner = star_points(cx, cy + r * 0.08, r * 0.58, r * 0.3)
    svg.poly(inner, hue["hi"], opacity=0.45)
    if shine:
        svg.path(f"M{f(cx - r * 0.2)} {f(cy - r * 0.55)} L{f(cx - r * 0.38)} {f(cy - r * 0.08)}",
                 "none", "#FFFFFF", max(1.5, r * 0.13), opacity=0.9)


def check_mark(svg, cx, cy, s, hue=None):
    hue = hue or HUES["green"]
    d = (f"M{f(cx - s * 0.62)} {f(cy + s * 0.02)} L{f(cx - s * 0.18)} {f(cy + s * 0.48)} "
         f"L{f(cx + s * 0.7)} {f(cy - s * 0.5)}")
    svg.path(d, "none", INK, s * 0.34 + 10)
    svg.path(d, "none", hue["deep"], s * 0.34, extra=f' transform="translate(0 {f(s * 0.07)})"')
    svg.path(d, "none", svg.vgrad([(0, hue["light"]), (1, hue["base"])], cy - s * 0.5, cy + s * 0.5),
             s * 0.34)
    svg.path(f"M{f(cx - s * 0.55)} {f(cy - s * 0.02)} L{f(cx - s * 0.2)} {f(cy + s * 0.33)}", "none",
             "#FFFFFF", s * 0.08, opacity=0.7)


def heart(svg, cx, cy, s, fill, sw=5):
    d = (f"M{f(cx)} {f(cy + s * 0.8)} C{f(cx - s * 0.3)} {f(cy + s * 0.55)} {f(cx - s)} {f(cy + s * 0.1)} "
         f"{f(cx - s)} {f(cy - s * 0.32)} C{f(cx - s)} {f(cy - s * 0.85)} {f(cx - s * 0.2)} "
         f"{f(cy - s * 0.95)} {f(cx)} {f(cy - s * 0.45)} C{f(cx + s * 0.2)} {f(cy - s * 0.95)} "
         f"{f(cx + s)} {f(cy - s * 0.85)} {f(cx + s)} {f(cy - s * 0.32)} C{f(cx + s)} {f(cy + s * 0.1)} "
         f"{f(cx + s * 0.3)} {f(cy + s * 0.55)} {f(cx)} {f(cy + s * 0.8)} Z")
    svg.path(d, fill, INK, sw)
    return d


def shield_d(cx, cy, s):
    return (f"M{f(cx)} {f(cy - s)} C{f(cx + s * 0.45)} {f(cy - s * 0.7)} {f(cx + s * 0.8)} "
            f"{f(cy - s * 0.72)} {f(cx + s * 0.86)} {f(cy - s * 0.72)} C{f(cx + s * 0.9)} {f(cy + s * 0.1)} "
            f"{f(cx + s * 0.6)} {f(cy + s * 0.7)} {f(cx)} {f(cy + s)} C{f(cx - s * 0.6)} {f(cy + s * 0.7)} "
            f"{f(cx - s * 0.9)} {f(cy + s * 0.1)} {f(cx - s * 0.86)} {f(cy - s * 0.72)} C{f(cx - s * 0.8)} "
            f"{f(cy - s * 0.72)} {f(cx - s * 0.45)} {f(cy - s * 0.7)} {f(cx)} {f(cy - s)} Z")


def arrow_shape(svg, x0, y0, x1, y1, shaft="#C8A070", head="#E8ECF2", fletch="#EE4434", w=6, sw=4):
    """An arrow from the nock (x0, y0) to the tip (x1, y1)."""
    L = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / L, (y1 - y0) / L
    nx, ny = -uy, ux
    hl, hw = w * 3.2, w * 1.9
    bx, by = x1 - ux * hl, y1 - uy * hl
    svg.path(f"M{f(x0)} {f(y0)} L{f(bx)} {f(by)}", "none", INK, w + 2 * sw)
    # fletching
    for side in (1, -1):
        p = [(x0 + ux * w * 0.6, y0 + uy * w * 0.6),
             (x0 + ux * w * 4.2, y0 + uy * w * 4.2),
             (x0 + ux * w * 2.6 + nx * side * w * 1.7, y0 + uy * w * 2.6 + ny * side * w * 1.7),
             (x0 - ux * w * 0.6 + nx * side * w * 1.9, y0 - uy * w * 0.6 + ny * side * w * 1.9)]
        svg.poly(p, fletch, INK, sw * 0.8)
    svg.path(f"M{f(x0)} {f(y0)} L{f(bx)} {f(by)}", "none", shaft, w)
    svg.poly([(x1, y1), (bx - ux * w * 0.4 + nx * hw, by - uy * w * 0.4 + ny * hw), (bx + ux * w * 0.6, by + uy * w * 0.6),
              (bx - ux * w * 0.4 - nx * hw, by - uy * w * 0.4 - ny * hw)], head, INK, sw)


# ---------------------------------------------------------------------------------------------
# Currency icons
# ---------------------------------------------------------------------------------------------

def icon_gold():
    svg = icon_svg("Icon_Gold", 64)
    coin(svg, 64, 60, 50, sw=6)
    svg.circle(98, 24, 5, "#FFFFFF", opacity=0.95)
    return "Icon_Gold", svg


def icon_crystal():
    svg = icon_svg("Icon_Ctystal", 64)
    gem(svg, 64, 62, 56, sw=6)
    svg.path("M104 14 Q104 24 114 24 Q104 24 104 34 Q104 24 94 24 Q104 24 104 14 Z", "#FFFFFF")
    return "Icon_Ctystal", svg


def icon_energy():
    svg = icon_svg("Icon_Energy", 64)
    bolt(svg, 64, 64, 56, sw=6)
    return "Icon_Energy", svg


def icon_mana_potion():
    svg = icon_svg("Icon_ManaPotion", 64)
    potion(svg, 64, 70, 56, sw=6)
    return "Icon_ManaPotion", svg


def icon_plus():
    svg = icon_svg("Icon_Plus", 64)
    hue = HUES["green"]
    svg.circle(64, 70, 52, hue["deep"], INK, 7)
    svg.circle(64, 62, 52, face_gradient(svg, hue, 10, 114), INK, 7)
    svg.ellipse(64, 36, 36, 20, svg.vgrad([(0, "#FFFFFF", 0.6), (1, "#FFFFFF", 0.05)], 16, 56))
    d = "M64 36 V88 M38 62 H90"
    svg.path(d, "none", INK, 30)
    svg.path(d, "none", "#FFFFFF", 16)
    return "Icon_Plus", svg


# ---------------------------------------------------------------------------------------------
# Stars, lock, tick, alert
# ---------------------------------------------------------------------------------------------

def star_yellow():
    svg = icon_svg("ui_campain_box_star_yellow", 48)
    star_icon(svg, 64, 60, 58, GOLD, sw=7)
    return "ui_campain_box_star_yellow", svg


def star_gray():
    svg = icon_svg("ui_campain_box_star_gray", 48)
    hue = {"hi": "#9AA2B4", "light": "#7A8296", "base": "#5E6678", "dark": "#454C5C", "deep": "#2E3340"}
    star_icon(svg, 64, 60, 58, hue, sw=7, shine=False)
    return "ui_campain_box_star_gray", svg


def ui_lock():
    svg = icon_svg("ui_lock", 72)
    padlock(svg, 64, 62, 74, sw=7)
    return "ui_lock", svg


def tick_icon():
    svg = icon_svg("Tick_Icon", 80, raster=2)
    check_mark(svg, 60, 62, 66)
    return "Tick_Icon", svg


def ui_alert():
    svg = icon_svg("ui_alert", 44)
    hue = HUES["red"]
    svg.circle(64, 68, 54, hue["deep"], INK, 8)
    svg.circle(64, 62, 54, face_gradient(svg, hue, 8, 116), INK, 8)
    svg.ellipse(64, 36, 34, 18, svg.vgrad([(0, "#FFFFFF", 0.55), (1, "#FFFFFF", 0.05)], 18, 54))
    svg.path(rrect_d(53, 24, 22, 50, 10), "#FFFFFF", INK, 6)
    svg.circle(64, 92, 12, "#FFFFFF", INK, 6)
    return "ui_alert", svg


# ---------------------------------------------------------------------------------------------
# Campaign map boxes
# ---------------------------------------------------------------------------------------------

def map_box(name, hue, locked):
    s = 170
    svg = Svg(s, s, border=(48, 52, 48, 48), title=name)
    x, y, w, h, r = 6, 5, 158, 152, 34
    svg.path(rrect_d(x + 2, y + 10, w - 4, h - 2, r), INK, opacity=0.35)
    svg.path(rrect_d(x, y, w, h, r), hue["deep"], INK, OUT)
    fh = h - 12
    svg.path(rrect_d(x, y, w, fh, r), face_gradient(svg, hue, y, y + fh), INK, OUT)
    # the inner plate the level number sits on
    ix, iy, iw, ih = x + 16, y + 16, w - 32, fh - 32
    svg.path(rrect_d(ix, iy, iw, ih, r - 14),
             svg.vgrad([(0, hue["dark"]), (1, mix(hue["dark"], hue["base"], 0.4))], iy, iy + ih),
             darker(hue["deep"], 0.2), 3, opacity=0.6 if not locked else 0.45)
    svg.path(rrect_d(x + 5, y + 4.5, w - 10, fh - 9, r - 4), "none", hue["hi"], 2.5, opacity=0.7)
    svg.path(rrect_d(x + 14, y + 8, w - 28, 18, 9),
             svg.vgrad([(0, "#FFFFFF", 0.5), (1, "#FFFFFF", 0.05)], y + 8, y + 26))
    svg.path(f"M{f(x + 13)} {f(y + 50)} Q{f(x + 11)} {f(y + 14)} {f(x + 46)} {f(y + 11)}", "none",
             "#FFFFFF", 5, opacity=0.85 if not locked else 0.4)
    return name, svg


# ---------------------------------------------------------------------------------------------
# Daily reward
# ---------------------------------------------------------------------------------------------

def today_frame():
    w, h = 200, 240
    svg = Svg(w, h, border=(56, 56, 56, 70), title="Today")
    # the golden frame (hollow so today's prize shows through), with a soft outer glow
    x, y, fw, fh, r = 14, 26, w - 28, h - 40, 26
    for wd, op in ((24, 0.1), (16, 0.16), (9, 0.24)):
        svg.path(rrect_d(x, y, fw, fh, r), "none", GOLD["light"], wd, opacity=op)
    ring = rrect_d(x, y, fw, fh, r) + " " + rrect_d(x + 14, y + 14, fw - 28, fh - 28, r - 12)
    svg.path(ring, svg.vgrad([(0, GOLD["hi"]), (0.3, GOLD["light"]), (1, GOLD["dark"])], y, y + fh),
             INK, OUT, extra=' fill-rule="evenodd"')
    svg.path(rrect_d(x + 5, y + 5, fw - 10, fh - 10, r - 5), "none", "#FFFFFF", 2.5, opacity=0.6)
    # a ribbon across the top edge for the "today" label
    rw, ry, rh = 140, 6, 40
    rx = (w - rw) / 2
    hue = HUES["red"]
    for side in (-1, 1):
        ex = rx if side < 0 else rx + rw
        tail = [(ex - side * 4, ry + 12), (ex + side * 26, ry + 12), (ex + side * 16, ry + 28),
                (ex + side * 26, ry + 46), (ex - side * 4, ry + 46)]
        svg.poly(tail, hue["dark"], INK, 4.5)
    svg.path(rrect_d(rx, ry, rw, rh, 8), svg.vgrad([(0, hue["light"]), (1, hue["dark"])], ry, ry + rh),
             INK, 4.5)
    svg.path(rrect_d(rx + 6, ry + 4, rw - 12, 12, 6), "#FFFFFF", opacity=0.35)
    # sparkles on the frame
    for sx, sy, s in ((w - 18, y + 30, 9), (16, y + fh - 30, 7), (w - 26, y + fh - 6, 6)):
        svg.path(f"M{f(sx)} {f(sy - s)} Q{f(sx)} {f(sy)} {f(sx + s)} {f(sy)} Q{f(sx)} {f(sy)} "
                 f"{f(sx)} {f(sy + s)} Q{f(sx)} {f(sy)} {f(sx - s)} {f(sy)} Q{f(sx)} {f(sy)} "
                 f"{f(sx)} {f(sy - s)} Z", "#FFFFFF")
    return "Today", svg


# ---------------------------------------------------------------------------------------------
# Skills and the match HUD
# ---------------------------------------------------------------------------------------------

def skill_button(name, hue_name, draw):
    svg = Svg(110, 110, raster=2, view=(0, 0, 120, 120), title=name)
    cx, cy = round_button(svg, HUES[hue_name], 60, 56, 50)
    draw(svg, cx, cy)
    return name, svg


def draw_heal(svg, cx, cy):
    heart(svg, cx, cy + 1, 27, svg.vgrad([(0, "#FF8A8A"), (1, "#D81E3A")], cy - 26, cy + 24), sw=4.5)
    svg.path(f"M{f(cx - 14)} {f(cy - 12)} Q{f(cx - 20)} {f(cy - 6)} {f(cx - 18)} {f(cy + 2)}", "none",
             "#FFFFFF", 4, opacity=0.8)
    d = f"M{f(cx + 17)} {f(cy + 6)} V{f(cy + 28)} M{f(cx + 6)} {f(cy + 17)} H{f(cx + 28)}"
    svg.path(d, "none", INK, 15)
    svg.path(d, "none", "#FFFFFF", 7)


def draw_shield(svg, cx, cy):
    svg.path(shield_d(cx, cy + 1, 29), svg.vgrad([(0, "#F4F8FF"), (1, "#A8BCD8")], cy - 28, cy + 30),
             INK, 4.5)
    svg.path(shield_d(cx, cy + 2, 19), svg.vgrad([(0, HUES["blue"]["light"]), (1, HUES["blue"]["dark"])],
                                                 cy - 18, cy + 21), INK, 3.5)
    svg.path(f"M{f(cx)} {f(cy - 13)} V{f(cy + 16)}", "none", "#FFFFFF", 3, opacity=0.7)


def draw_rain(svg, cx, cy):
    # three arrows falling, slightly slanted, with streaks above them
    for dx, tip in ((-21, 22), (0, 32), (21, 20)):
        x1, y1 = cx + dx + 5, cy + tip
        x0, y0 = x1 - 10, y1 - 56
        arrow_shape(svg, x0, y0, x1, y1, shaft="#FFF2D0", head="#FFFFFF", fletch=HUES["red"]["base"], w=3.8, sw=3)


def draw_flash(svg, cx, cy):
    # a swirl the archer steps through: phase shift
    for i, (r, wd, op) in enumerate(((27, 9, 1), (18, 8, 1), (9, 7, 1))):
        a0, a1 = math.radians(200 + i * 70), math.radians(200 + i * 70 + 250)
        d = (f"M{f(cx + r * math.cos(a0))} {f(cy + r * math.sin(a0))} A{f(r)} {f(r)} 0 1 1 "
             f"{f(cx + r * math.cos(a1))} {f(cy + r * math.sin(a1))}")
        svg.path(d, "none", INK, wd + 8)
        svg.path(d, "none", "#FFFFFF" if i != 1 else HUES["purple"]["hi"], wd, opacity=op)
    svg.circle(cx, cy, 4, "#FFFFFF", INK, 3)
    for sx, sy, s in ((cx + 27, cy - 22, 8), (cx - 27, cy + 20, 6)):
        svg.path(f"M{f(sx)} {f(sy - s)} Q{f(sx)} {f(sy)} {f(sx + s)} {f(sy)} Q{f(sx)} {f(sy)} "
                 f"{f(sx)} {f(sy + s)} Q{f(sx)} {f(sy)} {f(sx - s)} {f(sy)} Q{f(sx)} {f(sy)} "
                 f"{f(sx)} {f(sy - s)} Z", "#FFFFFF", INK, 2)


def draw_potion(svg, cx, cy):
    svg.group(f"translate({f(cx - 30)} {f(cy - 31)}) scale({f(60 / 128)})")
    potion(svg, 64, 66, 90, sw=8)
    svg.end()


def portrait_frame():
    # drawn behind the archer's portrait: a gold ring around a deep blue disc
    svg = Svg(130, 130, raster=2, title="hud_portrait_frame")
    svg.ellipse(65, 124, 46, 5, INK, opacity=0.3)
    svg.circle(65, 64, 58, svg.vgrad([(0, GOLD["hi"]), (0.35, GOLD["light"]), (1, GOLD["dark"])], 6, 122),
               INK, OUT)
    svg.circle(65, 64, 45, svg.radial([(0, "#3E5AB8"), (1, "#16214A")], 65, 50, 52), INK, 4)
    svg.circle(65, 64, 52, "none", GOLD["deep"], 2, opacity=0.6)
    svg.path("M22 52 A45 45 0 0 1 52 18", "none", "#FFFFFF", 5, opacity=0.8)
    for a in (45, 135, 225, 315):
        x, y = 65 + 52 * math.cos(math.radians(a)), 64 + 52 * math.sin(math.radians(a))
        svg.circle(x, y, 4, GOLD["hi"], INK, 2.5)
    return "hud_portrait_frame", svg


# ---------------------------------------------------------------------------------------------
# Settings
# ---------------------------------------------------------------------------------------------

def setting_icon(name, hue_name, draw, off=False):
    svg = Svg(100, 100, raster=2, view=(0, 0, 120, 120), title=name)
    hue = HUES["gray"] if off else HUES[hue_name]
    cx, cy = round_button(svg, hue, 60, 56, 50)
    draw(svg, cx, cy)
    if off:
        d = f"M{f(cx - 26)} {f(cy - 26)} L{f(cx + 26)} {f(cy + 26)}"
        svg.path(d, "none", INK, 16)
        svg.path(d, "none", HUES["red"]["base"], 8)
    return name, svg


def draw_speaker(svg, cx, cy, waves=True):
    body = [(cx - 26, cy - 9), (cx - 14, cy - 9), (cx + 2, cy - 23), (cx + 2, cy + 23), (cx - 14, cy + 9),
            (cx - 26, cy + 9)]
    svg.poly(body, "#FFFFFF", INK, 4.5)
    if waves:
        for r in (12, 23):
            d = (f"M{f(cx + 6 + r * 0.5)} {f(cy - r * 0.87)} A{f(r)} {f(r)} 0 0 1 "
                 f"{f(cx + 6 + r * 0.5)} {f(cy + r * 0.87)}")
            svg.path(d, "none", INK, 12)
            svg.path(d, "none", "#FFFFFF", 5)


def draw_note(svg, cx, cy):
    d = f"M{f(cx - 10)} {f(cy + 16)} V{f(cy - 20)} L{f(cx + 18)} {f(cy - 26)} V{f(cy + 10)}"
    svg.path(d, "none", INK, 13)
    svg.path(d, "none", "#FFFFFF", 5)
    svg.path(f"M{f(cx - 10)} {f(cy - 20)} L{f(cx + 18)} {f(cy - 26)} V{f(cy - 16)} L{f(cx - 10)} {f(cy - 10)} Z",
             "#FFFFFF", INK, 3)
    svg.ellipse(cx - 17, cy + 17, 10, 8, "#FFFFFF", INK, 4.5)
    svg.ellipse(cx + 11, cy + 11, 10, 8, "#FFFFFF", INK, 4.5)


def draw_blood(svg, cx, cy):
    d = (f"M{f(cx)} {f(cy - 28)} C{f(cx + 6)} {f(cy - 14)} {f(cx + 22)} {f(cy - 2)} {f(cx + 22)} {f(cy + 10)} "
         f"A22 22 0 0 1 {f(cx - 22)} {f(cy + 10)} C{f(cx - 22)} {f(cy - 2)} {f(cx - 6)} {f(cy - 14)} "
         f"{f(cx)} {f(cy - 28)} Z")
    svg.path(d, svg.vgrad([(0, "#FF6A5A"), (1, "#A80E1E")], cy - 28, cy + 32), INK, 4.5)
    svg.path(f"M{f(cx - 12)} {f(cy + 4)} Q{f(cx - 13)} {f(cy + 16)} {f(cx - 4)} {f(cy + 22)}", "none",
             "#FFFFFF", 4, opacity=0.8)


def draw_globe(svg, cx, cy):
    r = 25
    svg.circle(cx, cy, r, svg.vgrad([(0, HUES["blue"]["hi"]), (1, HUES["blue"]["light"])], cy - r, cy + r),
               INK, 4.5)
    # continents
    svg.path(f"M{f(cx - 18)} {f(cy - 12)} Q{f(cx - 6)} {f(cy - 22)} {f(cx + 2)} {f(cy - 14)} "
             f"Q{f(cx - 2)} {f(cy - 4)} {f(cx - 10)} {f(cy - 2)} Q{f(cx - 8)} {f(cy + 10)} {f(cx - 16)} "
             f"{f(cy + 8)} Q{f(cx - 24)} {f(cy)} {f(cx - 18)} {f(cy - 12)} Z", HUES["green"]["base"], INK, 2.5)
    svg.path(f"M{f(cx + 6)} {f(cy)} Q{f(cx + 18)} {f(cy - 6)} {f(cx + 22)} {f(cy + 6)} Q{f(cx + 14)} "
             f"{f(cy + 22)} {f(cx + 6)} {f(cy + 18)} Q{f(cx + 2)} {f(cy + 8)} {f(cx + 6)} {f(cy)} Z",
             HUES["green"]["base"], INK, 2.5)
    svg.circle(cx, cy, r, "none", INK, 4.5)
    svg.ellipse(cx, cy, r * 0.45, r, "none", INK, 2.2, opacity=0.5)
    svg.path(f"M{f(cx - r)} {f(cy)} H{f(cx + r)}", "none", INK, 2.2, opacity=0.5)


def draw_privacy(svg, cx, cy):
    svg.path(shield_d(cx, cy + 1, 28), "#FFFFFF", INK, 4.5)
    svg.group(f"translate({f(cx - 15)} {f(cy - 15)}) scale({f(30 / 128)})")
    padlock(svg, 64, 70, 90, sw=14)
    svg.end()


# ---------------------------------------------------------------------------------------------
# Daily mission badges
# ---------------------------------------------------------------------------------------------

def mission_icon(name, hue_name, draw):
    svg = Svg(96, 96, raster=2, view=(0, 0, 120, 120), title=name)
    cx, cy = round_button(svg, HUES[hue_name], 60, 56, 50)
    draw(svg, cx, cy)
    return name, svg


def draw_skull(svg, cx, cy):
    d = (f"M{f(cx - 24)} {f(cy - 2)} A24 24 0 1 1 {f(cx + 24)} {f(cy - 2)} C{f(cx + 24)} {f(cy + 8)} "
         f"{f(cx + 18)} {f(cy + 12)} {f(cx + 14)} {f(cy + 14)} V{f(cy + 24)} H{f(cx - 14)} V{f(cy + 14)} "
         f"C{f(cx - 18)} {f(cy + 12)} {f(cx - 24)} {f(cy + 8)} {f(cx - 24)} {f(cy - 2)} Z")
    svg.path(d, "#FFFFFF", INK, 4.5)
    svg.ellipse(cx - 10, cy - 2, 7, 8, INK)
    svg.ellipse(cx + 10, cy - 2, 7, 8, INK)
    svg.path(poly_d([(cx, cy + 6), (cx - 4, cy + 12), (cx + 4, cy + 12)]), INK)
    for dx in (-7, 0, 7):
        svg.path(f"M{f(cx + dx)} {f(cy + 17)} V{f(cy + 24)}", "none", INK, 2.5)


def draw_arrow_icon(svg, cx, cy):
    arrow_shape(svg, cx - 24, cy + 24, cx + 26, cy - 26, w=6, sw=4)


def draw_trophy(svg, cx, cy):
    g = svg.vgrad([(0, GOLD["hi"]), (0.4, GOLD["light"]), (1, GOLD["dark"])], cy - 26, cy + 26)
    for side in (-1, 1):
        d = (f"M{f(cx + side * 16)} {f(cy - 20)} H{f(cx + side * 26)} Q{f(cx + side * 30)} {f(cy - 4)} "
             f"{f(cx + side * 12)} {f(cy + 4)}")
        svg.path(d, "none", INK, 12)
        svg.path(d, "none", GOLD["base"], 5)
    cup = (f"M{f(cx - 19)} {f(cy - 26)} H{f(cx + 19)} V{f(cy - 10)} A19 19 0 0 1 {f(cx - 19)} {f(cy - 10)} Z")
    svg.path(f"M{f(cx - 5)} {f(cy + 6)} H{f(cx + 5)} V{f(cy + 16)} H{f(cx - 5)} Z", GOLD["dark"], INK, 4)
    svg.path(rrect_d(cx - 16, cy + 15, 32, 11, 3), g, INK, 4.5)
    svg.path(cup, g, INK, 4.5)
    svg.path(f"M{f(cx - 11)} {f(cy - 20)} V{f(cy - 8)}", "none", "#FFFFFF", 4, opacity=0.8)
    svg.poly(star_points(cx + 2, cy - 11, 7, 3.2), GOLD["hi"], GOLD["deep"], 1.5)


def draw_damage(svg, cx, cy):
    # a burst: the hit
    p = star_points(cx, cy, 30, 16, n=8, rot=-90)
    svg.poly(p, svg.radial([(0, "#FFF6C0"), (0.5, GOLD["light"]), (1, HUES["orange"]["base"])], cx, cy, 30),
             INK, 4.5)
    p2 = star_points(cx, cy, 16, 9, n=8, rot=-68)
    svg.poly(p2, "#FFFFFF", opacity=0.85)


def draw_survival(svg, cx, cy):
    # an hourglass: hold out
    g = svg.vgrad([(0, "#FFE6A8"), (1, "#E8A040")], cy - 20, cy + 20)
    d = (f"M{f(cx - 16)} {f(cy - 22)} H{f(cx + 16)} Q{f(cx + 14)} {f(cy - 6)} {f(cx + 3)} {f(cy)} "
         f"Q{f(cx + 14)} {f(cy + 6)} {f(cx + 16)} {f(cy + 22)} H{f(cx - 16)} Q{f(cx - 14)} {f(cy + 6)} "
         f"{f(cx - 3)} {f(cy)} Q{f(cx - 14)} {f(cy - 6)} {f(cx - 16)} {f(cy - 22)} Z")
    svg.path(d, "#E8F6FF", INK, 4)
    svg.path(f"M{f(cx - 11)} {f(cy + 20)} Q{f(cx)} {f(cy + 6)} {f(cx + 11)} {f(cy + 20)} Z", g)
    svg.path(f"M{f(cx - 9)} {f(cy - 14)} H{f(cx + 9)} Q{f(cx + 6)} {f(cy - 6)} {f(cx)} {f(cy - 3)} "
             f"Q{f(cx - 6)} {f(cy - 6)} {f(cx - 9)} {f(cy - 14)} Z", g)
    svg.path(f"M{f(cx)} {f(cy - 3)} V{f(cy + 12)}", "none", "#E8A040", 2)
    for y in (cy - 24, cy + 24):
        svg.path(rrect_d(cx - 22, y - 4, 44, 8, 3), WOOD_BAR, INK, 4)


WOOD_BAR = "#B8743A"


def draw_flag(svg, cx, cy):
    svg.path(f"M{f(cx - 16)} {f(cy + 28)} V{f(cy - 26)}", "none", INK, 10)
    svg.path(f"M{f(cx - 16)} {f(cy + 28)} V{f(cy - 26)}", "none", "#C88544", 4)
    d = (f"M{f(cx - 14)} {f(cy - 24)} Q{f(cx + 2)} {f(cy - 30)} {f(cx + 26)} {f(cy - 20)} "
         f"L{f(cx + 16)} {f(cy - 9)} L{f(cx + 26)} {f(cy + 2)} Q{f(cx + 2)} {f(cy - 6)} {f(cx - 14)} {f(cy)} Z")
    svg.path(d, svg.vgrad([(0, HUES["red"]["light"]), (1, HUES["red"]["dark"])], cy - 28, cy + 2), INK, 4)
    svg.poly(star_points(cx + 3, cy - 13, 6, 2.8), "#FFFFFF")
    svg.ellipse(cx - 10, cy + 28, 14, 4, INK, opacity=0.4)


def draw_headshot(svg, cx, cy):
    svg.circle(cx, cy, 18, "#FFFFFF", INK, 4.5)
    svg.circle(cx, cy, 27, "none", INK, 8)
    svg.circle(cx, cy, 27, "none", HUES["red"]["light"], 3.5)
    for a in (0, 90, 180, 270):
        c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
        d = f"M{f(cx + c * 20)} {f(cy + s * 20)} L{f(cx + c * 33)} {f(cy + s * 33)}"
        svg.path(d, "none", INK, 9)
        svg.path(d, "none", "#FFFFFF", 4)
    svg.circle(cx, cy, 6, HUES["red"]["base"], INK, 3)


def all_sprites():
    grey = HUES["gray"]
    locked_hue = {"hi": "#B8C0CC", "light": "#8C95A4", "base": "#6E7788", "dark": "#525A6A", "deep": "#343A46"}
    return [
        icon_gold(), icon_crystal(), icon_energy(), icon_mana_potion(), icon_plus(),
        star_yellow(), star_gray(), ui_lock(), tick_icon(), ui_alert(),
        map_box("ui_campain_box_map_active", HUES["orange"], False),
        map_box("ui_campain_box_map_locked", locked_hue, True),
        today_frame(),
        skill_button("skill_heal", "green", draw_heal),
        skill_button("skill_shield", "blue", draw_shield),
        skill_button("skill_rain", "orange", draw_rain),
        skill_button("skill_flash", "purple", draw_flash),
        skill_button("potion_button", "teal", draw_potion),
        portrait_frame(),
        setting_icon("icon_sound_on", "blue", draw_speaker),
        setting_icon("icon_sound_off", "blue", lambda s, x, y: draw_speaker(s, x, y, False), off=True),
        setting_icon("icon_music_on", "purple", draw_note),
        setting_icon("icon_music_off", "purple", draw_note, off=True),
        setting_icon("icon_blood", "red", draw_blood),
        setting_icon("icon_language", "teal", draw_globe),
        setting_icon("icon_privacy", "gray", draw_privacy),
        mission_icon("killlll", "red", draw_skull),
        mission_icon("arrwww", "blue", draw_arrow_icon),
        mission_icon("winnnn", "purple", draw_trophy),
        mission_icon("damageee", "orange", draw_damage),
        mission_icon("surr", "teal", draw_survival),
        mission_icon("campp", "green", draw_flag),
        mission_icon("headshotttt", "red", draw_headshot),
    ]
