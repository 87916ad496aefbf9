"""Panels, ribbons, bars and the glow pieces behind prizes.

Panels are steel-blue frames with a gold trim around a deep navy well, so white labels with a
dark outline read on them and the coloured buttons stand out. Everything stretched is a
nine-slice whose middle rows and columns are plain (vertical gradients only).
"""

import math

from artlib import GOLD, HUES, INK, PANEL, Svg, darker, f, lighter, mix, poly_d, rrect_d, star_points
from ui_buttons import OUT


def panel_frame():
    w, h = 600, 400
    svg = Svg(w, h, border=(72, 80, 72, 72), title="panel_frame")
    x, y, fw, fh, r = 6, 6, w - 12, h - 20, 40
    svg.path(rrect_d(x + 4, y + 12, fw - 8, fh, r), INK, opacity=0.4)
    # frame
    svg.path(rrect_d(x, y, fw, fh, r), svg.vgrad([(0, PANEL["frame_hi"]), (0.12, PANEL["frame"]),
                                                  (1, PANEL["frame_dark"])], y, y + fh), INK, OUT + 1)
    svg.path(rrect_d(x + 5, y + 5, fw - 10, fh - 10, r - 5), "none", lighter(PANEL["frame_hi"], 0.3), 3,
             opacity=0.6)
    # gold trim
    tx, ty, tw, th = x + 18, y + 18, fw - 36, fh - 36
    svg.path(rrect_d(tx, ty, tw, th, r - 16), GOLD["dark"], INK, 3)
    svg.path(rrect_d(tx + 1.5, ty + 1.5, tw - 3, th - 3, r - 17), "none", GOLD["light"], 2.5)
    # well
    wx, wy, ww, wh = tx + 6, ty + 6, tw - 12, th - 12
    svg.path(rrect_d(wx, wy, ww, wh, r - 22), svg.vgrad([(0, PANEL["well_top"]), (0.3, PANEL["well"]),
                                                         (1, PANEL["well_bottom"])], wy, wy + wh),
             INK, 3)
    # shade under the top edge of the well
    svg.path(rrect_d(wx + 3, wy + 3, ww - 6, 22, 14),
             svg.vgrad([(0, "#0A1030", 0.55), (1, "#0A1030", 0)], wy + 3, wy + 25))
    # gloss on the top of the frame and corner studs
    svg.path(f"M{f(x + 16)} {f(y + 60)} Q{f(x + 13)} {f(y + 14)} {f(x + 60)} {f(y + 12)}", "none",
             "#FFFFFF", 5, opacity=0.7)
    for cx, cy in ((x + 18, y + 18), (x + fw - 18, y + 18), (x + 18, y + fh - 18), (x + fw - 18, y + fh - 18)):
        svg.circle(cx, cy, 9, svg.vgrad([(0, GOLD["hi"]), (1, GOLD["dark"])], cy - 9, cy + 9), INK, 3)
        svg.circle(cx - 2.5, cy - 2.5, 2.5, "#FFFFFF", opacity=0.9)
    return "panel_frame", svg


