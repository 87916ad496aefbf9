"""The title: QUORVEL in chunky rounded letters with a target for the O (an arrow stuck in its
centre) and a bow drawn under the word.

The letters are thick strokes along a skeleton, layered: a dark extrusion below, the ink
outline, the gold-to-orange body, a light band along the top of each stroke. All letters'
outlines are drawn before any body, so the word reads as one shape.
"""

import math

from artlib import GOLD, HUES, INK, WOOD, Svg, f, poly_d

S = 42           # letter stroke width
OUTLINE = 9      # ink around the letters
CAP = 150        # skeleton height (top of the letters at 0, baseline at CAP)

# Letter skeletons on a box CAP tall; (width, path) with the path's y from 0 (top) to CAP.
LETTERS = {
    "Q": (112, "M56 0 C 84 0 100 30 100 75 C 100 120 84 150 56 150 C 28 150 12 120 12 75 C 12 30 28 0 56 0 Z "
               "M66 112 L108 160"),
    "U": (104, "M12 0 V 92 C 12 132 30 150 52 150 C 74 150 92 132 92 92 V 0"),
    "R": (100, "M14 150 V 0 H 52 C 80 0 92 16 92 40 C 92 64 80 80 52 80 H 14 M50 80 L 94 150"),
    "V": (112, "M8 0 L 56 150 L 104 0"),
    "E": (88, "M84 0 H 14 V 150 H 84 M14 75 H 70"),
    "L": (84, "M14 0 V 150 H 82"),
}
TARGET_W = 132   # the O


def layout():
    word = "QUORVEL"
    widths = [TARGET_W if ch == "O" else LETTERS[ch][0] for ch in word]
    gap = 24
    total = sum(widths) + gap * (len(word) - 1)
    x = (900 - total) / 2
    out = []
    for ch, w in zip(word, widths):
        cx = x + w / 2
        t = (cx - 450) / 450
        lift = 26 * (1 - t * t)          # a gentle arch
        tilt = -6 * t                    # letters lean into the arch
        out.append((ch, x, w, 62 - lift, tilt))
        x += w + gap
    return out


def transform(x, w, y, tilt):
    return f"translate({f(x)} {f(y)}) rotate({f(tilt)} {f(w / 2)} {f(CAP / 2)})"


def make_logo():
    W, H = 900, 300
    svg = Svg(W, H, title="logo_quorvel")
    letters = layout()
    body = svg.vgrad([(0, "#FFF4B0"), (0.35, GOLD["light"]), (0.7, GOLD["base"]), (1, HUES["orange"]["dark"])],
                     40, 220)
    shine = "#FFFBE0"

    # --- the bow under the word: a wooden arc with gold tips, its string along the baseline ---
    tipL, tipR, belly = (60, 214), (840, 214), 276
    bow_d = f"M{f(tipL[0])} {f(tipL[1])} Q450 {f(belly * 2 - 214)} {f(tipR[0])} {f(tipR[1])}"
    svg.path(f"M{f(tipL[0])} {f(tipL[1])} L{f(tipR[0])} {f(tipR[1])}", "none", INK, 8)
    svg.path(f"M{f(tipL[0])} {f(tipL[1])} L{f(tipR[0])} {f(tipR[1])}", "none", "#F4ECD8", 3)
    svg.path(bow_d, "none", INK, 40)
    svg.path(bow_d, "none", svg.vgrad([(0, WOOD["hi"]), (1, WOOD["dark"])], 214, 296), 26)
    svg.path(f"M{f(tipL[0] + 20)} {f(tipL[1] + 4)} Q450 {f(belly * 2 - 214 - 14)} {f(tipR[0] - 20)} {f(tipR[1] + 4)}",
             "none", WOOD["hi"], 6, opacity=0.8)
    svg.path("M424 264 Q450 268 476 264 L476 294 Q450 298 424 294 Z", HUES["red"]["base"], INK, 5)
    svg.path("M432 270 H468", "none", HUES["red"]["light"], 3)
    for tx, ty, s in ((tipL[0], tipL[1], 1), (tipR[0], tipR[1], -1)):
        svg.path(f"M{f(tx)} {f(ty)} q{f(s * -18)} -8 {f(s * -26)} -30", "none", INK, 22)
        svg.path(f"M{f(tx)} {f(ty)} q{f(s * -18)} -8 {f(s * -26)} -30", "none", GOLD["base"], 10)

    # --- letters, in layers, scaled to fit the picture with a margin ---
    x0 = letters[0][1] - S / 2 - OUTLINE - 6
    x1 = letters[-1][1] + letters[-1][2] + S / 2 + OUTLINE + 6
    k = min(1.0, (W - 40) / (x1 - x0))
    svg.group(f"translate(450 0) scale({k:.3f}) translate(-450 {f(-6 / k)})")
    def each(draw):
        for ch, x, w, y, tilt in letters:
            if ch == "O":
                continue
            svg.group(transform(x, w, y, tilt))
            draw(LETTERS[ch][1])
            svg.end()

    def target_each(draw):
        for ch, x, w, y, tilt in letters:
            if ch == "O":
                svg.group(transform(x, w, y, tilt))
                draw(w)
                svg.end()

    # the extrusion (the word's dark side) and the outline
    each(lambda d: svg.path(d, "none", "#5A1E06", S + 2 * OUTLINE, extra=' transform="translate(0 12)"'))
    target_each(lambda w: svg.ellipse(w / 2, CAP / 2 + 12, w / 2 + 2, CAP / 2 + S / 2 + 2, "#5A1E06"))
    each(lambda d: svg.path(d, "none", INK, S + 2 * OUTLINE))
    target_each(lambda w: svg.ellipse(w / 2, CAP / 2, w / 2 + 2, CAP / 2 + S / 2 + 2, INK))
    # bodies
    each(lambda d: svg.path(d, "none", body, S))
    each(lambda d: svg.path(d, "none", shine, S * 0.2, opacity=0.6, extra=f' transform="translate(-2 -9)"'))

    # the O: a target
    def target(w):
        cx, cy = w / 2, CAP / 2
        rx, ry = w / 2 - OUTLINE + 2, CAP / 2 + S / 2 - OUTLINE + 2
        rings = [("#FFFFFF", 1.0), (HUES["red"]["base"], 0.8), ("#FFFFFF", 0.6), (HUES["red"]["base"], 0.4),
                 (GOLD["base"], 0.2)]
        for col, k in rings:
            svg.ellipse(cx, cy, rx * k, ry * k, col, INK, 4)
        svg.path(f"M{f(cx - rx * 0.8)} {f(cy - ry * 0.3)} A{f(rx * 0.85)} {f(ry * 0.85)} 0 0 1 "
                 f"{f(cx - rx * 0.2)} {f(cy - ry * 0.82)}", "none", "#FFFFFF", 6, opacity=0.7)

    target_each(target)

    # the arrow stuck in the target, flying in from the upper right
    ch, x, w, y, tilt = next(l for l in letters if l[0] == "O")
    cx, cy = x + w / 2, y + CAP / 2
    ang = math.radians(-32)
    L = 170
    nx0, ny0 = cx + L * math.cos(ang), cy + L * math.sin(ang)
    svg.path(f"M{f(cx + 6)} {f(cy - 3)} L{f(nx0)} {f(ny0)}", "none", INK, 20)
    svg.path(f"M{f(cx + 6)} {f(cy - 3)} L{f(nx0)} {f(ny0)}", "none", WOOD["light"], 8)
    ux, uy = math.cos(ang), math.sin(ang)
    px, py = -uy, ux
    for side in (1, -1):
        p = [(nx0 - ux * 40, ny0 - uy * 40), (nx0 - ux * 6, ny0 - uy * 6),
             (nx0 + ux * 6 + px * side * 22, ny0 + uy * 6 + py * side * 22),
             (nx0 - ux * 28 + px * side * 20, ny0 - uy * 28 + py * side * 20)]
        svg.poly(p, HUES["red"]["base"] if side > 0 else HUES["red"]["light"], INK, 6)
    svg.circle(cx + 2, cy, 9, INK)
    svg.end()
    # sparkles
    for sx, sy, s in ((842, 56, 18), (66, 72, 13), (640, 30, 10)):
        svg.path(f"M{f(sx)} {f(sy - s)} Q{f(sx)} {f(sy)} {f(sx + s)} {f(sy)} Q{f(sx)} {f(sy)} "
                 f"{f(sx)} {f(sy + s)} Q{f(sx)} {f(sy)} {f(sx - s)} {f(sy)} Q{f(sx)} {f(sy)} "
                 f"{f(sx)} {f(sy - s)} Z", "#FFFFFF", INK, 3)
    return "logo_quorvel", svg


def all_sprites():
    return [make_logo()]