def panel_header():
    """A red ribbon with folded tails for the popup titles."""
    w, h = 500, 110
    svg = Svg(w, h, border=(110, 44, 110, 40), title="panel_header")
    hue = HUES["red"]
    top, bot = 10, 78
    # tails, behind
    for side in (-1, 1):
        ex = 86 if side < 0 else w - 86
        tail = [(ex, top + 26), (ex + side * 80, top + 26), (ex + side * 58, top + 56),
                (ex + side * 80, top + 86), (ex, top + 86)]
        svg.poly(tail, svg.vgrad([(0, hue["dark"]), (1, hue["deep"])], top + 26, top + 86), INK, OUT)
        svg.path(f"M{f(ex + side * 68)} {f(top + 34)} H{f(ex + side * 6)}", "none", hue["base"], 3,
                 opacity=0.6)
        # the fold where the tail tucks behind the band
        fold = [(ex + side * 30, bot), (ex, bot), (ex, top + 86)]
        svg.poly(fold, hue["deep"], INK, 4)
    # the band: slightly arched ends joined by a straight middle
    band = (f"M{f(40)} {f(top)} H{f(w - 40)} L{f(w - 56)} {f(bot)} H{f(56)} Z")
    svg.path(band, svg.vgrad([(0, hue["light"]), (0.5, hue["base"]), (1, hue["dark"])], top, bot), INK, OUT)
    svg.path(f"M{f(52)} {f(top + 8)} H{f(w - 52)}", "none", "#FFFFFF", 4, opacity=0.45)
    svg.path(f"M{f(62)} {f(bot - 7)} H{f(w - 62)}", "none", hue["deep"], 3, opacity=0.5)
    # gold stitching along the edges
    svg.path(f"M{f(50)} {f(top + 16)} H{f(w - 50)} M{f(60)} {f(bot - 14)} H{f(w - 60)}", "none",
             GOLD["light"], 2.5, opacity=0.8, extra=' stroke-dasharray="10 8"')
    return "panel_header", svg


def ui_ribbon():
    """A golden banner with notched ends (best value, new, rewards)."""
    w, h = 360, 84
    svg = Svg(w, h, border=(64, 30, 64, 30), title="ui_ribbon")
    hue = GOLD
    y0, y1 = 8, 70
    d = (f"M6 {f(y0)} H{f(w - 6)} L{f(w - 30)} {f((y0 + y1) / 2)} L{f(w - 6)} {f(y1)} H6 "
         f"L30 {f((y0 + y1) / 2)} Z")
    svg.path(f"M6 {f(y0 + 8)} H{f(w - 6)} L{f(w - 30)} {f((y0 + y1) / 2 + 8)} L{f(w - 6)} {f(y1 + 8)} H6 "
             f"L30 {f((y0 + y1) / 2 + 8)} Z", INK, opacity=0.3)
    svg.path(d, svg.vgrad([(0, hue["hi"]), (0.35, hue["light"]), (1, hue["dark"])], y0, y1), INK, OUT)
    svg.path(f"M24 {f(y0 + 8)} H{f(w - 24)}", "none", "#FFFFFF", 4, opacity=0.6)
    svg.path(f"M36 {f(y1 - 8)} H{f(w - 36)}", "none", hue["deep"], 3, opacity=0.45)
    return "ui_ribbon", svg


def panel_dark():
    w, h = 200, 200
    svg = Svg(w, h, border=(36, 36, 36, 36), title="panel_dark")
    svg.path(rrect_d(3, 3, w - 6, h - 6, 28), "#0B1028", opacity=0.62)
    svg.path(rrect_d(4.5, 4.5, w - 9, h - 9, 26.5), "none", "#8CA6FF", 2.5, opacity=0.35)
    svg.path(rrect_d(10, 9, w - 20, 22, 11), svg.vgrad([(0, "#FFFFFF", 0.12), (1, "#FFFFFF", 0)], 9, 31))
    return "panel_dark", svg


def bar_bg():
    w, h = 240, 32
    svg = Svg(w, h, border=(18, 12, 18, 12), title="bar_bg")
    svg.path(rrect_d(2.5, 2.5, w - 5, h - 5, 13.5), svg.vgrad([(0, "#0C1230"), (1, "#26325E")], 2, h - 2),
             INK, 4)
    svg.path(rrect_d(6, 5, w - 12, 7, 3.5), "#000000", opacity=0.35)
    return "bar_bg", svg


def bar_fill(name, hue):
    """Sits inside bar_bg when drawn over the same rectangle (4 px of clear margin)."""
    w, h = 240, 32
    svg = Svg(w, h, border=(18, 12, 18, 12), title=name)
    x, y, bw, bh = 4.5, 4.5, w - 9, h - 9
    svg.path(rrect_d(x, y, bw, bh, bh / 2), svg.vgrad([(0, hue["hi"]), (0.3, hue["light"]), (0.65, hue["base"]),
                                                       (1, hue["dark"])], y, y + bh), hue["deep"], 2)
    svg.path(rrect_d(x + 6, y + 3, bw - 12, 6, 3), "#FFFFFF", opacity=0.55)
    return name, svg


def ui_glow():
    s = 256
    svg = Svg(s, s, title="ui_glow")
    svg.circle(s / 2, s / 2, s / 2, svg.radial([(0, "#FFFBE8", 0.95), (0.25, "#FFF2C0", 0.6),
                                                (0.6, "#FFE6A0", 0.18), (1, "#FFE6A0", 0)], s / 2, s / 2, s / 2))
    return "ui_glow", svg


def ui_rays():
    s = 512
    svg = Svg(s, s, title="ui_rays")
    c = s / 2
    paint = svg.radial([(0, "#FFFFFF", 0.85), (0.35, "#FFF4C8", 0.5), (1, "#FFE6A0", 0)], c, c, c)
    n = 16
    for i in range(n):
        a = math.radians(i * 360 / n)
        half = math.radians(360 / n * (0.28 if i % 2 == 0 else 0.18))
        r = c if i % 2 == 0 else c * 0.86
        p = [(c, c), (c + r * math.cos(a - half), c + r * math.sin(a - half)),
             (c + r * math.cos(a + half), c + r * math.sin(a + half))]
        svg.poly(p, paint)
    return "ui_rays", svg


def wing(name, mirror):
    """Drawn as the left wing: a golden bone arching up and out from the root at the right,
    feathers hanging from it, longest at the tip."""
    w, h = 280, 190
    svg = Svg(w, h, raster=2, title=name)
    if mirror:
        svg.group(f"translate({w} 0) scale(-1 1)")
    root, tip = (206, 132), (22, 34)
    ctrl = (120, 40)

    def bone(t):
        u = 1 - t
        return (u * u * root[0] + 2 * u * t * ctrl[0] + t * t * tip[0],
                u * u * root[1] + 2 * u * t * ctrl[1] + t * t * tip[1])

    # fit the whole wing (feather tips included) into the picture
    xs, ys = [root[0] + 14, tip[0] - 15], [root[1] + 14, tip[1] - 15]
    for i in range(7):
        t = 0.1 + 0.9 * i / 6
        bx, by = bone(t)
        ang = math.radians(96 + 62 * t)
        length = 64 + 116 * t
        xs.append(bx + length * math.cos(ang) - 6)
        ys.append(by + length * math.sin(ang) + 6)
    k = min((w - 8) / (max(xs) - min(xs)), (h - 8) / (max(ys) - min(ys)))
    ox = w - 4 - max(xs) * k
    oy = (h - (max(ys) - min(ys)) * k) / 2 - min(ys) * k
    svg.group(f"translate({f(ox)} {f(oy)}) scale({k:.3f})")
    paint = svg.vgrad([(0, "#FFFFFF"), (0.6, "#FFF6DA"), (1, "#F2D58A")], 40, 250)
    cover = svg.vgrad([(0, GOLD["hi"]), (1, GOLD["light"])], 30, 200)
    for row, (k_len, k_wd, fill, n) in enumerate(((1.0, 1.0, paint, 7), (0.5, 0.9, cover, 6))):
        for i in reversed(range(n)):
            t = 0.1 + 0.9 * i / (n - 1)
            bx, by = bone(t)
            ang = math.radians(96 + 62 * t)
            length = (64 + 116 * t) * k_len
            wd = (20 + 8 * t) * k_wd
            tx, ty = bx + length * math.cos(ang), by + length * math.sin(ang)
            nx, ny = -math.sin(ang), math.cos(ang)
            ux, uy = math.cos(ang), math.sin(ang)
            # a long leaf with a rounded tip
            d = (f"M{f(bx + nx * 8)} {f(by + ny * 8)} C{f(bx + nx * wd + ux * length * 0.4)} "
                 f"{f(by + ny * wd + uy * length * 0.4)} {f(tx + nx * wd * 0.7)} {f(ty + ny * wd * 0.7)} {f(tx)} {f(ty)} "
                 f"C{f(tx - nx * wd * 0.5)} {f(ty - ny * wd * 0.5)} {f(bx - nx * wd * 0.6 + ux * length * 0.4)} "
                 f"{f(by - ny * wd * 0.6 + uy * length * 0.4)} {f(bx - nx * 8)} {f(by - ny * 8)} Z")
            svg.path(d, fill, INK, 4.5)
            if row == 0:
                svg.path(f"M{f(bx)} {f(by)} Q{f(bx + ux * length * 0.5 + nx * 4)} {f(by + uy * length * 0.5 + ny * 4)} "
                         f"{f(bx + ux * length * 0.85)} {f(by + uy * length * 0.85)}", "none", GOLD["base"], 2.5,
                         opacity=0.55)
    # the bone
    d = f"M{f(root[0])} {f(root[1])} Q{f(ctrl[0])} {f(ctrl[1])} {f(tip[0])} {f(tip[1])}"
    svg.path(d, "none", INK, 30)
    svg.path(d, "none", svg.vgrad([(0, GOLD["hi"]), (1, GOLD["dark"])], 20, 150), 20)
    svg.path(f"M{f(root[0] - 6)} {f(root[1] - 12)} Q{f(ctrl[0] - 2)} {f(ctrl[1] - 8)} {f(tip[0] + 8)} {f(tip[1] - 6)}",
             "none", "#FFFFFF", 4, opacity=0.7)
    svg.circle(root[0] - 4, root[1], 14, svg.vgrad([(0, GOLD["hi"]), (1, GOLD["dark"])], 118, 146), INK, 4.5)
    svg.circle(root[0] - 8, root[1] - 4, 4, "#FFFFFF", opacity=0.8)
    svg.end()
    if mirror:
        svg.end()
    return name, svg


def spin_choose():
    s = 180
    svg = Svg(s, s, raster=2, title="spin_choose")
    for wd, op in ((26, 0.12), (18, 0.2), (10, 0.3)):
        svg.path(rrect_d(18, 18, s - 36, s - 36, 30), "none", GOLD["light"], wd, opacity=op)
    ring = rrect_d(18, 18, s - 36, s - 36, 30) + " " + rrect_d(31, 31, s - 62, s - 62, 19)
    svg.path(ring, svg.vgrad([(0, GOLD["hi"]), (0.35, GOLD["light"]), (1, GOLD["dark"])], 18, s - 18), INK,
             OUT, extra=' fill-rule="evenodd"')
    svg.path(rrect_d(23, 23, s - 46, s - 46, 25), "none", "#FFFFFF", 2.5, opacity=0.7)
    # arrow markers pointing in from top and bottom
    for y, dy in ((6, 1), (s - 6, -1)):
        svg.poly([(s / 2 - 14, y), (s / 2 + 14, y), (s / 2, y + dy * 18)], HUES["red"]["base"], INK, 4)
    for sx, sy, k in ((s - 30, 30, 10), (30, s - 30, 8)):
        svg.path(f"M{f(sx)} {f(sy - k)} Q{f(sx)} {f(sy)} {f(sx + k)} {f(sy)} Q{f(sx)} {f(sy)} "
                 f"{f(sx)} {f(sy + k)} Q{f(sx)} {f(sy)} {f(sx - k)} {f(sy)} Q{f(sx)} {f(sy)} "
                 f"{f(sx)} {f(sy - k)} Z", "#FFFFFF")
    return "spin_choose", svg


def all_sprites():
    return [
        panel_frame(), panel_header(), ui_ribbon(), panel_dark(),
        bar_bg(),
        bar_fill("bar_fill_health", HUES["red"]),
        bar_fill("bar_fill_mana", HUES["blue"]),
        bar_fill("bar_fill_progress", GOLD),
        bar_fill("bar_fill_timer", HUES["orange"]),
        ui_glow(), ui_rays(),
        wing("ui_wing_left", False), wing("ui_wing_right", True),
        spin_choose(),
    ]
